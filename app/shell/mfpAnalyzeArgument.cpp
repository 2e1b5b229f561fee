/*
 * Turns the launch arguments into launch fields of gMFPGlobal and then prepares the process and
 * run-time fields. The argument loop only collects values, except that options starting with "-"
 * are written to the global record at once. After the loop one launch mode is chosen by
 * precedence: a driver with a settings record, a driver with scan and event types, a folder, or
 * the plain start. The process slot is recorded after that choice because the slot that is saved
 * depends on the mode, and the run-time reset that follows leaves the launch fields alone.
 */
#include "mfpAnalyzeArgument.h"

#include "MFPPCInfoManager.h"

#include "ExPushScanSetting.h"
#include "MFPGlobal.h"
#include "ShellHooks.h"
#include "mfpUtilPID.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

int32_t gUndo_Pid = -1;

namespace {

// substr clamps the length, so an argument shorter than the prefix simply compares unequal.
bool hasPrefix(std::string_view arg, std::string_view prefix) {
    return arg.substr(0, prefix.size()) == prefix;
}

// Folder names arrive as bytes: UTF-8 first, else the locale's encoding when that is not UTF-8.
bool decodeFolderName(std::string_view bytes, QString& out) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call. hasError() is therefore meaningful right after the single decode.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) {
        out = text;
        return true;
    }
    QStringDecoder local(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    // With a UTF-8 locale a second attempt would only fail again, so the name is rejected here. On
    // every false return, out keeps its old value.
    if (!local.isValid() ||
        QString::fromLatin1(local.name()).compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0)
        return false;
    text = local.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (local.hasError())
        return false;
    out = text;
    return true;
}

// Relative paths are resolved against the current working directory, and "." and ".." are removed
// textually: "a/../b" started in /home gives "/home/b".
QString absolutePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A single character after the colon, as its code minus 48 ('0' → 0); nothing after gives -48.
int digitValue(std::string_view rest) {
    // The cast to unsigned char keeps bytes above 127 from turning negative. Only the first
    // character counts, so "2" and "25" both give 2.
    const unsigned char c = rest.empty() ? 0 : static_cast<unsigned char>(rest.front());
    return static_cast<int>(c) - 48;
}

// Document types outside 0 to 6 change nothing. Type 2 with event type 3 gives sheet type 1 and
// operation 2. Event type 0 sets operation 0 only for document types 0 and 6; for the others
// LaunchOperation keeps its value.
void mapDocumentType(int documentType, int eventType) {
    static constexpr int kSheetOf[] = {7, 0, 1, 5, 6, 2, 7};
    if (documentType < 0 || documentType > 6)
        return;
    gMFPGlobal.LaunchSheetType = kSheetOf[documentType];
    const bool automatic = documentType == 0 || documentType == 6;
    if (eventType >= 1 && eventType <= 4)
        gMFPGlobal.LaunchOperation = eventType - 1;
    else if (automatic && eventType == 0)
        gMFPGlobal.LaunchOperation = 0;
}

QString ownProcessName() {
    QFile comm(QStringLiteral("/proc/self/comm"));
    // The kernel ends this entry with a newline, which trimmed() removes. If it cannot be opened
    // the name is empty.
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromUtf8(comm.readAll()).trimmed();
    return {};
}

void setUpProcessFields() {
    gMFPGlobal.icInstance = 0;
    gMFPGlobal.MediaMode = 0;
    // The mfpAppDelegate constructor fills this pointer in, so a delegate working on gMFPGlobal
    // has to be made after the arguments are analysed or its entry here is lost.
    gMFPGlobal.appDelegate = nullptr;
    gMFPGlobal.processSN = static_cast<int64_t>(::getpid());
    gMFPGlobal.processName = ownProcessName();
    gMFPGlobal.processInfo.processInfoLength = 60;
    gMFPGlobal.processInfo.processName = gMFPGlobal.processName;
    gMFPGlobal.processInfo.processType = makeFourCC("APPL");
    gMFPGlobal.processInfo.processSignature = kQuilloraSignature;
    gMFPGlobal.processSignature = kQuilloraSignature;
}

// LaunchMode must be final before this runs: mode 1 saves the second stored id, the other modes
// the first. The read has to come before the overwrite, or the previous id would be gone. If the
// read fails, gUndo_Pid stays as it was.
void recordOwnProcess() {
    int32_t ids[2] = {0, 0};
    if (mfp_Util_ReadPID_INFO(&ids[0], &ids[1]) == 0)
        gUndo_Pid = ids[gMFPGlobal.LaunchMode == 1 ? 1 : 0];
    mfp_Util_OverwritePID_INFO(static_cast<int32_t>(::getpid()));
}

void resetRunTimeFields() {
    MFPGlobal& g = gMFPGlobal;
    for (QString& p : g.saveDirPaths)
        p.clear();
    g.tempDir.clear();
    g.scanTempDir.clear();
    g.saveDir.clear();
    g.picturesDir.clear();
    g.todayDir.clear();
    g.thirdDiskDir.modDate.clear();
    g.saveDirContent = DirContent();
    g.picturesDirContent = DirContent();
    g.recentContent = DirContent();
    for (MemCardSlot& slot : g.memCardState) {
        slot.cache = nullptr;
        slot.index = -1;
    }
    g.resetWords[0] = g.resetWords[1] = 0;
    g.resetWord = 0;
    // This gives up the reference to the device records, and the count goes to 0 with it.
    // mInitializePreferences creates a new list when it finds none.
    g.printerPrefHandle.reset();
    g.printerPrefCount = 0;
    g.appLauncher = nullptr;
    g.simpleMode = 0;
    g.adfMode = 0;
    g.PushScanController = nullptr;
    g.thumbnailSizeStep = 1;
    g.diskPageState = 0;
    g.pdfEditOpen = 0;
    g.CloseButtonQuit = 0;
    g.OpenMainWindow = 1;
    g.FirstTime = 1;
    g.ImmediateScan = 0;
}

} // namespace

void mfpAnalyzeArgument(int argc, const char* const* argv, const PushScanSettings* settings) {
    MFPGlobal& g = gMFPGlobal;
    g.LaunchScannerName.clear();
    char driverName[100] = {};
    int scanType = -1, eventType = -1, documentType = -1, parentPid = -1;
    QString folderPath, eventFilePath;
    bool haveFolder = false;

    // The null test on argv is part of the loop condition, so a null array means no arguments
    // whatever argc says. When an argument is repeated, the later usable value replaces the
    // earlier one.
    for (int i = 0; i < argc && argv; ++i) {
        if (!argv[i])
            continue;
        const std::string_view arg(argv[i]);
        if (hasPrefix(arg, "driver:")) {
            const std::string_view rest = arg.substr(7);
            if (!rest.empty())
                qlr::copyUtf8ToBuffer(rest, driverName, sizeof driverName);
        }
        if (hasPrefix(arg, "scantype:"))
            scanType = digitValue(arg.substr(9));
        // Event types may have several digits, so atoi reads the rest of the string:
        // "eventtype:12" gives 12. The offset 10 is the length of the prefix.
        if (hasPrefix(arg, "eventtype:"))
            eventType = std::atoi(argv[i] + 10);
        if (hasPrefix(arg, "documenttype:"))
            documentType = digitValue(arg.substr(13));
        if (hasPrefix(arg, "qlrfolder:")) {
            const std::string_view rest = arg.substr(10);
            QString name;
            // Folder mode is requested only when the name could be decoded; an empty or
            // undecodable name leaves haveFolder as it was.
            if (!rest.empty() && decodeFolderName(rest, name)) {
                folderPath = absolutePath(name);
                haveFolder = true;
            }
        }
        if (hasPrefix(arg, "parentPid:"))
            parentPid = std::atoi(argv[i] + 10);
        // These options take effect immediately. A scanner name from "-d=" therefore stays only if
        // neither driver branch below assigns its own.
        if (hasPrefix(arg, "-"))
            analyzeLaunchOptions(argv[i]);
        if (hasPrefix(arg, "qrps:")) {
            const std::string_view rest = arg.substr(5);
            if (!rest.empty())
                eventFilePath = absolutePath(
                    QFile::decodeName(QByteArray(rest.data(), static_cast<qsizetype>(rest.size()))));
        }
    }

    g.LaunchParentPid = -1;
    g.SFSButtonTaskEvent = 0;

    const bool haveDriver = driverName[0] != 0;
    // A settings record takes precedence over scan and event type arguments, which are then
    // ignored.
    if (haveDriver && settings) {
        g.LaunchScannerName.assign(driverName);
        ExPushScanSetting::initPushScanSetting(settings);
        g.LaunchMode = 1;
    } else if (haveDriver && scanType != -1 && eventType != -1) {
        g.LaunchScannerName.assign(driverName);
        // Scan type 0 is a plain start that carries the event type along. Otherwise "scantype:2
        // eventtype:3 documenttype:1" gives mode 1, LaunchColor 1, sheet type 0 and operation 2.
        if (scanType == 0) {
            g.LaunchMode = 0;
            g.SFSButtonTaskEvent = eventType;
        } else {
            g.LaunchMode = 1;
            g.LaunchEventFileURL = eventFilePath;
            g.LaunchColor = scanType == 2 ? 1 : 0;
            mapDocumentType(documentType, eventType);
        }
    } else if (haveFolder) {
        g.LaunchParentPid = parentPid;
        g.LaunchMode = 2;
        g.LaunchFolderPath = folderPath;
    } else {
        g.LaunchMode = 0;
    }

    setUpProcessFields();
    recordOwnProcess();
    resetRunTimeFields();
}

void mfpAnalyzeArgumentC(int argc, const char* const* argv) {
    mfpAnalyzeArgument(argc, argv, nullptr);
}

void analyzeLaunchOptions(const char* option) {
    if (option)
        analyzeLaunchOptions(QString::fromUtf8(option));
}

void analyzeLaunchOptions(const QString& option) {
    // The value is the text between the first and the second equals sign, so "-f=a=b" passes "a".
    // Without an equals sign the option is ignored.
    const QStringList parts = option.split(QLatin1Char('='));
    if (parts.size() < 2)
        return;
    const QString& value = parts.at(1);
    if (option.startsWith(QStringLiteral("-d=")))
        analyzeLaunchOptionScanner(value);
    else if (option.startsWith(QStringLiteral("-n=")))
        analyzeLaunchOptionNotShow(value);
    else if (option.startsWith(QStringLiteral("-o=")))
        analyzeLaunchOptionViewMode(value);
    else if (option.startsWith(QStringLiteral("-f=")))
        analyzeLaunchOptionCallApp(value);
}

void analyzeLaunchOptionScanner(const QString& value) {
    gMFPGlobal.LaunchScannerName = Str255::fromQString(value);
}

// The bits are added to those already set, so several "-n=" options accumulate; an unset QVariant
// counts as 0. "Main|SubButton" gives 1 | 4 = 5, and unknown parts are ignored.
void analyzeLaunchOptionNotShow(const QString& value) {
    int bits = gMFPGlobal.LaunchNotShowBits.toInt();
    for (const QString& part : value.split(QLatin1Char('|'))) {
        if (part == QStringLiteral("Main"))
            bits |= 1;
        else if (part == QStringLiteral("Sub"))
            bits |= 2;
        else if (part == QStringLiteral("SubButton"))
            bits |= 4;
        else if (part == QStringLiteral("OneClickCheckBoxToScan"))
            bits |= 8;
    }
    gMFPGlobal.LaunchNotShowBits = bits;
}

void analyzeLaunchOptionViewMode(const QString& value) {
    gMFPGlobal.LaunchViewModeOption = value;
}

void analyzeLaunchOptionCallApp(const QString& value) {
    gMFPGlobal.LaunchCallerApp = value;
    if (value == QStringLiteral("MRLN"))
        MFPPCInfoManager::cuntUPPCInfo(QStringLiteral("OpenFromMRLN"), 1);
}

void resetLaunchOption() {
    gMFPGlobal.LaunchScannerName.clear();
    // An invalid QVariant makes the next "-n=" start from 0 instead of adding to the bits of the
    // earlier launch.
    gMFPGlobal.LaunchNotShowBits = QVariant();
    gMFPGlobal.LaunchViewModeOption.clear();
    gMFPGlobal.LaunchCallerApp.clear();
}
