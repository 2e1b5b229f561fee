/*
 * Exercises the index in memory, without an index file: adding, changing, removing and searching
 * categories, pictures and folders, with the result codes of refusals. A call is described by an
 * IDXITEM, whose mask says which fields are given and whose operation says whether data is
 * returned and conditions apply. Searches go through a handle: the first call already delivers a
 * result, further calls advance, and the handle is closed at the end. Each test starts from a
 * newly initialised index, and two of them run changes and searches on several threads.
 */
#include "Sorvik.h"

#include "SorvikTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using qlr::test::addImage;
using qlr::test::addIndex;
using qlr::test::categoryOf;
using qlr::test::InText;
using qlr::test::OutText;

namespace {

class IndexInterface : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(IDXInitialize(), 0); }
    void TearDown() override { IDXUninitialize(); }

    struct Category {
        IDXCategoryID index;
        std::string name;
        bool operator==(const Category&) const = default;
    };

    // Collects a whole search. The first call already fills item and name, so the loop stores a
    // result before it asks for the next; a non-zero code ends it, and the handle is closed even
    // when nothing was found.
    std::vector<Category> categories(uint8_t operation, IDXCategoryID start = -1) {
        OutText name;
        IDXITEM item{};
        item.operation = operation;
        item.name = name.ref();
        item.index = start;
        item.mask = IDXMaskName | IDXMaskIndex;
        int code = -1;
        std::vector<Category> found;
        SearchHandle* handle = IDXFindFirstIndex(&item, &code);
        for (int more = code; more == 0; more = IDXFindNextIndex(handle, &item)) {
            found.push_back({item.index, name.str()});
            item.name = name.ref();
        }
        IDXCloseFind(handle);
        return found;
    }

    // Without a folder the path bit is left out of the mask, so the empty text in the path field
    // does not count as a condition. firstCode lets a caller see why a list is empty.
    std::vector<std::string> images(const char* folder, IDXCategoryID index, int* firstCode = nullptr) {
        OutText name;
        InText path(folder ? folder : "");
        IDXITEM item{};
        item.operation = IDXOperationReturnData | IDXOperationConditions;
        item.name = name.ref();
        item.path = path.ref();
        item.index = index;
        item.mask = IDXMaskName | IDXMaskIndex | (folder ? IDXMaskPath : 0);
        int code = -1;
        std::vector<std::string> found;
        SearchHandle* handle = IDXFindFirstImage(&item, &code);
        if (firstCode)
            *firstCode = code;
        for (int more = code; more == 0; more = IDXFindNextImage(handle, &item)) {
            found.push_back(name.str());
            item.name = name.ref();
        }
        IDXCloseFind(handle);
        return found;
    }
};

TEST_F(IndexInterface, PresetsComeInTreeOrder) {
    const std::vector<Category> expected = {
        {1000000, "idx1000000"}, {1010000, "idx1010000"}, {1090000, "idx1090000"}, {2000000, "idx2000000"},
        {2010000, "idx2010000"}, {2020000, "idx2020000"}, {2030000, "idx2030000"}, {2040000, "idx2040000"},
        {2090000, "idx2090000"}, {9000000, "idx9000000"}, {9100000, "first"},      {9110000, "second"}};
    ASSERT_EQ(addIndex(9000000, "first"), 9100000);
    ASSERT_EQ(addIndex(9000000, "second"), 9110000);
    EXPECT_EQ(categories(IDXOperationReturnData), expected);

    // With the conditions flag the start category is itself part of the result. Starting at -1
    // therefore adds the root, named ".", to the 12 entries above, which makes 13.
    const std::vector<Category> fromRoot = categories(IDXOperationReturnData | IDXOperationConditions, -1);
    ASSERT_FALSE(fromRoot.empty());
    EXPECT_EQ(fromRoot.front(), (Category{-1, "."}));
    EXPECT_EQ(fromRoot.size(), expected.size() + 1);

    EXPECT_EQ(
        categories(IDXOperationReturnData | IDXOperationConditions, 1000000),
        (std::vector<Category>{{1000000, "idx1000000"}, {1010000, "idx1010000"}, {1090000, "idx1090000"}}));
}

TEST_F(IndexInterface, AddIndexNumbersChildrenFromTenToTwentyNine) {
    // Children of one parent are numbered 10 to 29, so the last is 9000000 + 29 * 10000 = 9290000.
    // The twenty-first finds no number left and gets code 11, which addIndex returns negated.
    EXPECT_EQ(addIndex(9000000, "c10"), 9100000);
    for (int n = 11; n <= 29; ++n)
        ASSERT_EQ(addIndex(9000000, "c" + std::to_string(n)), 9000000 + n * 10000);
    EXPECT_EQ(addIndex(9000000, "one more"), -11);
    {
        // The parent is full by now, yet the answer is 10 and not 11: an existing name is reported
        // ahead of the lack of room.
        InText existing("c12");
        IDXITEM item{};
        item.operation = IDXOperationReturnData;
        item.name = existing.ref();
        item.index = 9000000;
        item.mask = IDXMaskName | IDXMaskIndex;
        EXPECT_EQ(IDXAddIndex(&item), 10);
        EXPECT_EQ(item.index, 9120000); // the existing one is reported
    }
    EXPECT_EQ(addIndex(9100000, "deeper"), 9101000);
    EXPECT_EQ(addIndex(9101000, "deepest"), 9101010);
    // 9101010 already uses the last two digits, so no level fits below it.
    EXPECT_EQ(addIndex(9101010, "too deep"), -2);
    EXPECT_EQ(addIndex(9990000, "no parent"), -8);
    EXPECT_EQ(addIndex(-1, "top"), 10000000);
    EXPECT_EQ(addIndex(-1, "second top"), 11000000);

    InText name("duplicate");
    IDXITEM item{};
    item.name = name.ref();
    item.index = 9000000;
    item.mask = IDXMaskName | IDXMaskIndex;
    EXPECT_EQ(IDXAddIndex(&item), 11);
    // The operation does not ask for data back, so item.index stays 9100000 after the first call,
    // and the second meets the name that was just added there.
    item.index = 9100000;
    EXPECT_EQ(IDXAddIndex(&item), 0);
    EXPECT_EQ(IDXAddIndex(&item), 10);
}

TEST_F(IndexInterface, RemoveIndexRefusals) {
    struct Case {
        IDXCategoryID index;
        uint32_t extraMask;
        uint8_t state;
        int code;
    };
    // The order matters: the fifth case removes 1010000, so the sixth, which is the same call,
    // finds no such category.
    const Case cases[] = {
        {1000000, 0, 0, 13},           // has the two preset children
        {1010000, 0, 0, 14},           // preset leaf, protected
        {999999, 0, 0, 2},             // not an identifier
        {9500000, 0, 0, 8},            // no such category
        {1010000, IDXMaskState, 1, 0}, // override
        {1010000, IDXMaskState, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        IDXITEM item{};
        item.index = c.index;
        item.mask = IDXMaskIndex | c.extraMask;
        item.state = c.state;
        EXPECT_EQ(IDXRemoveIndex(&item), c.code);
    }
    IDXITEM noMask{};
    noMask.index = 9000000;
    EXPECT_EQ(IDXRemoveIndex(&noMask), 2);
}

TEST_F(IndexInterface, ImageRefusalsAndCodes) {
    struct Case {
        const char* path;
        IDXCategoryID index;
        int code;
    };
    // The order matters here too. The refused calls for "/p/a.jpg" leave nothing behind, so the
    // eighth case can file it, and the ninth is then refused with 9. The byte 0xff cannot occur in
    // UTF-8 and has a code of its own, 12.
    const Case cases[] = {
        {"/p/a.jpg", -1, 2},      // the root is not a category to file under
        {"/p/a.jpg", 9500000, 8}, // no such category
        {"/p/a.jpg", 123, 2},     // not an identifier
        {"a.jpg", 1000000, 2},    // no "/"
        {"/p/line\nfeed.jpg", 1000000, 2},
        {"/p/line\rreturn.jpg", 1000000, 2},
        {"/p/bad\xff.jpg", 1000000, 12},
        {"/p/a.jpg", 1010000, 0},
        {"/p/a.jpg", 1090000, 9}, // filed already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(addImage(c.path, c.index), c.code);
    }
    EXPECT_EQ(categoryOf("/p/a.jpg"), 1010000);
    EXPECT_EQ(categoryOf("/p/line\nfeed.jpg"), -7);
    IDXITEM empty{};
    EXPECT_EQ(IDXAddImage(&empty), 2);
    EXPECT_EQ(IDXAddImage(nullptr), 2);
}

TEST_F(IndexInterface, ChangeImage) {
    // One item serves the whole test, so a field or mask bit stays in force until it is changed.
    // The same call files, moves or unfiles, depending on index and on whether the picture is
    // filed already.
    InText path("/p/new.jpg");
    IDXITEM item{};
    item.name = path.ref();
    item.mask = IDXMaskName | IDXMaskIndex;

    item.index = -1;
    EXPECT_EQ(IDXChangeImage(&item), 7); // unfiling a picture that is not filed
    item.index = 1090000;
    EXPECT_EQ(IDXChangeImage(&item), 0); // files it
    EXPECT_EQ(categoryOf("/p/new.jpg"), 1090000);
    item.index = 1010000;
    EXPECT_EQ(IDXChangeImage(&item), 0);
    EXPECT_EQ(categoryOf("/p/new.jpg"), 1010000);

    item.mask = IDXMaskName | IDXMaskAttribute;
    item.attribute = IDXAttributeLocked | IDXAttributeProtected;
    item.index = -1; // not given, so not read
    EXPECT_EQ(IDXChangeImage(&item), 0);
    EXPECT_EQ(categoryOf("/p/new.jpg"), 1010000);

    // Locked stops a move to another category and protected stops unfiling. State 2 with its mask
    // bit overrides the protection.
    item.mask = IDXMaskName | IDXMaskIndex;
    item.index = 2010000;
    EXPECT_EQ(IDXChangeImage(&item), 14); // locked
    item.index = -1;
    EXPECT_EQ(IDXChangeImage(&item), 14); // protected
    item.mask |= IDXMaskState;
    item.state = 2;
    EXPECT_EQ(IDXChangeImage(&item), 0);
    EXPECT_EQ(categoryOf("/p/new.jpg"), -7);
}

TEST_F(IndexInterface, CategoryNamesAndAttributes) {
    const IDXCategoryID mine = addIndex(9000000, "Holiday, 2026");
    ASSERT_EQ(mine, 9100000);
    OutText name;
    IDXITEM item{};
    item.name = name.ref();
    item.index = mine;
    item.mask = IDXMaskName | IDXMaskIndex | IDXMaskAttribute;
    ASSERT_EQ(IDXSearchIndex(&item), 0);
    EXPECT_EQ(name.str(), "Holiday, 2026");
    EXPECT_EQ(item.attribute, 0);

    // A category takes one line in the stored table, which a line feed would break in two.
    InText renamed("line\nbreak");
    item.name = renamed.ref();
    item.mask = IDXMaskName | IDXMaskIndex;
    EXPECT_EQ(IDXChangeIndex(&item), 2);

    InText presetName("Photos");
    item.name = presetName.ref();
    item.index = 1000000;
    EXPECT_EQ(IDXChangeIndex(&item), 14); // name protected

    // IDXChangeIndex refuses to rename this preset, while IDXSetPresetIndexName does it. The last
    // argument is the number of entries: with 1 the bad second name is not reached, with 2 it
    // makes the call fail.
    IDXStringRef* names[] = {presetName.ref(), renamed.ref()};
    const IDXCategoryID ids[] = {1000000, 1010000};
    EXPECT_EQ(IDXSetPresetIndexName(names, ids, 1), 0);
    EXPECT_EQ(IDXSetPresetIndexName(names, ids, 2), 2); // the second name holds a line feed
    item.name = name.ref();
    item.mask = IDXMaskName | IDXMaskIndex;
    ASSERT_EQ(IDXSearchIndex(&item), 0);
    EXPECT_EQ(name.str(), "Photos");

    item.index = -1;
    item.name = name.ref();
    item.mask = IDXMaskName | IDXMaskIndex | IDXMaskAttribute;
    ASSERT_EQ(IDXSearchIndex(&item), 0);
    EXPECT_EQ(name.str(), ".");
    EXPECT_EQ(item.attribute, 7);
}

TEST_F(IndexInterface, FindImagesByFolderAndCategory) {
    ASSERT_EQ(addImage("/p/P", 1090000), 0);
    ASSERT_EQ(addImage("/p/Q", 1010000), 0);
    ASSERT_EQ(addImage("/p/R", 1090000), 0);
    ASSERT_EQ(addImage("/p/sub/S", 2010000), 0);
    ASSERT_EQ(addImage("/q/T", 1010000), 0);
    ASSERT_EQ(IDXAddIndex(nullptr), 2);

    struct Case {
        const char* folder;
        IDXCategoryID index;
        std::vector<std::string> paths;
        int code;
    };
    // Results follow the category tree first and the order of filing second: Q was filed after P
    // but stands first, because 1010000 precedes 1090000. A category includes those below it, a
    // folder its subfolders, and a trailing slash makes no difference.
    const Case cases[] = {
        {"/p", -1, {"/p/Q", "/p/P", "/p/R", "/p/sub/S"}, 0},
        {"/p", 1000000, {"/p/Q", "/p/P", "/p/R"}, 0},
        {"/p/", 2000000, {"/p/sub/S"}, 0},
        {nullptr, 1010000, {"/p/Q", "/q/T"}, 0},
        {"/empty", -1, {}, 7},
        {"/q", 2000000, {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder ? c.folder : "(none)") + " " + std::to_string(c.index));
        int code = -1;
        EXPECT_EQ(images(c.folder, c.index, &code), c.paths);
        EXPECT_EQ(code, c.code);
    }

    int code = -1;
    IDXITEM all{};
    all.operation = IDXOperationReturnData;
    SearchHandle* every = IDXFindFirstImage(&all, &code); // no conditions: every picture
    EXPECT_EQ(code, 0);
    int count = 1;
    while (IDXFindNextImage(every, &all) == 0)
        ++count;
    EXPECT_EQ(count, 5);
    IDXCloseFind(every);
    EXPECT_EQ(IDXFindNextImage(nullptr, &all), 7);
    EXPECT_EQ(IDXFindNextIndex(nullptr, &all), 7);
    EXPECT_EQ(IDXFindNextPath(nullptr, &all), 8);
}

TEST_F(IndexInterface, FindFolders) {
    ASSERT_EQ(addImage("/Volumes/Backup/a", 1010000), 0);
    ASSERT_EQ(addImage("/Users/x/b", 1010000), 0);
    auto folders = [](const char* start) {
        // The path field carries the start in and each folder out.
        char* path = start ? strdup(start) : nullptr;
        IDXITEM item{};
        item.operation = IDXOperationReturnData | (start ? IDXOperationConditions : 0);
        item.path = &path;
        item.mask = IDXMaskPath;
        int code = -1;
        std::vector<std::string> found;
        // Texts returned in the path field belong to the caller, who frees them. The first call
        // can replace the pointer, so given keeps the start text for freeing; if nothing is found,
        // path is not read again.
        char* given = path;
        SearchHandle* handle = IDXFindFirstPath(&item, &code);
        free(given);
        for (int more = code; more == 0; more = IDXFindNextPath(handle, &item)) {
            found.push_back(path);
            free(path);
            path = nullptr;
        }
        IDXCloseFind(handle);
        return found;
    };
    // The folders come from the paths of filed pictures, in order of filing, with a parent listed
    // once and before its children.
    EXPECT_EQ(folders(nullptr),
              (std::vector<std::string>{"/", "/Volumes", "/Volumes/Backup", "/Users", "/Users/x"}));
    // A search from "/" lists /Volumes but not the folder below it, unlike the search without a
    // start.
    EXPECT_EQ(folders("/"), (std::vector<std::string>{"/", "/Volumes", "/Users", "/Users/x"}));
    EXPECT_EQ(folders("/Users/"), (std::vector<std::string>{"/Users", "/Users/x"}));
    EXPECT_TRUE(folders("/nowhere").empty());
}

TEST_F(IndexInterface, FindFirstHash) {
    ASSERT_EQ(addImage("/p/a", 1010000), 0);
    OutText path;
    struct Case {
        int bucket;
        int result;
    };
    // Buckets run from 0 to 1986. Result 1 means that the number is in range, not that the bucket
    // holds a picture: the single picture cannot be in both 0 and 1986, yet both give 1.
    for (const Case c : {Case{-1, 0}, Case{1987, 0}, Case{0, 1}, Case{1986, 1}}) {
        SCOPED_TRACE(c.bucket);
        EXPECT_EQ(IDXFindFirstHash(c.bucket, path.ref()), c.result);
    }
    std::string found;
    for (int bucket = 0; bucket < 1987 && found.empty(); ++bucket) {
        ASSERT_EQ(IDXFindFirstHash(bucket, path.ref()), 1);
        found = path.str();
    }
    EXPECT_EQ(found, "/p/a");
}

TEST_F(IndexInterface, SearchHandleSurvivesChangesFromOtherThreads) {
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(addImage("/p/" + std::to_string(i), 1010000), 0);

    OutText name;
    IDXITEM item{};
    item.operation = IDXOperationReturnData | IDXOperationConditions;
    item.name = name.ref();
    item.index = 1010000;
    item.mask = IDXMaskName | IDXMaskIndex;
    int code = -1;
    SearchHandle* handle = IDXFindFirstImage(&item, &code);
    ASSERT_EQ(code, 0);

    // Removes the pictures being listed and files new ones while the search goes on. kCount is
    // constexpr, so the lambda can read it without a capture.
    std::thread remover([] {
        for (int i = 0; i < kCount; ++i) {
            InText path("/p/" + std::to_string(i));
            IDXITEM gone{};
            gone.name = path.ref();
            gone.mask = IDXMaskName;
            IDXRemoveImage(&gone);
            addImage("/r/" + std::to_string(i), 1090000);
        }
    });
    // "/p/0" came with the first call, so the next is "/p/1". Reaching 2000 shows that the handle
    // keeps the result as it stood at the first call.
    int seen = 1;
    for (item.name = name.ref(); IDXFindNextImage(handle, &item) == 0; item.name = name.ref()) {
        EXPECT_EQ(name.str(), "/p/" + std::to_string(seen));
        ++seen;
    }
    remover.join();
    IDXCloseFind(handle);
    EXPECT_EQ(seen, kCount);
    EXPECT_EQ(categoryOf("/p/0"), -7);
}

TEST_F(IndexInterface, ThreadsFileMoveAndSearchTogether) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while threads run. The path
    // prefixes /t0 to /t3 differ, so the threads share the index but not the pictures.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string path = "/t" + std::to_string(t) + "/" + std::to_string(i);
                InText name(path);
                IDXITEM item{};
                item.name = name.ref();
                item.index = i % 2 ? 1010000 : 2010000;
                item.mask = IDXMaskName | IDXMaskIndex;
                IDXChangeImage(&item); // files it
                item.index = 1090000;
                IDXChangeImage(&item); // moves it
                categoryOf(path);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads with 500 pictures each leave 2000 in 1090000, whichever category they were first
    // filed under.
    EXPECT_EQ(images(nullptr, 1090000).size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(images("/t2", -1).size(), static_cast<size_t>(kEach));
}

TEST_F(IndexInterface, NotInitialised) {
    IDXUninitialize();
    IDXITEM item{};
    item.mask = IDXMaskIndex;
    item.index = 1000000;
    EXPECT_EQ(IDXSearchIndex(&item), 1);
    int code = -1;
    EXPECT_EQ(IDXFindFirstIndex(&item, &code), nullptr);
    EXPECT_EQ(code, 1);
    // Started again so that TearDown has an index to close.
    ASSERT_EQ(IDXInitialize(), 0);
}

} // namespace
