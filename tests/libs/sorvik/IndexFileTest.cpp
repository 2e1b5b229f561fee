/*
 * Drives the index library against a temporary folder to check what reaches the property list on
 * disk and what comes back from it. Some tests build an index in memory, write both tables,
 * restart the library so that memory is empty, load the file and compare. Others put a hand-made
 * property list in the folder and check the result codes and what was filed. Forked writers test
 * concurrent writing and writing cut short by a kill, and a last test checks where the file is
 * placed. Categories are loaded before the pictures that are filed under them.
 */
#include "Sorvik.h"

#include "CIDXString.h"
#include "SorvikIndexFile.h"
#include "SorvikTestSupport.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using qlr::test::addImage;
using qlr::test::addIndex;
using qlr::test::categoryOf;
using qlr::test::InText;
using qlr::test::OutText;
using qlr::test::readBytes;
using qlr::test::TempFolder;
using qlr::test::writeBytes;

namespace {

constexpr const char* kName = "com.velmora.Quillor.index.plist";

// A property list holding the given data values ("Other" as a string), as the index writes it.
std::string plistWith(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The dictionary takes ownership of the nodes set in it, so freeing dict at the end releases
    // them too. Data nodes are given an explicit size because the tables hold a zero byte.
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : entries) {
        if (key == "Other")
            plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
        else
            plist_dict_set_item(dict, key.c_str(), plist_new_data(value.data(), value.size()));
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dict, &xml, &length);
    std::string text(xml, length);
    plist_to_xml_free(xml);
    plist_free(dict);
    // A literal "\0" would convert to an empty string; the count form gives one real zero byte,
    // which the index file carries after the closing tag.
    return text + std::string(1, '\0');
}

// The table text of one key of a file, "(none)" or "(unparsable)".
std::string tableOf(const std::string& path, const char* key) {
    std::string bytes = readBytes(path);
    // The zero after the property list is not XML, so it is cut off before parsing; a file without
    // one is accepted as well.
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    plist_t root = nullptr;
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return "(unparsable)";
    std::string text = "(none)";
    // The node is lent and stays owned by root, so root is freed after the bytes have been copied.
    // Copying by length keeps the zero that ends a table, so expected values must include it.
    if (plist_t value = plist_dict_get_item(root, key); value && plist_get_node_type(value) == PLIST_DATA) {
        uint64_t length = 0;
        const char* data = plist_get_data_ptr(value, &length);
        text.assign(data, length);
    }
    plist_free(root);
    return text;
}

bool hasTemporaryFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(std::string(".") + kName + ".tmp-"))
            return true;
    return false;
}

// Gives each test an initialised index whose file folder is a temporary one of its own. The folder
// is a member, so it lasts until after TearDown has closed the index.
class IndexFile : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override { IDXUninitialize(); }

    // Does not close the index itself: a test that wants to lose what is in memory calls
    // IDXUninitialize first. A failed ASSERT here leaves this function, not the test that called
    // it.
    void restart() {
        ASSERT_EQ(IDXInitialize(), 0);
        InText path(folder.path());
        ASSERT_EQ(IDXSetFilePath(path.ref()), 0);
    }
    std::string filePath() const { return folder.path() + "/" + kName; }
    int write() {
        InText name(kName);
        const int index = IDXWriteIndexFile(name.ref());
        const int image = IDXWriteImageFile(name.ref());
        return index ? index : image;
    }
    // Stops at a failed category table without loading the pictures, whereas write() runs both
    // calls and returns the first non-zero code. A test whose file has no IDXIndex key therefore
    // calls IDXLoadImageFile directly.
    int load() {
        InText name(kName);
        const int index = IDXLoadIndexFile(name.ref());
        return index ? index : IDXLoadImageFile(name.ref());
    }
    // A failed search gives "(missing)", which keeps it apart from a category whose name is empty.
    std::string nameOf(IDXCategoryID index) {
        OutText name;
        IDXITEM item{};
        item.name = name.ref();
        item.index = index;
        item.mask = IDXMaskName | IDXMaskIndex;
        return IDXSearchIndex(&item) == 0 ? name.str() : "(missing)";
    }
    // An error code comes back negated, so code 8 gives -8 and cannot be taken for an attribute
    // from 0 to 255.
    int attributeOf(IDXCategoryID index) {
        IDXITEM item{};
        item.index = index;
        item.mask = IDXMaskIndex | IDXMaskAttribute;
        const int code = IDXSearchIndex(&item);
        return code == 0 ? item.attribute : -code;
    }

    TempFolder folder;
};

TEST_F(IndexFile, CategoriesAndPicturesSurviveARestart) {
    const std::string picture = folder.touch("pics/a.jpg");
    const std::string second = folder.touch("pics/b, c.jpg");
    // Identifiers hold two decimal digits per level below the top. The first child of 9000000 has
    // number 10 and is 9000000 + 10 * 10000 = 9100000, written 9/10 in the file; its own first
    // child adds 10 * 100 and is 9101000, or 9/10/10.
    ASSERT_EQ(addIndex(9000000, "Holiday, 2026, beach"), 9100000);
    ASSERT_EQ(addIndex(9100000, ",leading comma"), 9101000);
    ASSERT_EQ(addIndex(9000000, ""), 9110000);
    ASSERT_EQ(addImage(picture, 9101000, 1), 0);
    ASSERT_EQ(addImage(second, 1010000), 0);
    ASSERT_EQ(write(), 0);

    IDXUninitialize();
    restart();
    ASSERT_EQ(load(), 0);
    EXPECT_EQ(nameOf(9100000), "Holiday, 2026, beach");
    EXPECT_EQ(nameOf(9101000), ",leading comma");
    EXPECT_EQ(nameOf(9110000), "");
    EXPECT_EQ(categoryOf(picture), 9101000);
    EXPECT_EQ(categoryOf(second), 1010000);
    // Only the first two commas of a line separate fields; later ones belong to the name. So
    // "9/10/10,0,,leading comma" is the category, attribute 0 and the name ",leading comma", while
    // the empty name leaves nothing behind "9/11,0,".
    EXPECT_EQ(tableOf(filePath(), "IDXIndex"),
              std::string("SorvikVer2.0\n9/10,0,Holiday, 2026, beach\n9/10/10,0,,leading comma\n9/11,0,\n") +
                  std::string(1, '\0'));
}

// The presets carry attribute 7 and are not stored; a category of the user's own with the same
// attribute must be, or its pictures and its name are lost at the next load.
TEST_F(IndexFile, UserCategoriesOfEveryAttributeSurviveARestart) {
    const std::string inParent = folder.touch("pics/parent.jpg");
    const std::string inChild = folder.touch("pics/child.jpg");
    const std::string inLeaf = folder.touch("pics/leaf.jpg");
    const uint8_t attributes[] = {0, 1, 2, 4, 7, 255};
    for (const uint8_t attribute : attributes) {
        SCOPED_TRACE(static_cast<int>(attribute));
        // A restart empties memory but leaves the disk alone, so the last round's file is removed
        // to keep its tables out of this one.
        std::filesystem::remove(filePath());
        IDXUninitialize();
        restart();
        ASSERT_EQ(addIndex(9000000, "Mine", attribute), 9100000);
        ASSERT_EQ(addIndex(9100000, "Below", 0), 9101000);
        ASSERT_EQ(addImage(inParent, 9100000), 0);
        ASSERT_EQ(addImage(inChild, 9101000), 0);
        // "Mine" has a child and "Alone" has none, so the attribute is tried on a parent and on a
        // leaf.
        ASSERT_EQ(addIndex(9000000, "Alone", attribute), 9110000);
        ASSERT_EQ(addImage(inLeaf, 9110000), 0);
        ASSERT_EQ(write(), 0);

        IDXUninitialize();
        restart();
        ASSERT_EQ(load(), 0);
        EXPECT_EQ(nameOf(9100000), "Mine");
        EXPECT_EQ(attributeOf(9100000), attribute);
        EXPECT_EQ(nameOf(9101000), "Below");
        EXPECT_EQ(attributeOf(9101000), 0);
        EXPECT_EQ(categoryOf(inParent), 9100000);
        EXPECT_EQ(categoryOf(inChild), 9101000);
        EXPECT_EQ(nameOf(9110000), "Alone");
        EXPECT_EQ(categoryOf(inLeaf), 9110000);
        const std::string a = std::to_string(attribute);
        EXPECT_EQ(tableOf(filePath(), "IDXIndex"), "SorvikVer2.0\n9/10," + a +
                                                       ",Mine\n9/10/10,0,Below\n9/11," + a + ",Alone\n" +
                                                       std::string(1, '\0'));
    }
}

// The first load of a large index shares one text among the pictures' paths; every change after it
// and a second load must still behave as for pictures filed one by one.
TEST_F(IndexFile, PicturesLoadedAtStartCanBeChangedAndReloaded) {
    const std::string a = folder.touch("p/a.jpg");
    const std::string b = folder.touch("p/b.jpg");
    const std::string c = folder.touch("q/c.jpg");
    const std::string d = folder.touch("q/d.jpg");
    ASSERT_EQ(addIndex(9000000, "one"), 9100000);
    ASSERT_EQ(addIndex(9000000, "two"), 9110000);
    for (const std::string& path : {a, b, c})
        ASSERT_EQ(addImage(path, 9100000), 0);
    ASSERT_EQ(write(), 0);

    IDXUninitialize();
    restart();
    ASSERT_EQ(load(), 0);
    InText removed(a);
    IDXITEM remove{};
    remove.name = removed.ref();
    remove.mask = IDXMaskName;
    EXPECT_EQ(IDXRemoveImage(&remove), 0);
    InText moved(b);
    IDXITEM move{};
    move.name = moved.ref();
    move.index = 9110000;
    move.attribute = 1;
    move.mask = IDXMaskName | IDXMaskIndex | IDXMaskAttribute;
    EXPECT_EQ(IDXChangeImage(&move), 0);
    EXPECT_EQ(addImage(d, 9100000), 0);
    EXPECT_EQ(addImage(c, 9100000), 9); // still filed once
    OutText first;
    EXPECT_EQ(IDXFindFirstHash(static_cast<int>(CIDXString::HashKey(c)), first.ref()), 1);
    EXPECT_EQ(first.str(), c);
    EXPECT_EQ(categoryOf(a), -7);
    EXPECT_EQ(categoryOf(b), 9110000);
    EXPECT_EQ(categoryOf(c), 9100000);
    EXPECT_EQ(categoryOf(d), 9100000);
    // A reload adds what the file lists: the removed picture comes back, the moved one goes back to
    // the file's category with the attribute it has in memory.
    ASSERT_EQ(load(), 0);
    ASSERT_EQ(write(), 0);
    // The order shows the history. Taking out a and moving b to 9/11 left c in 9/10, and d was
    // added behind it. The reload then appended a and brought b back from 9/11, giving c, d, a, b.
    // The line of b has attribute 1 from memory, although the file that was loaded said 0.
    EXPECT_EQ(tableOf(filePath(), "IDXImage"), "SorvikVer2.0\n9/10,0," + c + "\n9/10,0," + d + "\n9/10,0," +
                                                   a + "\n9/10,1," + b + "\n" + std::string(1, '\0'));
}

// Pictures whose files are gone are passed over at load; with many folders they are listed on
// several threads, and every kind of path must still come out as one look-up per path would say.
TEST_F(IndexFile, LoadFilesOnlyPicturesThatExist) {
    std::vector<std::string> paths;
    for (int f = 0; f < 60; ++f) {
        const std::string sub = "f" + std::to_string(f);
        for (int i = 0; i < 3; ++i)
            paths.push_back(folder.touch(sub + "/p" + std::to_string(i) + ".jpg"));
        paths.push_back(folder.path() + "/" + sub + "/gone.jpg");
    }
    paths.push_back(folder.path() + "/absent/p.jpg"); // folder missing
    paths.push_back(folder.path() + "/f1");           // a folder is a file-system object too
    paths.push_back(folder.path() + "/f2/.");         // special names are looked up as they are
    paths.push_back(folder.path() + "/f3/..");
    paths.push_back(folder.path() + "/f4/p0.jpg/x"); // below a file
    std::filesystem::create_symlink(folder.path() + "/nowhere", folder.path() + "/f5/dangling");
    paths.push_back(folder.path() + "/f5/dangling"); // the link itself exists
    std::string table = "SorvikVer2.0\n";
    // 1/1 stands for the preset 1010000, so the pictures can be filed although the file has no
    // category table.
    for (const std::string& path : paths)
        table += "1/1,0," + path + "\n";
    writeBytes(filePath(), plistWith({{"IDXImage", table + std::string(1, '\0')}}));
    InText name(kName);
    ASSERT_EQ(IDXLoadImageFile(name.ref()), 0);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::error_code error;
        // symlink_status does not follow the link, so the dangling one counts as existing. The
        // overload with an error code keeps a path below a file from throwing.
        const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, error));
        EXPECT_EQ(categoryOf(path), exists ? 1010000 : -7);
    }
}

TEST_F(IndexFile, FileEndsWithOneZeroAfterThePropertyList) {
    ASSERT_EQ(write(), 0);
    const std::string bytes = readBytes(filePath());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_NE(bytes[bytes.size() - 2], '\0');
    const size_t close = bytes.rfind("</plist>");
    ASSERT_NE(close, std::string::npos);
    // 8 is the length of "</plist>". The first byte after it that is not white space has to be the
    // last of the file, which leaves room for one zero and no other content.
    EXPECT_EQ(bytes.find_first_not_of(" \t\r\n", close + 8), bytes.size() - 1);
    EXPECT_EQ(tableOf(filePath(), "IDXImage"), std::string("SorvikVer2.0\n") + std::string(1, '\0'));
}

TEST_F(IndexFile, EarlierVersionIsImportedButNotLoaded) {
    const std::string picture = folder.touch("old/p.jpg");
    const std::string old = folder.path() + "/com.velmora.Quillora4.index.plist";
    // The left operand has to be a std::string: adding '\0' to a bare literal would add 0 to a
    // pointer and append nothing.
    writeBytes(old, plistWith({{"IDXIndex", std::string("SorvikVer1.0\n9/10,0,Old one\n") + '\0'},
                               {"IDXImage", "SorvikVer1.0\n9/10,0," + picture + "\n" + '\0'}}));
    InText path(old);
    InText name("com.velmora.Quillora4.index.plist");
    // Loading takes a name inside the set folder and refuses version 1.0 with code 6; importing
    // takes a full path and accepts it.
    EXPECT_EQ(IDXLoadIndexFile(name.ref()), 6);
    EXPECT_EQ(IDXImportIndexFile(path.ref()), 0);
    EXPECT_EQ(IDXImportImageFile(path.ref()), 0);
    EXPECT_EQ(nameOf(9100000), "Old one");
    EXPECT_EQ(categoryOf(picture), 9100000);
    EXPECT_EQ(IDXImportIndexFile(nullptr), 2);
}

TEST_F(IndexFile, StartupImportsTheNewestEarlierFile) {
    const std::string picture = folder.touch("old/p.jpg");
    writeBytes(folder.path() + "/com.velmora.Quillora4.index.plist",
               plistWith({{"IDXIndex", std::string("SorvikVer1.0\n9/10,0,From four\n") + '\0'},
                          {"IDXImage", "SorvikVer1.0\n9/10,0," + picture + "\n" + '\0'}}));
    // The two old files use different categories, 9/10 and 9/11, so the names found afterwards
    // tell which of them was imported.
    writeBytes(folder.path() + "/com.velmora.Quillora3.index.plist",
               plistWith({{"IDXIndex", std::string("SorvikVer1.0\n9/11,0,From three\n") + '\0'}}));
    EXPECT_EQ(qlr::sorvik::loadIndexFiles(folder.path()), 3); // the current file is still missing
    EXPECT_EQ(nameOf(9100000), "From four");
    EXPECT_EQ(nameOf(9110000), "(missing)");
    EXPECT_EQ(categoryOf(picture), 9100000);
    EXPECT_EQ(qlr::sorvik::writeIndexFiles(folder.path()), 0);
    IDXUninitialize();
    restart();
    EXPECT_EQ(qlr::sorvik::loadIndexFiles(folder.path()), 0);
    EXPECT_EQ(categoryOf(picture), 9100000);
}

TEST_F(IndexFile, TablesThatLoadNothing) {
    struct Case {
        const char* label;
        std::string bytes;
        int code;
    };
    // Code 3 covers a missing key, a key of another type and text that does not parse; code 6 is
    // an unknown version. Malformed lines are skipped and the load still gives 0.
    const Case cases[] = {
        {"header only", plistWith({{"IDXIndex", std::string("SorvikVer2.0\n") + '\0'}}), 0},
        {"unknown version", plistWith({{"IDXIndex", std::string("SorvikVer3.0\n9/10,0,x\n") + '\0'}}), 6},
        {"no key", plistWith({{"Other", "x"}}), 3},
        {"key of another type",
         "<?xml version=\"1.0\"?><plist "
         "version=\"1.0\"><dict><key>IDXIndex</key><string>SorvikVer2.0</string>"
         "</dict></plist>",
         3},
        {"not a property list", "garbage", 3},
        {"bad entries",
         plistWith({{"IDXIndex", std::string("SorvikVer2.0\nabc,0,x\n/9,0,y\n9/10\n\n") + '\0'}}), 0},
    };
    // The rounds share one running index, which works because no case may add a category.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeBytes(filePath(), c.bytes);
        InText name(kName);
        EXPECT_EQ(IDXLoadIndexFile(name.ref()), c.code);
        EXPECT_EQ(nameOf(9100000), "(missing)");
    }
    InText missing("absent.plist");
    EXPECT_EQ(IDXLoadIndexFile(missing.ref()), 3);
    // A name with a slash could lead out of the set folder and is refused with code 1, whereas a
    // plain name without a file gives 3.
    InText escape("../x");
    EXPECT_EQ(IDXLoadIndexFile(escape.ref()), 1);
}

TEST_F(IndexFile, WritingKeepsOtherKeysAndDropsWhatCannotBeUsed) {
    const std::string kept = folder.touch("p/kept.jpg");
    writeBytes(filePath(),
               plistWith({{"Other", "stays"},
                          {"IDXImage", "SorvikVer2.0\n1/1,0," + kept + "\n1/1,0," + folder.path() +
                                           "/p/gone.jpg\n1/9,0," + kept + "\n" + '\0'}}));
    InText name(kName);
    EXPECT_EQ(IDXLoadIndexFile(name.ref()), 3); // no category table yet
    ASSERT_EQ(IDXLoadImageFile(name.ref()), 0);
    EXPECT_EQ(categoryOf(kept), 1090000); // listed twice: moved to the later category
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(tableOf(filePath(), "IDXImage"), "SorvikVer2.0\n1/9,0," + kept + "\n" + std::string(1, '\0'));
    EXPECT_EQ(tableOf(filePath(), "IDXIndex"), std::string("SorvikVer2.0\n") + std::string(1, '\0'));
    EXPECT_NE(readBytes(filePath()).find("<string>stays</string>"), std::string::npos);
}

TEST_F(IndexFile, DamagedFileIsKeptAsideAndRewritten) {
    writeBytes(filePath(), "<plist><dict><key>IDX");
    ASSERT_EQ(addIndex(9000000, "mine"), 9100000);
    InText name(kName);
    // Code 3 reports the unreadable file, yet the category table is written all the same: the next
    // call writes the pictures, and "mine" is still found in the file.
    EXPECT_EQ(IDXWriteIndexFile(name.ref()), 3);
    EXPECT_EQ(IDXWriteImageFile(name.ref()), 0);
    EXPECT_EQ(tableOf(filePath(), "IDXIndex"),
              std::string("SorvikVer2.0\n9/10,0,mine\n") + std::string(1, '\0'));

    std::vector<std::string> backups;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with(std::string(kName) + ".damaged-"))
            backups.push_back(entry.path().string());
    // One backup for two writes: the second write found a whole file and had nothing to set aside.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(readBytes(backups[0]), "<plist><dict><key>IDX");
}

TEST_F(IndexFile, WriteRefusals) {
    EXPECT_EQ(IDXWriteIndexFile(nullptr), 2);
    InText slash("a/b");
    EXPECT_EQ(IDXWriteIndexFile(slash.ref()), 1);
    InText noFolder("x.plist");
    InText missingFolder(folder.path() + "/absent/");
    ASSERT_EQ(IDXSetFilePath(missingFolder.ref()), 0);
    EXPECT_EQ(IDXWriteImageFile(noFolder.ref()), 1);
}

// Two processes writing the two tables at once: each replaces its own key and keeps the other's.
TEST_F(IndexFile, ConcurrentWritersKeepEachOthersTables) {
    ASSERT_EQ(addIndex(9000000, "shared"), 9100000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(addImage("/pictures/p" + std::to_string(i), 9100000), 0);
    pid_t children[2];
    for (int which = 0; which < 2; ++which) {
        // Each child gets its own copy of the index in memory, so the two start from the same
        // content and meet in the file alone.
        children[which] = ::fork();
        ASSERT_GE(children[which], 0);
        // The child leaves through _exit; if it returned from here it would carry on with the
        // remaining tests beside the parent.
        if (children[which] == 0) {
            InText name(kName);
            for (int n = 0; n < 40; ++n)
                if ((which ? IDXWriteImageFile(name.ref()) : IDXWriteIndexFile(name.ref())) != 0)
                    ::_exit(1);
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(tableOf(filePath(), "IDXIndex"),
              std::string("SorvikVer2.0\n9/10,0,shared\n") + std::string(1, '\0'));
    const std::string images = tableOf(filePath(), "IDXImage");
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2001);
}

// A writer killed in the middle of writing leaves the old file or the new one, whole.
TEST_F(IndexFile, WriterKilledMidWriteLeavesAWholeFile) {
    // Two sizes let the line count tell the versions apart: a cut or mixed table would be expected
    // to give a number other than 20000 or 30000.
    const size_t sizes[] = {20000, 30000};
    // The round number shifts the moment of the kill. The wait is 1000 + round * 7919 % 60000
    // microseconds: 1000 in round 0, 8919 in round 1, and 4352 in round 8, where 63352 wraps to
    // 3352.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child only writes: the index is built once per size, then written over and over.
            ::close(ready[0]);
            InText path(folder.path());
            // Has no end condition: the child runs until the parent kills it, or leaves with 1 if
            // it cannot send its signal byte.
            for (unsigned n = 0;; ++n) {
                IDXInitialize();
                IDXSetFilePath(path.ref());
                for (size_t i = 0; i < sizes[n % 2]; ++i)
                    addImage("/pictures/folder" + std::to_string(i % 100) + "/picture" + std::to_string(i),
                             1010000);
                InText name(kName);
                for (int again = 0; again < 3; ++again)
                    IDXWriteImageFile(name.ref());
                // The byte is sent once, after the first three writes, so the parent does not kill
                // the child before a first whole file can exist.
                if (n == 0 && ::write(ready[1], "x", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(ready[1]);
        char byte;
        // The parent has closed its own writing end, so a child that dies early makes read return
        // 0 and the test fails instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(1000 + round * 7919 % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string table = tableOf(filePath(), "IDXImage");
        ASSERT_TRUE(table.starts_with("SorvikVer2.0\n")) << table.substr(0, 40);
        ASSERT_EQ(table.back(), '\0');
        // The header line is taken off, which leaves one line per picture.
        const size_t lines = static_cast<size_t>(std::count(table.begin(), table.end(), '\n')) - 1;
        EXPECT_TRUE(lines == sizes[0] || lines == sizes[1]) << lines;
    }
    // The next write clears what a killed writer left behind.
    InText name(kName);
    ASSERT_EQ(IDXWriteImageFile(name.ref()), 0);
    EXPECT_FALSE(hasTemporaryFile(folder.path()));
}

} // namespace

namespace {

TEST(IndexFilePlace, PreferencesFolderAndName) {
    struct Case {
        const char* config; // nullptr: unset
        const char* home;
        const char* folder;
    };
    // An absolute XDG_CONFIG_HOME wins; if it is unset, empty or relative, HOME with "/.config/"
    // added is used. With neither, the result is empty.
    const Case cases[] = {
        {"/x/config", "/home/u", "/x/config/"},
        {nullptr, "/home/u", "/home/u/.config/"},
        {"", "/home/u", "/home/u/.config/"},
        {"relative", "/home/u", "/home/u/.config/"}, // relative values are ignored
        {nullptr, nullptr, ""},
    };
    // The loop changes the environment of the whole test process, so both variables are put back
    // after it. The values are copied because setenv can invalidate what getenv returned, and the
    // flags keep unset apart from set but empty.
    const std::string savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const bool hadConfig = std::getenv("XDG_CONFIG_HOME") != nullptr;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const bool hadHome = std::getenv("HOME") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        c.config ? ::setenv("XDG_CONFIG_HOME", c.config, 1) : ::unsetenv("XDG_CONFIG_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(qlr::sorvik::indexFileFolder(), c.folder);
    }
    hadConfig ? ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    hadHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");

    EXPECT_EQ(qlr::sorvik::indexFileName(), "com.velmora.Quillor.index.plist");
    const std::vector<std::string> earlier = qlr::sorvik::transferIndexFileLists();
    EXPECT_EQ(earlier.size(), 6u);
    for (const std::string& name : earlier)
        EXPECT_TRUE(name.ends_with(".index.plist")) << name;
}

} // namespace
