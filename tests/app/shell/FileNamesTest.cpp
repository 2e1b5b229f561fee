/*
 * Tests how file names are chosen, claimed, renamed and checked. Sequential names start with the
 * bare stem and then try numbered ones until no listed format holds the name; some calls only
 * suggest a name, while createSeqFile and createUniqueFile also create the file, which is what
 * keeps two writers apart. Further tests cover renaming without replacing a file, path length,
 * folder containment, the permission rule and small text helpers. The file tests work in the
 * private root of a ShellState, so what exists there is exactly what the test made.
 */
#include "mfpUtil.h"

#include "MFPGlobal.h"
#include "ShellTestSupport.h"
#include "mfpStr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Builds the Str255 arguments from ordinary strings, so the tables can hold QString and char data.
Str255 p(const QString& s) {
    Str255 r;
    mfp_Str_NSStr2PStr(s, r);
    return r;
}

class FileNamesTest : public testing::Test {
protected:
    QString folder() const { return state_.root(); }
    // The file is empty because the naming rules look at names only.
    void touch(const QString& name) { qlr::test::writeFile(folder() + "/" + name, QByteArray()); }
    qlr::test::ShellState state_;
};

// Zero gives the bare stem. Numbers are padded to four digits up to 9999, to eight up to 99999999
// and to twelve above that, so 10000 becomes 00010000. The last case is one below the largest
// uint32_t.
TEST(SeqFileStem, SuffixWidthGrowsWithTheNumber) {
    struct Case {
        uint32_t n;
        const char* stem;
    } cases[] = {
        {0, "IMG"},
        {1, "IMG_0001"},
        {9999, "IMG_9999"},
        {10000, "IMG_00010000"},
        {99999999, "IMG_99999999"},
        {100000000, "IMG_000100000000"},
        {4294967294u, "IMG_004294967294"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(qlr::seqFileStem("IMG", c.n), QString::fromLatin1(c.stem));
    }
}

// A stem is taken when it exists with a listed format or with the requested extension, whether as
// a file or as a folder. With IMG.jpg and IMG_0001.pdf present, the bare stem and number 1 are
// both taken, so a .jpg gets IMG_0002.
TEST_F(FileNamesTest, SequentialNameTable) {
    struct Case {
        const char* name;
        QStringList existing;
        QStringList folders;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"empty folder", {}, {}, ".jpg", "IMG.jpg"},
        {"another format takes the stem", {"IMG.tif"}, {}, ".jpg", "IMG_0001.jpg"},
        {"numbers skip every format", {"IMG_0001.pdf", "IMG.jpg"}, {}, ".jpg", "IMG_0002.jpg"},
        {"a folder counts", {}, {"IMG.jpeg"}, ".jpg", "IMG_0001.jpg"},
        {"requested extension outside the list", {"IMG.png"}, {}, ".png", "IMG_0001.png"},
        {"other extensions do not count", {"IMG.png", "IMG.txt"}, {}, ".jpg", "IMG.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, or files from earlier cases would take names.
        qlr::test::ShellState state;
        for (const QString& f : c.existing)
            qlr::test::writeFile(state.root() + "/" + f, QByteArray());
        for (const QString& d : c.folders)
            QDir().mkpath(state.root() + "/" + d);
        Str255 out;
        EXPECT_EQ(mfp_Util_GetSeqFileName(state.root(), p("IMG"), p(c.extension), out), 0);
        EXPECT_EQ(out.toQString(), QString::fromLatin1(c.expected));
        // Asking for a name creates nothing, so this second call meets the same folder and must
        // give the same answer.
        EXPECT_EQ(mfp_Util_GetSeqFileNameReal(state.root(), p("IMG"), p(c.extension)),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(FileNamesTest, AfterNineThousandNineHundredNinetyNineComeEightDigits) {
    touch("IMG.jpg");
    // Fills each four-digit name after the bare stem, so the first free candidate is number 10000.
    for (int i = 1; i <= 9999; ++i)
        touch(QString::asprintf("IMG_%04d.jpg", i));
    Str255 out;
    ASSERT_EQ(mfp_Util_GetSeqFileName(folder(), p("IMG"), p(".jpg"), out), 0);
    EXPECT_EQ(out.toQString(), "IMG_00010000.jpg");
}

TEST_F(FileNamesTest, NoFreeCandidateIsAFailureNotATakenName) {
    touch("IMG.jpg");
    touch("IMG_0001.jpg");
    touch("IMG_0002.tif");
    // The last argument is the highest number to try. With 2, the stem and both numbers are taken,
    // number 2 by a .tif, and the result is empty; with 3, IMG_0003 is free.
    EXPECT_TRUE(qlr::findSeqFileName(folder(), "IMG", ".jpg", 2).isEmpty());
    EXPECT_EQ(qlr::findSeqFileName(folder(), "IMG", ".jpg", 3), "IMG_0003.jpg");
    EXPECT_TRUE(qlr::createSeqFile(folder(), "IMG", ".jpg", 2).isEmpty());
}

TEST_F(FileNamesTest, CreateSeqFileClaimsEachNameOnce) {
    QSet<QString> claimed;
    for (int i = 0; i < 5; ++i) {
        // The call leaves an empty file behind, so the next call finds the name taken: five calls
        // give IMG.jpg and then IMG_0001 to IMG_0004.
        const QString path = qlr::createSeqFile(folder(), "IMG", ".jpg");
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(claimed.contains(path));
        claimed.insert(path);
    }
    EXPECT_TRUE(claimed.contains(folder() + "/IMG.jpg"));
    EXPECT_TRUE(claimed.contains(folder() + "/IMG_0004.jpg"));
    // A dangling link under a candidate name is taken, never written through.
    QFile::link(folder() + "/nowhere", folder() + "/IMG_0005.jpg");
    EXPECT_EQ(qlr::createSeqFile(folder(), "IMG", ".jpg"), folder() + "/IMG_0006.jpg");
    // An open that followed the link would have created this target.
    EXPECT_FALSE(QFileInfo::exists(folder() + "/nowhere"));
}

// Looking for a free name and creating the file must be one step. If they were separate, two
// threads could find the same name free and both use it.
TEST_F(FileNamesTest, WritersClaimingAtOnceNeverShareAName) {
    constexpr int kWriters = 4, kEach = 40;
    std::vector<QStringList> claimed(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // Each thread appends to its own list and the lists are read after the joins, so they need
        // no lock. The index w is captured by value because the loop changes it.
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i)
                claimed[w] << qlr::createSeqFile(folder(), "IMG", ".jpg");
        });
    }
    for (std::thread& t : writers)
        t.join();
    QSet<QString> all;
    for (const QStringList& list : claimed) {
        for (const QString& path : list) {
            EXPECT_FALSE(path.isEmpty());
            EXPECT_FALSE(all.contains(path)) << path.toStdString();
            all.insert(path);
        }
    }
    // Four writers with 40 files each must give 160 different paths.
    EXPECT_EQ(all.size(), kWriters * kEach);
}

TEST_F(FileNamesTest, PCSaveChecksTheStoredFormButNamesWithTheGivenBase) {
    // The letter e followed by a combining accent, while the file on disk uses the single
    // character U+00E9. The search composes the name and so sees it as taken, but the returned
    // name keeps the base as it was given.
    const QString decomposed = QStringLiteral("Cafe\u0301");
    touch(QStringLiteral("Caf\u00e9.jpg"));
    EXPECT_EQ(mfp_Util_NSGetDocumentFileNameForPCSave(folder(), decomposed, ".jpg"),
              decomposed + "_0001.jpg");
}

TEST_F(FileNamesTest, MemoryCardNames) {
    touch("DSC_1234.JPG");
    QString out;
    // The digits in the camera's name are part of the stem and are not counted up: a new suffix is
    // added, giving DSC_1234_0001. The extension keeps its upper case.
    EXPECT_EQ(mfp_Util_GetSeqFileNameForMemCard("/media/card/DCIM/DSC_1234.JPG", folder(), out), 0);
    EXPECT_EQ(out, "DSC_1234_0001.JPG");
    const QString longStem(80, QLatin1Char('a'));
    EXPECT_EQ(mfp_Util_GetSeqFileNameForMemCard("/card/" + longStem + ".jpg", folder(), out), 0);
    // The stem is cut from 80 characters to 64 before the extension is added.
    EXPECT_EQ(out, QString(64, QLatin1Char('a')) + ".jpg");
    // A path that ends in a slash has no file name to work from.
    EXPECT_EQ(mfp_Util_GetSeqFileNameForMemCard("/card/", folder(), out), -43);
}

// IMG.jpg exists only in the send folder and Scan.jpg only in today's folder, so a numbered result
// shows which folder a call searched. The first call and AESend4 look in today's folder, AESend2
// and AESend3 in the send folder.
TEST_F(FileNamesTest, SendNamesUseTheGlobalFolders) {
    gMFPGlobal.todayDir.url = folder() + "/today";
    gMFPGlobal.sendWorkDir.url = folder() + "/send";
    QDir().mkpath(gMFPGlobal.todayDir.url);
    QDir().mkpath(gMFPGlobal.sendWorkDir.url);
    qlr::test::writeFile(gMFPGlobal.sendWorkDir.url + "/IMG.jpg", QByteArray());
    qlr::test::writeFile(gMFPGlobal.todayDir.url + "/Scan.jpg", QByteArray());
    Str255 out;
    EXPECT_EQ(mfp_Util_GetDocumentFileNameForAESend(out, p(".jpg")), 0);
    EXPECT_EQ(out.toQString(), "IMG.jpg");
    EXPECT_EQ(mfp_Util_GetDocumentFileNameForAESend2(out, p(".jpg")), 0);
    EXPECT_EQ(out.toQString(), "IMG_0001.jpg");
    Str255 named = p("Scan");
    EXPECT_EQ(mfp_Util_GetDocumentFileNameForAESend4(named, p(".jpg")), 0);
    EXPECT_EQ(named.toQString(), "Scan_0001.jpg");
    // The argument is both the base name going in and the result coming out, so it must be set
    // again.
    named = p("Scan");
    EXPECT_EQ(mfp_Util_GetDocumentFileNameForAESend3(named, p(".jpg")), 0);
    EXPECT_EQ(named.toQString(), "Scan.jpg");
}

TEST_F(FileNamesTest, UniqueNamesAreUnpredictableAndKeepTheSuffix) {
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        Str255 out;
        mfp_Util_MakeUniqueFileName(out, 0xbeef, p(".jpg"));
        const QString name = out.toQString();
        EXPECT_TRUE(name.startsWith("beef"));
        EXPECT_TRUE(name.endsWith(".jpg"));
        // Four characters for the number in hexadecimal, sixteen that vary between calls and four
        // for the suffix, 24 in all.
        EXPECT_EQ(name.size(), 4 + 16 + 4);
        EXPECT_FALSE(seen.contains(name));
        seen.insert(name);
    }
    Str255 out;
    // A Str255 holds 255 characters, so a suffix of 252 leaves three for the front part. The front
    // is shortened and the suffix stays whole.
    mfp_Util_MakeUniqueFileName(out, 1, p(QString(252, QLatin1Char('s'))));
    EXPECT_EQ(out.length(), 255);
    EXPECT_TRUE(out.toQString().endsWith(QString(252, QLatin1Char('s'))));

    const QString a = qlr::createUniqueFile(folder(), 0xbeef, ".tif");
    const QString b = qlr::createUniqueFile(folder(), 0xbeef, ".tif");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.endsWith(".tif"));
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("beef"));
    EXPECT_TRUE(QFileInfo(a).isFile());
    // A folder that does not exist gives an empty path and is not created.
    EXPECT_TRUE(qlr::createUniqueFile(folder() + "/missing", 1, ".tif").isEmpty());
}

// When the wanted name is taken, its number is removed and the search starts again from the base.
// IMG_0001 taken gives IMG if that is free; with IMG.tif there as well, the search passes 0001 and
// ends at IMG_0002. The accented case passes the same name twice, yet it still renames because the
// target is composed first.
TEST_F(FileNamesTest, RenameTable) {
    struct Case {
        const char* name;
        QString from;
        QString wanted;
        QStringList existing;
        QString result; // empty: nothing renamed
    } cases[] = {
        {"plain rename", "a.jpg", "b.jpg", {}, "b.jpg"},
        {"same name does nothing", "a.jpg", "a.jpg", {}, ""},
        {"taken numbered name falls back to the free base",
         "a.jpg",
         "IMG_0001.jpg",
         {"IMG_0001.jpg"},
         "IMG.jpg"},
        {"taken numbered name with the base taken",
         "a.jpg",
         "IMG_0001.jpg",
         {"IMG_0001.jpg", "IMG.tif"},
         "IMG_0002.jpg"},
        {"taken plain name", "a.jpg", "IMG.jpg", {"IMG.jpg"}, "IMG_0001.jpg"},
        {"round trip composes the name",
         QStringLiteral("Cafe\u0301.jpg"),
         QStringLiteral("Cafe\u0301.jpg"),
         {},
         QStringLiteral("Caf\u00e9.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qlr::test::ShellState state;
        const QString dir = state.root();
        // The different contents show afterwards which file was moved and that the existing ones
        // were left alone.
        qlr::test::writeFile(dir + "/" + c.from, "source");
        for (const QString& e : c.existing)
            qlr::test::writeFile(dir + "/" + e, "other");
        const QString got = mfp_Util_RenameFile(dir + "/" + c.from, dir + "/" + c.wanted);
        if (c.result.isEmpty()) {
            // A null result means that nothing was renamed, so the caller has to go on using the
            // old path.
            EXPECT_TRUE(got.isNull());
            EXPECT_EQ(qlr::test::readFile(dir + "/" + c.from), "source");
            continue;
        }
        EXPECT_EQ(got, dir + "/" + c.result);
        EXPECT_EQ(qlr::test::readFile(got), "source");
        for (const QString& e : c.existing)
            EXPECT_EQ(qlr::test::readFile(dir + "/" + e), "other"); // never replaced
    }
    qlr::test::ShellState state;
    qlr::test::writeFile(state.root() + QStringLiteral("/Cafe\u0301.jpg"), "x");
    EXPECT_EQ(mfp_Util_RenameFile2(state.root() + QStringLiteral("/Cafe\u0301.jpg")),
              state.root() + QStringLiteral("/Caf\u00e9.jpg"));
    // This name is already composed, so there is nothing left to change.
    EXPECT_TRUE(mfp_Util_RenameFile2(state.root() + QStringLiteral("/Caf\u00e9.jpg")).isNull());
    EXPECT_TRUE(mfp_Util_RenameFile(state.root() + "/missing.jpg", state.root() + "/b.jpg").isNull());

    // Relative paths stay in the current folder.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(state.root()));
    qlr::test::writeFile(state.root() + "/rel.jpg", "r");
    EXPECT_EQ(mfp_Util_RenameFile("rel.jpg", "rel2.jpg"), "rel2.jpg");
    EXPECT_EQ(qlr::test::readFile(state.root() + "/rel2.jpg"), "r");
    // The current folder is shared by the whole process and would otherwise still point into this
    // test's folder for later tests.
    QDir::setCurrent(cwd);
}

// The limit is 823 bytes. The wide path reaches it with 412 characters, 1 + 2 x 411, so counting
// characters would wrongly let one more through.
TEST(FilePaths, PathLengthLimitCountsBytes) {
    const QString base = "/" + QString(821, QLatin1Char('a')); // 822 bytes
    EXPECT_TRUE(mfp_Util_ValidateFilePathLen(base + "b"));     // 823
    EXPECT_FALSE(mfp_Util_ValidateFilePathLen(base + "bc"));   // 824
    const QString wide = "/" + QString(411, QChar(0x00E9));    // 412 characters, 823 bytes
    EXPECT_TRUE(mfp_Util_ValidateFilePathLen(wide));
    EXPECT_FALSE(mfp_Util_ValidateFilePathLen(wide + "a"));
    EXPECT_TRUE(mfp_Util_ValidateFilePathLen(QString()));
}

// The comparison goes by whole path parts: /a/bc starts with the text /a/b but is not inside it. A
// folder counts as its own child, the root contains the absolute paths, and a relative, empty or
// null folder contains nothing.
TEST(FilePaths, ChildFolderTable) {
    struct Case {
        QString path, folder;
        bool child;
    } cases[] = {
        {"/a/b/c", "/a/b", true}, {"/a/bc", "/a/b", false}, {"/a/b", "/a/b", true},
        {"/a", "/a/b", false},    {"/a/b/c/d", "/", true},  {"/x/y", "relative", false},
        {"", "/a", false},        {QString(), "/a", false}, {"/a", QString(), false},
        {"/b", "a", false},       {"/", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.path + " in " + c.folder).toStdString());
        EXPECT_EQ(mfp_Util_IsChildFolder(c.path, c.folder), c.child);
    }
}

TEST_F(FileNamesTest, CheckFilePathPermissionRule) {
    const QString file = folder() + "/plain";
    touch("plain");
    struct Case {
        const char* name;
        QString path;
        // Mode 0577 takes the write bit from the owner but leaves it to everyone else, so it shows
        // that the owner's bit alone decides for the owner.
        int mode; // -1: leave
        bool mustExist;
        const char* key;
    } cases[] = {
        {"missing, must exist", folder() + "/missing", -1, true, "IDS_ERROR9_MSG_10"},
        {"missing, may be made", folder() + "/missing", -1, false, ""},
        {"not a folder", file, -1, true, "IDS_ERROR9_MSG_10"},
        {"own writable folder", folder() + "/rw", 0700, true, ""},
        {"own folder without owner write", folder() + "/ro", 0577, true, "IDS_ERROR4_MSG_3"},
        {"read-only folder", folder() + "/r", 0500, true, "IDS_ERROR4_MSG_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode >= 0) {
            QDir().mkpath(c.path);
            ::chmod(QFile::encodeName(c.path).constData(), static_cast<mode_t>(c.mode));
        }
        EXPECT_EQ(qlr::checkFilePathMessage(c.path, c.mustExist), QString::fromLatin1(c.key));
        QStringList shown;
        // The callback takes the place of the alert, and must get the message key once on failure
        // and not at all on success.
        const bool ok = mfp_Util_CheckFilePath(c.path, c.mustExist, nullptr,
                                               [&](const QString& key, QWidget*) { shown << key; });
        EXPECT_EQ(ok, QByteArray(c.key).isEmpty());
        EXPECT_EQ(shown, ok ? QStringList() : QStringList{QString::fromLatin1(c.key)});
    }
    // Giving a folder to another user needs root. The expected refusals hold for root too, so the
    // rule reads the mode bits and does not ask whether the system would permit the write.
    if (::geteuid() == 0) {
        // Not the owner: the group bit decides for a member of the folder's group, even when the
        // others bit would allow it.
        const QString group = folder() + "/group";
        QDir().mkpath(group);
        // The owner is now a different user while the group is still ours. Mode 0757 therefore
        // refuses through the group's 5, and 0770 allows through the group's 7.
        ASSERT_EQ(::chown(QFile::encodeName(group).constData(), 4242, ::getegid()), 0);
        ::chmod(QFile::encodeName(group).constData(), 0757);
        EXPECT_EQ(qlr::checkFilePathMessage(group, true), "IDS_ERROR4_MSG_3");
        ::chmod(QFile::encodeName(group).constData(), 0770);
        EXPECT_EQ(qlr::checkFilePathMessage(group, true), "");
        // Now neither owner nor group matches, so the others digit decides: 0 in 0770 refuses and
        // 2 in 0702 allows.
        ASSERT_EQ(::chown(QFile::encodeName(group).constData(), 4242, 4242), 0);
        EXPECT_EQ(qlr::checkFilePathMessage(group, true), "IDS_ERROR4_MSG_3");
        ::chmod(QFile::encodeName(group).constData(), 0702);
        EXPECT_EQ(qlr::checkFilePathMessage(group, true), "");
    }
    for (const char* d : {"/rw", "/ro", "/r"})
        ::chmod(QFile::encodeName(folder() + d).constData(), 0700);
}

TEST(FileText, TrimAndPickup) {
    EXPECT_EQ(mfp_Util_TrimFileName("short", 20), "short");
    EXPECT_EQ(mfp_Util_TrimFileName("abcdefghij", 8), "abcdefgh");
    // The limit is not a count of QChars, since these five would fit into 5. One accented letter
    // fits after ab and a second does not.
    EXPECT_EQ(mfp_Util_TrimFileName(QStringLiteral("ab\u00e9\u00e9\u00e9"), 5), QStringLiteral("ab\u00e9"));
    // The limit is not a count of UTF-8 bytes either: the letter and one emoji take five of those,
    // yet they fit into 4. The cut must not split a surrogate pair.
    EXPECT_EQ(mfp_Util_TrimFileName(QStringLiteral("a\U0001F600\U0001F600"), 4),
              QStringLiteral("a\U0001F600"));
    // The result matches the UTF-16 units, 1 + 1 + 2; in UTF-8 the text would take 7 bytes.
    EXPECT_EQ(mfp_Util_GetNumBytesOfNSString(QStringLiteral("a\u00e9\U0001F600")), 4);
    EXPECT_EQ(mfp_Util_PickupFileNameFromPathNSStr("/a/b/c.jpg"), "c.jpg");
    EXPECT_EQ(mfp_Util_PickupFileNameFromPathNSStr("c.jpg"), "c.jpg");
    EXPECT_EQ(mfp_Util_PickupFileNameFromPathNSStr("/a/b/"), "");
}

TEST(FileSystem, SpaceAndHelpers) {
    EXPECT_GT(mfp_Util_GetDiskFreeBytes(QDir::tempPath()), 0u);
    EXPECT_EQ(mfp_Util_GetDiskFreeBytes("/no/such/folder"), 0u);
    // Shifting by 20 turns bytes into units of 1048576, so the call needs 200 of these free on the
    // root file system.
    EXPECT_EQ(mfp_Util_validateFreeBytesForMFP(), (mfp_Util_GetDiskFreeBytes("/") >> 20) >= 200);
    EXPECT_TRUE(mGetPrinterHardThemePath().isEmpty());
    EXPECT_EQ(mfp_Util_SearchMailApplication(), -43);
    // Starting at -1 shows that the call writes all three numbers, including the zero.
    int a = -1, b = -1, c = -1;
    mfp_Util_GetVersionFromPSN(::getpid(), &a, &b, &c);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({5, 1, 0}));
    struct Case {
        const char* text;
        // A leading v is skipped, missing parts become 0, and text without a number gives 0 for
        // all three.
        int major, minor, patch;
    } cases[] = {
        {"5.1.0", 5, 1, 0}, {"10.11.12", 10, 11, 12}, {"v2.3", 2, 3, 0}, {"", 0, 0, 0}, {"x", 0, 0, 0}};
    for (const Case& v : cases) {
        SCOPED_TRACE(v.text);
        qlr::parseVersionTriplet(v.text, &a, &b, &c);
        EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({v.major, v.minor, v.patch}));
    }
    EXPECT_EQ(mfp_Util_OpenSelectionByFinder_FSRef("/no/such/file"), -43);
}

} // namespace
