/*
 * Exercises an index that files each picture under two trees at once, one of categories and one of
 * folders. The fixture seeds the category tree; folder cells appear as pictures are added. Most
 * tests add, move or remove pictures and then compare a folder's picture list with its skip list,
 * which must stay in step. Others check queries, the walk over cells, the tree order that sorts
 * the lists, and the codes returned for refused calls.
 */
#include "CIndexData.h"

#include "SearchHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class IndexData : public ::testing::Test {
protected:
    void SetUp() override {
        // The trees must be set up before cells are added. Parents are listed ahead of their
        // children, and the tests rely on the tree order 1, 1/1, 1/9, 2, 2/1.
        data.Initialize();
        for (const char* key : {"1", "2", "9", "1/1", "1/9", "2/1"})
            ASSERT_EQ(data.AddCell(CIndexData::kCategoryTree, key, "preset", 7), 0);
    }

    // Follows the links with index 1, which chain the pictures of one folder; index 0 belongs to
    // the category tree. The folder must already have a cell, as the search result is used
    // directly.
    std::vector<std::string> folderList(const std::string& folder) {
        std::vector<std::string> paths;
        for (const CIDXNode* n = data.SearchCell(CIndexData::kFolderTree, folder)->firstNode; n;
             n = n->next[1])
            paths.push_back(std::string(n->info.path.View()));
        return paths;
    }

    // The skip list has one entry per run of pictures with the same category, pointing to the
    // first picture of the run.
    std::vector<std::string> skipList(const std::string& folder) {
        std::vector<std::string> firsts;
        const CIDXCell* cell = data.SearchCell(CIndexData::kFolderTree, folder);
        const CIDXSkipNode* last = nullptr;
        for (const CIDXSkipNode* s = cell->skipList; s; s = s->next) {
            firsts.push_back(std::string(s->node->info.path.View()));
            last = s;
        }
        // For an empty list last is still null, so the tail must have been reset too.
        EXPECT_EQ(cell->skipTail, last);
        return firsts;
    }

    std::vector<std::string> query(const std::string& category, const std::string& folder) {
        SearchHandle handle;
        std::vector<std::string> paths;
        // An empty folder text becomes "no folder given", which is a different query from the
        // folder "/".
        std::optional<std::string_view> folderKey;
        if (!folder.empty())
            folderKey = folder;
        // The handle carries the state of the query from one call to the next, so both calls must
        // get the same one.
        for (CIDXNode* n = data.GetFirstNode(handle, category, folderKey, 1); n;
             n = data.GetNextNode(handle, 1))
            paths.push_back(std::string(n->info.path.View()));
        return paths;
    }

    CIndexData data;
};

TEST_F(IndexData, FolderListIsInTreeOrderOfCategories) {
    ASSERT_EQ(data.AddNode("/p/P", "1/9", "/p", 0), 0);
    ASSERT_EQ(data.AddNode("/p/Q", "1/1", "/p", 0), 0);
    // R shares category 1/9 with P and is filed after it. The run keeps P as its first picture, so
    // the skip list gets no new entry.
    ASSERT_EQ(data.AddNode("/p/R", "1/9", "/p", 0), 0);
    EXPECT_EQ(folderList("/p"), (std::vector<std::string>{"/p/Q", "/p/P", "/p/R"}));
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/Q", "/p/P"}));

    ASSERT_EQ(data.AddNode("/p/S", "1", "/p", 0), 0);   // a parent comes before its children
    ASSERT_EQ(data.AddNode("/p/T", "2/1", "/p", 0), 0); // a later top-level category goes last
    EXPECT_EQ(folderList("/p"), (std::vector<std::string>{"/p/S", "/p/Q", "/p/P", "/p/R", "/p/T"}));
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/S", "/p/Q", "/p/P", "/p/T"}));
}

TEST_F(IndexData, RemovingPicturesKeepsSkipListInStep) {
    ASSERT_EQ(data.AddNode("/p/P", "1/9", "/p", 0), 0);
    ASSERT_EQ(data.AddNode("/p/Q", "1/1", "/p", 0), 0);
    ASSERT_EQ(data.AddNode("/p/R", "1/9", "/p", 0), 0);

    ASSERT_EQ(data.RemoveNode("/p/P", 0), 0); // first of a group that goes on: the skip node moves
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/Q", "/p/R"}));
    ASSERT_EQ(data.RemoveNode("/p/Q", 0), 0); // only picture of its group: the skip node goes
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/R"}));
    EXPECT_EQ(folderList("/p"), (std::vector<std::string>{"/p/R"}));
    // The picture is already gone; 3 means that no such picture exists.
    EXPECT_EQ(data.RemoveNode("/p/Q", 0), 3);

    ASSERT_EQ(data.AddNode("/p/S", "2/1", "/p", 0), 0); // a new last group
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/R", "/p/S"}));
    ASSERT_EQ(data.RemoveNode("/p/S", 0), 0); // the last group goes
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/R"}));
    ASSERT_EQ(data.AddNode("/p/T", "2", "/p", 0), 0);
    ASSERT_EQ(data.AddNode("/p/U", "1/1", "/p", 0), 0); // a new first group
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/U", "/p/R", "/p/T"}));
    // Empties the list from the middle, then the end, then the front, so each kind of unlinking is
    // covered.
    ASSERT_EQ(data.RemoveNode("/p/R", 0), 0);
    ASSERT_EQ(data.RemoveNode("/p/T", 0), 0);
    ASSERT_EQ(data.RemoveNode("/p/U", 0), 0);
    EXPECT_TRUE(skipList("/p").empty());
    // Adding to a list that has become empty shows that no stale first or last entry was left
    // behind.
    ASSERT_EQ(data.AddNode("/p/V", "1", "/p", 0), 0);
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/V"}));
}

TEST_F(IndexData, MovingAPictureRejoinsItsFolderInOrder) {
    ASSERT_EQ(data.AddNode("/p/P", "1/9", "/p", 0), 0);
    ASSERT_EQ(data.AddNode("/p/Q", "1/1", "/p", 1), 0);
    // The picture was filed with lock value 1. Flag 0 is refused with 17, while flag 2 gets past
    // the lock.
    EXPECT_EQ(data.MoveNode(0, "/p/Q", "1/9", 0), 17); // locked
    EXPECT_EQ(data.MoveNode(0, "/p/Q", "1/9", 2), 0);
    EXPECT_EQ(folderList("/p"), (std::vector<std::string>{"/p/P", "/p/Q"}));
    // Q now follows P in the same category, so its own skip entry is gone and the run of P covers
    // both.
    EXPECT_EQ(skipList("/p"), (std::vector<std::string>{"/p/P"}));
    // The refusals differ by cause: 8 for the root as a target, 5 for an unknown category and 3
    // for an unknown picture.
    EXPECT_EQ(data.MoveNode(0, "/p/Q", ".", 3), 8);
    EXPECT_EQ(data.MoveNode(0, "/p/Q", "7", 3), 5);
    EXPECT_EQ(data.MoveNode(0, "/p/X", "1", 3), 3);
}

TEST_F(IndexData, FilingRefusals) {
    struct Case {
        const char* path;
        const char* category;
        const char* folder;
        int code;
    };
    // The cases share one index and their order matters: the fifth files /p/A, and only because of
    // that does the sixth get 2.
    const Case cases[] = {
        {"/p/A", ".", "/p", 8},                                                     // the root
        {"/p/A", "5", "/p", 5},                                                     // no such category
        {"/p/A", "1", "/p/", 8},                                                    // "/" at the end
        {"/p//A", "1", "/p/", 8}, {"/p/A", "1", "/p", 0}, {"/p/A", "1/1", "/p", 2}, // filed already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + c.category + " " + c.folder);
        EXPECT_EQ(data.AddNode(c.path, c.category, c.folder, 0), c.code);
    }
}

TEST_F(IndexData, FolderTreeHasOneCellPerPrefix) {
    ASSERT_EQ(data.AddNode("/Users/x/Pictures/a.jpg", "1", "/Users/x/Pictures", 0), 0);
    ASSERT_EQ(data.AddNode("/top.jpg", "1", "", 0), 0);
    const CIDXCell* pictures = data.SearchCell(1, "/Users/x/Pictures");
    ASSERT_NE(pictures, nullptr);
    // Filing one picture created the cells for all leading parts of its folder. The chain upwards
    // is /Users/x, /Users, a cell with an empty key, and then the root.
    EXPECT_EQ(pictures->parent->info.key.View(), "/Users/x");
    EXPECT_EQ(pictures->parent->parent->info.key.View(), "/Users");
    EXPECT_TRUE(pictures->parent->parent->parent->info.key.Empty());
    EXPECT_EQ(pictures->parent->parent->parent->parent, data.root[1]);
    // A picture in "/" itself belongs to the folder root.
    EXPECT_EQ(data.SearchNode("/top.jpg")->owner[1], data.root[1]);
}

TEST_F(IndexData, CategoryRemovalChecksEveryPictureFirst) {
    ASSERT_EQ(data.AddCell(0, "9/10", "mine", 0), 0);
    ASSERT_EQ(data.AddNode("/p/A", "9/10", "/p", 0), 0);
    ASSERT_EQ(data.AddNode("/p/B", "9/10", "/p", 2), 0); // protected
    ASSERT_EQ(data.AddNode("/p/C", "9/10", "/p", 0), 0);

    // B is protected and sits between A and C. Removing pictures while still checking them would
    // already have lost A by the time B caused the refusal.
    EXPECT_EQ(data.RemoveCell(0, "9/10", 0), 18);
    EXPECT_NE(data.SearchNode("/p/A"), nullptr); // nothing was removed
    EXPECT_NE(data.SearchNode("/p/C"), nullptr);
    EXPECT_EQ(data.RemoveCell(0, "9", 3), 6);
    EXPECT_EQ(data.RemoveCell(0, ".", 3), 8);
    EXPECT_EQ(data.RemoveCell(0, "9/11", 3), 5);

    // Flag 1 overrides the protection value 2 of B, and the category goes together with its
    // pictures.
    EXPECT_EQ(data.RemoveCell(0, "9/10", 1), 0);
    EXPECT_EQ(data.SearchNode("/p/B"), nullptr);
    EXPECT_EQ(data.SearchCell(0, "9/10"), nullptr);
    // The pictures must also have left the folder's list, since each one is linked into both
    // trees.
    EXPECT_TRUE(folderList("/p").empty());
}

TEST_F(IndexData, CategoryKeysMustNameIdentifiers) {
    struct Case {
        const char* key;
        int code;
    };
    // The order matters here too: 9/10 must exist before 9/10/12 can go under it, and its second
    // appearance gets 4 as a duplicate. The empty key also gives 4, whereas malformed keys give 8,
    // among them a leading zero and a fifth level.
    const Case cases[] = {{"9/10", 0}, {"9/10/12", 0}, {"9/10", 4}, {"/9", 8}, {"9//1", 8},
                          {"9/", 8},   {"abc", 8},     {"09/1", 8}, {"", 4},   {"1/2/3/4/5", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(data.AddCell(0, c.key, "n", 0), c.code);
    }
}

TEST_F(IndexData, QueriesByFolderAndCategory) {
    ASSERT_EQ(data.AddNode("/a/1", "1/9", "/a", 0), 0);
    ASSERT_EQ(data.AddNode("/a/2", "2/1", "/a", 0), 0);
    ASSERT_EQ(data.AddNode("/a/3", "1/1", "/a", 0), 0);
    ASSERT_EQ(data.AddNode("/a/b/4", "1", "/a/b", 0), 0);
    ASSERT_EQ(data.AddNode("/c/5", "1/1", "/c", 0), 0);
    ASSERT_EQ(data.AddNode("/Volumes/Backup/6", "1", "/Volumes/Backup", 0), 0);
    ASSERT_EQ(data.AddNode("/Volumes/7", "1", "/Volumes", 0), 0);

    struct Case {
        const char* category;
        const char* folder;
        std::vector<std::string> paths;
    };
    // A category includes its descendants and a folder its subfolders. With a folder the result
    // follows the folder tree, so /a lists 1/1, then 1/9, then /a/b. Without one it follows the
    // category tree: the pictures of 1 itself, then 1/1, then 1/9. A trailing slash is accepted
    // here, though AddNode refuses it. Unknown keys give an empty result.
    const Case cases[] = {
        {"1", "/a", {"/a/3", "/a/1", "/a/b/4"}},
        {"1/1", "/a", {"/a/3"}},
        {"2", "/a/", {"/a/2"}},
        {".", "/a/b", {"/a/b/4"}},
        {"1", "", {"/a/b/4", "/Volumes/Backup/6", "/Volumes/7", "/a/3", "/c/5", "/a/1"}},
        {"1", "/", {"/a/3", "/a/1", "/a/b/4", "/c/5", "/Volumes/7"}},
        {"1/1", "/nowhere", {}},
        {"5", "/a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " in " + c.folder);
        EXPECT_EQ(query(c.category, c.folder), c.paths);
    }
}

TEST_F(IndexData, WholeDiskWalkLeavesOutOtherVolumes) {
    for (const char* folder : {"/Volumes", "/Volumes/Backup", "/Volumes/Backup/x", "/Users"})
        ASSERT_EQ(data.AddCell(1, folder, "", 0), 0);
    SearchHandle handle;
    std::vector<std::string> keys;
    for (CIDXCell* c = data.GetFirstCell(handle, 1, "/", 1); c; c = data.GetNextCell(handle, 1))
        keys.push_back(std::string(c->info.key.View()));
    // The root "." and the empty key come first. /Volumes itself is visited, but the cells below
    // it are skipped. /Users comes last because siblings keep the order in which they were added.
    EXPECT_EQ(keys, (std::vector<std::string>{".", "", "/Volumes", "/Users"}));
}

TEST_F(IndexData, TreeOrderComparison) {
    ASSERT_EQ(data.AddCell(0, "1/1/10", "n", 0), 0);
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The order is decided at the first level where two paths part, so 1/1/10 comes before 1/9
    // despite being deeper. If one path contains the other, the parent comes first.
    const Case cases[] = {{"1", "1/1", -1},      {"1/1", "1", 1},      {"1/1", "1/9", -1}, {"1/9", "1/1", 1},
                          {"1/1/10", "1/9", -1}, {"2/1", "1/1/10", 1}, {"9", "9", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CIndexData::CompareCell(data.SearchCell(0, c.a), data.SearchCell(0, c.b)), c.order);
    }
}

} // namespace
