#include "ModelDescription.h"

#include "PropertyList.h"
#include "ScanInfo.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using qlr::SaneDeviceInfo;
using qlr::SaneOptionInfo;

QVariantMap entry(const QString& platen, const QString& model, const QStringList& match, int priority = 100) {
    return {{"Device", QVariantMap{{"PLATEN", platen}, {"DeviceName", model}, {"Network", false}}},
            {"Model", model},
            {"Match", match},
            {"Priority", priority},
            {"PushScanKinds", QVariantList{true, false, false}}};
}

// A data folder of the test's own with the given database files.
struct DataFolder {
    QTemporaryDir dir;
    qlr::test::ScopedEnv env;
    DataFolder() { env.set("QUILLORA_DATA_DIR", dir.path()); }
    void add(const QString& name, const QByteArray& bytes) {
        qlr::test::writeFile(dir.path() + QStringLiteral("/Database/") + name, bytes);
    }
    void add(const QString& name, const QVariantMap& root) { add(name, qlr::PropertyList::toData(root)); }
};

SaneOptionInfo stringOption(const QString& name, const QStringList& values) {
    SaneOptionInfo o;
    o.name = name;
    o.isString = true;
    o.constraint = SaneOptionInfo::Constraint::StringList;
    o.strings = values;
    return o;
}

SaneOptionInfo rangeOption(const QString& name, double min, double max, double quant) {
    SaneOptionInfo o;
    o.name = name;
    o.constraint = SaneOptionInfo::Constraint::Range;
    o.min = min;
    o.max = max;
    o.quant = quant;
    return o;
}

SaneDeviceInfo device(const QString& name, const QString& vendor = "Velmora",
                      const QString& model = "VS-100") {
    SaneDeviceInfo d;
    d.name = name;
    d.vendor = vendor;
    d.model = model;
    d.type = "flatbed scanner";
    return d;
}

void useFakes(ModelDescription& md, std::vector<SaneDeviceInfo> devices,
              std::vector<SaneOptionInfo> options) {
    md.setDeviceLister([devices] { return devices; });
    md.setOptionReader([options](const QString&, std::vector<SaneOptionInfo>& out) {
        out = options;
        return true;
    });
}

std::vector<int> list(int n, const int* buffer) {
    return n > 0 ? std::vector<int>(buffer, buffer + n) : std::vector<int>{};
}

TEST(ModelDescription, ListsTheSaneTestDeviceWithPlatenFeederAndTheBackendsResolutions) {
    qlr::test::ScopedEnv env("QUILLORA_DATA_DIR", QStringLiteral(QUILLORA_BINARY_DIR "/share/quillora"));
    ModelDescription md;
    ASSERT_EQ(md.setDatabaseFolder(), 0);
    ASSERT_GE(md.getNumberOfAvailablePrinters(), 2);
    int index = -1;
    for (int i = 0; i < md.getNumberOfAvailablePrinters() && index < 0; ++i) {
        Str255 printer, model, db, address;
        bool network = true;
        ASSERT_EQ(md.getAvailablePrinterName(i, &printer, &model, &db, &network, &address), 0);
        if (printer.toQString().contains(QLatin1String("(test:0)"))) {
            index = i;
            EXPECT_EQ(db.toQString(), QStringLiteral("SANE-Test"));
            EXPECT_FALSE(network);
            EXPECT_TRUE(address.empty());
            ASSERT_EQ(md.setDatabaseByPrinterName(printer, db), 0);
        }
    }
    ASSERT_GE(index, 0);
    Str255 ds;
    ASSERT_EQ(md.getTwainDSName(0, &ds), 0);
    EXPECT_EQ(ds.toQString(), QStringLiteral("test:0"));
    EXPECT_TRUE(md.queryAvaliableForScan(0));
    EXPECT_TRUE(md.queryAvaliableForScan(1));
    EXPECT_FALSE(md.queryAvaliableForScan(2));
    EXPECT_TRUE(md.queryAvaliableForScan(3));
    EXPECT_EQ(md.getDeviceName(), QStringLiteral("SANE Test Scanner"));

    std::vector<SaneOptionInfo> options;
    ASSERT_TRUE(qlr::readSaneOptions(QStringLiteral("test:0"), options));
    const auto res =
        std::find_if(options.begin(), options.end(), [](const auto& o) { return o.name == "resolution"; });
    ASSERT_NE(res, options.end());
    for (int source : {0, 1}) {
        SCOPED_TRACE(source);
        int buffer[ModelDescription::kMaxResolutions] = {};
        int def = 0;
        const int n = md.getResolusionList(source, kScanInfoSig_Main, 0, buffer, &def);
        ASSERT_GT(n, 0);
        for (int r : list(n, buffer)) {
            EXPECT_GE(r, res->min);
            EXPECT_LE(r, res->max);
        }
        for (int r : {75, 150, 300, 600, 1200})
            EXPECT_NE(std::find(buffer, buffer + n, r), buffer + n) << r;
        EXPECT_EQ(def, 300);
        int colors[ModelDescription::kMaxColorModes] = {};
        EXPECT_EQ(list(md.getColorModeList(source, kScanInfoSig_OneClick, 0, colors, &def, 0), colors),
                  (std::vector<int>{0, 1}));
    }
}

TEST(ModelDescription, ShippedEntriesCarryTheDeviceKeysOfTheEventMatcher) {
    const QDir dir(QStringLiteral(QUILLORA_BINARY_DIR "/share/quillora/Database"));
    const QStringList files = dir.entryList({QStringLiteral("*.plist")}, QDir::Files);
    ASSERT_GE(files.size(), 2);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QVariantMap root = qlr::PropertyList::readFile(dir.filePath(file)).toMap();
        const QVariantMap deviceKeys = root.value("Device").toMap();
        EXPECT_EQ(deviceKeys.value("PLATEN").typeId(), QMetaType::QString);
        if (deviceKeys.contains("DeviceName")) {
            EXPECT_EQ(deviceKeys.value("DeviceName").typeId(), QMetaType::QString);
        }
        if (deviceKeys.contains("Network")) {
            EXPECT_EQ(deviceKeys.value("Network").typeId(), QMetaType::Bool);
        }
    }
}

struct FolderCase {
    const char* name;
    std::function<void(DataFolder&)> prepare;
    bool withDevice;
    int expected;
};

TEST(ModelDescription, DatabaseFolderErrors) {
    const FolderCase cases[] = {
        {"missing folder", [](DataFolder&) {}, true, ModelDescription::kErrNoDatabaseFolder},
        {"empty folder", [](DataFolder& f) { QDir().mkpath(f.dir.path() + "/Database"); }, true,
         ModelDescription::kErrNoDatabaseFolder},
        {"only damaged entries", [](DataFolder& f) { f.add("Bad.plist", QByteArray("<plist><dict>")); }, true,
         ModelDescription::kErrNoDatabaseFolder},
        {"entry without a device name",
         [](DataFolder& f) {
             f.add("NoDevice.plist", QVariantMap{{"Model", "X"}});
         },
         true, ModelDescription::kErrNoDatabaseFolder},
        {"no device present", [](DataFolder& f) { f.add("Generic.plist", entry("*", "Any", {"*"})); }, false,
         ModelDescription::kErrNoDevice},
        {"device present", [](DataFolder& f) { f.add("Generic.plist", entry("*", "Any", {"*"})); }, true, 0},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        c.prepare(folder);
        ModelDescription md;
        useFakes(md,
                 c.withDevice ? std::vector<SaneDeviceInfo>{device("usb:1")} : std::vector<SaneDeviceInfo>{},
                 {});
        EXPECT_EQ(md.setDatabaseFolder(), c.expected);
    }
}

TEST(ModelDescription, DamagedEntryIsSkippedAndTheRestServes) {
    DataFolder folder;
    folder.add("A-Broken.plist", QByteArray("\x00\x01garbage", 9));
    folder.add("B-Model.plist", entry("velmora:0", "Velmora VS-100", {"velmora:"}, 10));
    folder.add("C-Generic.plist", entry("*", "SANE scanner", {"*"}));
    ModelDescription md;
    useFakes(md, {device("other:7", "Acme", "Flat 9"), device("velmora:0")}, {});
    ASSERT_EQ(md.setDatabaseFolder(), 0);
    EXPECT_EQ(md.skippedDatabaseFiles(), QStringList{"A-Broken.plist"});
    ASSERT_EQ(md.getNumberOfAvailablePrinters(), 2);
    Str255 printer, model, db;
    ASSERT_EQ(md.getTopPriorityPrinterName(&printer, &model, &db), 0);
    EXPECT_EQ(db.toQString(), QStringLiteral("B-Model"));
    EXPECT_EQ(printer.toQString(), QStringLiteral("Velmora VS-100 (velmora:0)"));
    ASSERT_EQ(md.getAvailablePrinterName(1, &printer, nullptr, &db, nullptr, nullptr), 0);
    EXPECT_EQ(db.toQString(), QStringLiteral("C-Generic"));
    EXPECT_EQ(printer.toQString(), QStringLiteral("Acme Flat 9 (other:7)"));
    EXPECT_EQ(md.getScannerListString(), QStringLiteral("Velmora VS-100\nSANE scanner"));
}

TEST(ModelDescription, NetworkDevicesCarryTheirAddress) {
    DataFolder folder;
    folder.add("Generic.plist", entry("*", "SANE scanner", {"*"}));
    struct Case {
        QString name;
        bool network;
        QString address;
    };
    const Case cases[] = {
        {"net:192.168.1.20:epson2:libusb:001:004", true, "192.168.1.20"},
        {"net:[fe80::1]:pixma:MX920", true, "fe80::1"},
        {"escl:http://10.0.0.5:8080/eSCL", true, "10.0.0.5"},
        {"airscan:e0:Office MFP", true, ""},
        {"pixma:04A91234_12AB", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ModelDescription md;
        useFakes(md, {device(c.name)}, {});
        ASSERT_EQ(md.setDatabaseFolder(), 0);
        Str255 printer, address;
        bool network = !c.network;
        ASSERT_EQ(md.getAvailablePrinterName(0, &printer, nullptr, nullptr, &network, &address), 0);
        EXPECT_EQ(network, c.network);
        EXPECT_EQ(address.toQString(), c.address);
        EXPECT_EQ(printer.toQString().contains(c.address) && !c.address.isEmpty(), false);
        Str255 byName, byDS;
        EXPECT_EQ(md.getMACAddressByPrinterName(&byName, printer), 0);
        EXPECT_EQ(md.getMACAddressByDSName(&byDS, Str255::fromQString(c.name)), 0);
        EXPECT_EQ(byName.toQString(), c.address);
        EXPECT_EQ(byDS.toQString(), c.address);
    }
}

TEST(ModelDescription, ListsFollowTheCountConvention) {
    DataFolder folder;
    folder.add("Generic.plist", entry("*", "SANE scanner", {"*"}));
    ModelDescription md;
    // A flatbed-only device: every feeder and film list answers "lacking".
    useFakes(md, {device("usb:flat")},
             {stringOption("source", {"Flatbed"}), stringOption("mode", {"Lineart", "Gray", "Color"}),
              rangeOption("resolution", 50, 600, 0), rangeOption("br-x", 0, 216, 0),
              rangeOption("br-y", 0, 297, 0)});
    ASSERT_EQ(md.setDatabaseFolder(), 0);
    int buffer[ModelDescription::kMaxSizes] = {};
    int def = 0;
    using Query = std::function<int(int)>;
    const std::pair<const char*, Query> queries[] = {
        {"type", [&](int s) { return md.getTypeList(s, kScanInfoSig_Main, buffer, &def); }},
        {"size", [&](int s) { return md.getSizeList(s, kScanInfoSig_Main, 0, buffer, &def); }},
        {"resolution", [&](int s) { return md.getResolusionList(s, kScanInfoSig_Main, 0, buffer, &def); }},
        {"colour", [&](int s) { return md.getColorModeList(s, kScanInfoSig_OneClick, 0, buffer, &def, 0); }},
        {"preview", [&](int s) { return md.getPreviewList(s, kScanInfoSig_Main, 0, buffer, &def); }},
        {"tilt", [&](int s) { return md.getTiltCorrectionList(s, kScanInfoSig_Main, 0, buffer, &def); }},
    };
    for (const auto& [name, query] : queries) {
        SCOPED_TRACE(name);
        EXPECT_GT(query(0), 0);
        EXPECT_LT(query(1), 0);
        EXPECT_LT(query(2), 0);
        EXPECT_LT(query(3), 0);
    }
    EXPECT_EQ(list(md.getColorModeList(0, kScanInfoSig_OneClick, 0, buffer, &def, 0), buffer),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(def, 0);
    EXPECT_EQ(list(md.getResolusionList(0, kScanInfoSig_Main, 0, buffer, &def), buffer),
              (std::vector<int>{50, 75, 100, 150, 200, 300, 400, 600}));
    // A4 and Letter fit a 216 × 297 mm platen, Legal does not.
    const std::vector<int> sizes = list(md.getSizeList(0, kScanInfoSig_Main, 0, buffer, &def), buffer);
    EXPECT_EQ(sizes, (std::vector<int>{0, 9, 10, 12, 13, 24}));
    EXPECT_EQ(def, 9);
    EXPECT_LT(md.getMoireList(0, kScanInfoSig_Main, 0, buffer, &def), 0);
    EXPECT_EQ(md.isADFAutoAvailable(1, kScanInfoSig_Main), 0);
    EXPECT_FALSE(md.queryAvailablePushScanOperation(0, 4));
    EXPECT_TRUE(md.queryAvailablePushScanOperation(0, 0));
    EXPECT_EQ(md.getHighSpeedScan(buffer, nullptr), 0);
}

TEST(ModelDescription, DuplexFeederAndHighSpeedFromTheEntry) {
    DataFolder folder;
    QVariantMap e = entry("*", "SANE scanner", {"*"});
    e["Capabilities"] = QVariantMap{{"HighSpeed", QVariantMap{{"Items", 2},
                                                              {"Default", 1},
                                                              {"Resolutions", QVariantList{150, 300}},
                                                              {"DefaultResolution", 300}}}};
    folder.add("Generic.plist", e);
    ModelDescription md;
    SaneOptionInfo res;
    res.name = "resolution";
    res.constraint = SaneOptionInfo::Constraint::WordList;
    res.words = {100, 150, 300, 600};
    useFakes(md, {device("usb:duplex")},
             {stringOption("source", {"Flatbed", "ADF Front", "ADF Duplex"}), res});
    ASSERT_EQ(md.setDatabaseFolder(), 0);
    int buffer[ModelDescription::kMaxSizes] = {};
    int def = 0;
    EXPECT_EQ(md.isADFAutoAvailable(1, kScanInfoSig_Main), 1);
    EXPECT_GT(md.getSizeList_ADFAuto(1, kScanInfoSig_Main, 6, buffer, &def), 0);
    EXPECT_EQ(def, qlr::kSizeCodeAsIs);
    uint8_t hsDefault = 0;
    EXPECT_EQ(md.getHighSpeedScan(buffer, &hsDefault), 2);
    EXPECT_EQ(hsDefault, 1);
    EXPECT_EQ(list(md.getResolusionList(0, kScanInfoSig_Main, 0, buffer, &def, -1, true), buffer),
              (std::vector<int>{150, 300}));
    EXPECT_EQ(list(md.getResolusionList(0, kScanInfoSig_Main, 0, buffer, &def), buffer),
              (std::vector<int>{100, 150, 300, 600}));
    EXPECT_TRUE(md.hasItemInResolutionListForJHST(150));
    EXPECT_FALSE(md.hasItemInResolutionListForJHST(600));
    EXPECT_EQ(list(md.getTypeList(1, kScanInfoSig_Main, buffer, &def), buffer), (std::vector<int>{5, 6}));
    EXPECT_EQ(list(md.getTypeList(1, kScanInfoSig_Main, buffer, &def, -1, true), buffer),
              (std::vector<int>{6}));
    EXPECT_EQ(def, 6);
}

} // namespace
