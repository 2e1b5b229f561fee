/*
 * Files pictures in memory under two trees at once, one of categories and one of folders.
 * Initialize makes the roots; until then adding is refused with 8. AddNode finds the category,
 * creates the folder if needed, and LinkNewNode enters the picture in the path table, a hash chain
 * and the lists of both owner cells. Index 0 of owner, next and prev belongs to the category,
 * index 1 to the folder. Searches keep their place in a SearchHandle: GetNextNode follows a cell's
 * list, then GetNextCell moves on through the tree.
 */
#include "CIndexData.h"

#include "SearchHandle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Sets the three bits tested below: 1 guards a picture against moving, 2 a cell or picture against
// removal, 4 a cell against renaming.
constexpr uint8_t kRootAttribute = 7;

// Either of the two low bits of state lets a call past the attribute guards; state 4 alone does
// not.
bool overridden(uint8_t state) {
    return (state & 3) != 0;
}

template <typename T> void bucketAppend(IDXBucket<T>& bucket, T* item) {
    item->hashNext = nullptr;
    item->hashPrev = bucket.tail;
    if (bucket.tail)
        bucket.tail->hashNext = item;
    else
        bucket.head = item;
    bucket.tail = item;
}

template <typename T> void bucketRemove(IDXBucket<T>& bucket, T* item) {
    (item->hashPrev ? item->hashPrev->hashNext : bucket.head) = item->hashNext;
    (item->hashNext ? item->hashNext->hashPrev : bucket.tail) = item->hashPrev;
    item->hashPrev = item->hashNext = nullptr;
}

// Filed paths mostly share their beginning, so the ends are compared first.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const size_t tail = std::min<size_t>(a.size(), 8);
    return a.substr(a.size() - tail) == b.substr(b.size() - tail) && a == b;
}

int depthOf(const CIDXCell* cell) {
    int depth = 0;
    for (const CIDXCell* c = cell->parent; c; c = c->parent)
        ++depth;
    return depth;
}

} // namespace

CIndexData::CIndexData() {
    InitializeCriticalSectionAPI(&region);
}

CIndexData::~CIndexData() {
    Uninitialize();
    DeleteCriticalSectionAPI(&region);
}

// Both roots are also entered in the hash chains under ".", which is how Uninitialize finds them
// to delete them.
int CIndexData::Initialize() {
    Uninitialize();
    for (int tree = 0; tree < 2; ++tree) {
        auto cell = std::make_unique<CIDXCell>();
        cell->info.key.Copy(".");
        cell->info.name.Copy(".");
        cell->info.attribute = kRootAttribute;
        root[tree] = cell.release();
        bucketAppend(cellHash[tree][root[tree]->info.key.GetHashKey()], root[tree]);
    }
    return 0;
}

int CIndexData::Uninitialize() {
    // Collect first, then delete, so no walk follows a freed link.
    std::vector<CIDXNode*> nodes;
    for (auto& bucket : nodeHash)
        for (CIDXNode* n = bucket.head; n; n = n->hashNext)
            nodes.push_back(n);
    std::vector<CIDXCell*> cells;
    for (auto& tree : cellHash)
        for (auto& bucket : tree)
            for (CIDXCell* c = bucket.head; c; c = c->hashNext)
                cells.push_back(c);
    for (CIDXNode* n : nodes)
        nodePool.Delete(n);
    nodePool.Release();
    keptText.clear(); // after the nodes that point into it
    for (CIDXCell* c : cells)
        delete c;
    for (auto& bucket : nodeHash)
        bucket = {};
    nodeByPath.Clear();
    nodeCount = 0;
    for (auto& tree : cellHash)
        for (auto& bucket : tree)
            bucket = {};
    root[0] = root[1] = nullptr;
    return 0;
}

CIDXCell* CIndexData::HashedCell(int tree, std::string_view key) const {
    for (CIDXCell* c = cellHash[tree][CIDXString::HashKey(key)].head; c; c = c->hashNext)
        if (sameText(c->info.key.View(), key))
            return c;
    return nullptr;
}

CIDXCell* CIndexData::SearchCell(int tree, std::string_view key) const {
    if (tree < 0 || tree > 1)
        return nullptr;
    if (key.empty())
        return root[tree];
    return HashedCell(tree, key);
}

CIDXNode* CIndexData::SearchNode(std::string_view path) const {
    return nodeByPath.Find(path, CIDXNodeTable::Hash(path));
}

void CIndexData::ReserveNodes(size_t more) {
    // The table takes the new total, the pool only the increase.
    nodeByPath.Reserve(nodeCount + more);
    nodePool.Reserve(more);
}

// Empty groups are refused, so a//b and a/ fail, while the folder key /a passes. A category key
// must survive conversion both ways: 1/2 becomes 1020000 and comes back as 1/2, but 01/2 gives the
// same number and is refused.
bool CIndexData::ValidKey(int tree, std::string_view key) {
    if (key.empty())
        return tree == kFolderTree;
    for (size_t i = 0; i < key.size(); ++i)
        if (key[i] == '/' && (i + 1 == key.size() || key[i + 1] == '/'))
            return false;
    if (tree == kCategoryTree) {
        // A category key must be the text form of an identifier, so the two always convert back.
        if (key == ".")
            return true;
        const int64_t index = CIDXString::KeyToIndex(key);
        if (index < 1000000 || index > 99999999)
            return false;
        CIDXString canonical;
        CIDXString::IndexToKey(static_cast<int32_t>(index), canonical);
        return canonical == key;
    }
    return true;
}

// Puts the child last among its siblings; CompareCell relies on this creation order. Whatever can
// throw happens before release, so a failure leaves the tree untouched.
CIDXCell* CIndexData::CreateChild(int tree, CIDXCell* parent, std::string_view key, std::string_view name,
                                  uint8_t attribute) {
    auto cell = std::make_unique<CIDXCell>();
    cell->info.key.Copy(key);
    cell->info.name.Copy(name);
    cell->info.attribute = attribute;
    CIDXCell* c = cell.release();
    c->parent = parent;
    c->prevSibling = parent->lastChild;
    if (parent->lastChild)
        parent->lastChild->nextSibling = c;
    else
        parent->firstChild = c;
    parent->lastChild = c;
    bucketAppend(cellHash[tree][c->info.key.GetHashKey()], c);
    return c;
}

// Child cells and pictures must be gone already, since only the cell itself is unlinked. The root
// must not be passed, as it has no parent.
void CIndexData::DeleteCell(int tree, CIDXCell* cell) {
    CIDXCell* parent = cell->parent;
    (cell->prevSibling ? cell->prevSibling->nextSibling : parent->firstChild) = cell->nextSibling;
    (cell->nextSibling ? cell->nextSibling->prevSibling : parent->lastChild) = cell->prevSibling;
    bucketRemove(cellHash[tree][cell->info.key.GetHashKey()], cell);
    delete cell;
}

// Absent ancestors are created too, with the same name and attribute. With only 1 present, adding
// 1/2/3 collects 1/2/3 and 1/2, then creates them in reverse, parents first. Gives 4 for a key
// that exists, 8 for a bad tree or key, and 1 when memory runs out, after undoing what was
// created.
int CIndexData::AddCell(int tree, std::string_view key, std::string_view name, uint8_t attribute) {
    if (!root[0] || tree < 0 || tree > 1)
        return 8;
    if (SearchCell(tree, key))
        return 4;
    if (!ValidKey(tree, key))
        return 8;
    std::vector<std::string_view> missing{key};
    CIDXCell* parent = nullptr;
    std::string_view prefix = key;
    while (!parent) {
        const size_t slash = prefix.rfind('/');
        if (slash == std::string_view::npos) {
            parent = root[tree];
            break;
        }
        prefix = prefix.substr(0, slash);
        // /a/b shortens to /a and then to an empty prefix, which is a cell of its own under the
        // root. SearchCell would answer the root for it, so HashedCell is needed.
        parent = HashedCell(tree, prefix);
        if (!parent)
            missing.push_back(prefix);
    }
    std::vector<CIDXCell*> created;
    try {
        created.reserve(missing.size());
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            parent = CreateChild(tree, parent, *it, name, attribute);
            created.push_back(parent);
        }
    } catch (const std::bad_alloc&) {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            DeleteCell(tree, *it);
        return 1;
    }
    return 0;
}

// Gives 5 for no such cell, 8 for the root, 6 while child cells remain and 18 when the cell or a
// picture in it is guarded. An override lifts only the last of these.
int CIndexData::RemoveCell(int tree, std::string_view key, uint8_t state) {
    CIDXCell* cell = SearchCell(tree, key);
    if (!cell)
        return 5;
    if (cell == root[tree])
        return 8;
    if (cell->firstChild)
        return 6;
    if ((cell->info.attribute & 2) && !overridden(state))
        return 18;
    // Check every picture before removing any, so a refusal leaves the category whole.
    if (!overridden(state))
        for (CIDXNode* n = cell->firstNode; n; n = n->next[tree])
            if (n->info.attribute & 2)
                return 18;
    // DeleteNode moves firstNode on, and takes the picture out of both trees, so pictures of a
    // removed folder leave their categories too.
    while (cell->firstNode)
        DeleteNode(cell->firstNode);
    DeleteCell(tree, cell);
    return 0;
}

int CIndexData::RenameCell(int tree, std::string_view key, std::string_view name, uint8_t state) {
    CIDXCell* cell = SearchCell(tree, key);
    if (!cell)
        return 5;
    if (cell == root[tree])
        return 8;
    if ((cell->info.attribute & 4) && !overridden(state))
        return 19;
    cell->info.name.Copy(name);
    return 0;
}

int CIndexData::ChangeAttributeCell(int tree, std::string_view key, uint8_t attribute) {
    CIDXCell* cell = SearchCell(tree, key);
    if (!cell)
        return 5;
    cell->info.attribute = attribute;
    return 0;
}

// Orders two cells of a tree as a walk would meet them, parents before children and siblings by
// creation. For 1/2/5 against 1/3 the deeper one climbs to 1/2; if 1/2 was made before 1/3, the
// sibling walk reaches 1/3 and gives -1.
int CIndexData::CompareCell(const CIDXCell* a, const CIDXCell* b) {
    if (a == b)
        return 0;
    int da = depthOf(a);
    int db = depthOf(b);
    const CIDXCell* x = a;
    const CIDXCell* y = b;
    while (da > db) {
        x = x->parent;
        --da;
    }
    while (db > da) {
        y = y->parent;
        --db;
    }
    if (x == y) // one lies below the other: the ancestor comes first
        return x == a ? -1 : 1;
    while (x->parent != y->parent) {
        x = x->parent;
        y = y->parent;
    }
    for (const CIDXCell* c = x; c; c = c->nextSibling)
        if (c == y)
            return -1;
    return 1;
}

// Keeps a folder's list grouped by category, the groups in CompareCell order, with one skip node
// on the first picture of each group. A new picture goes to the end of its group. Takes ownership
// of spareSkip, which may be null; if no new group arises it is freed on return.
void CIndexData::LinkNode(CIDXNode* node, CIDXCell* category, CIDXCell* folder, CIDXSkipNode* spareSkip) {
    std::unique_ptr<CIDXSkipNode> spare(spareSkip);
    CIDXSkipNode* previous = nullptr;
    CIDXSkipNode* later = nullptr;
    bool newGroup = false;
    // A table is loaded in tree order, so the picture usually joins the last group or starts a new
    // one after it; one comparison with the last picture decides both.
    const int toLast = folder->lastNode ? CompareCell(folder->lastNode->owner[0], category) : -1;
    if (toLast < 0) {
        previous = folder->skipTail;
        newGroup = true;
    } else if (toLast > 0) {
        later = folder->skipList;
        // Stops at the first group after the category, leaving previous on the last one at or
        // before it. With groups 1 and 3, a picture for 2 gets previous 1, later 3 and a new
        // group.
        while (later && CompareCell(later->node->owner[0], category) <= 0) {
            previous = later;
            later = later->next;
        }
        newGroup = !previous || previous->node->owner[0] != category;
    }
    if (newGroup && !spare)
        spare = std::make_unique<CIDXSkipNode>(); // before anything is linked

    node->owner[0] = category;
    node->owner[1] = folder;
    node->next[0] = nullptr;
    node->prev[0] = category->lastNode;
    (category->lastNode ? category->lastNode->next[0] : category->firstNode) = node;
    category->lastNode = node;
    if (newGroup) {
        CIDXSkipNode* skip = spare.release();
        skip->node = node;
        skip->next = later;
        (previous ? previous->next : folder->skipList) = skip;
        if (!later)
            folder->skipTail = skip;
    }
    // Inserting before the next group's first picture appends to this group; with no later group
    // the picture ends the folder's list.
    CIDXNode* before = later ? later->node : nullptr;
    node->next[1] = before;
    node->prev[1] = before ? before->prev[1] : folder->lastNode;
    (node->prev[1] ? node->prev[1]->next[1] : folder->firstNode) = node;
    (before ? before->prev[1] : folder->lastNode) = node;
}

// The skip list needs a change only when the picture leads its group, which its neighbour before
// it shows. The owner pointers stay set.
void CIndexData::UnlinkNode(CIDXNode* node) {
    CIDXCell* category = node->owner[0];
    CIDXCell* folder = node->owner[1];
    CIDXNode* previous = node->prev[1];
    if (!previous || previous->owner[0] != category) {
        // First picture of its group: its skip node moves on or goes.
        CIDXSkipNode* before = nullptr;
        CIDXSkipNode* skip = folder->skipList;
        while (skip && skip->node != node) {
            before = skip;
            skip = skip->next;
        }
        if (skip) {
            CIDXNode* following = node->next[1];
            if (following && following->owner[0] == category) {
                skip->node = following;
            } else {
                (before ? before->next : folder->skipList) = skip->next;
                if (folder->skipTail == skip)
                    folder->skipTail = before;
                delete skip;
            }
        }
    }
    for (int list = 0; list < 2; ++list) {
        CIDXCell* cell = node->owner[list];
        (node->prev[list] ? node->prev[list]->next[list] : cell->firstNode) = node->next[list];
        (node->next[list] ? node->next[list]->prev[list] : cell->lastNode) = node->prev[list];
        node->prev[list] = node->next[list] = nullptr;
    }
}

// The path is read to find the table slot and the hash chain, so the node is deleted after both
// steps.
void CIndexData::DeleteNode(CIDXNode* node) {
    UnlinkNode(node);
    nodeByPath.Erase(node, CIDXNodeTable::Hash(node->info.path.View()));
    bucketRemove(nodeHash[node->info.path.GetHashKey()], node);
    nodePool.Delete(node);
    --nodeCount;
}

// Gives 2 when the path is already filed, 5 for an unknown category and 8 for the root category.
// The folder is settled last, so a refused category creates no folder.
int CIndexData::AddNode(std::string_view path, std::string_view categoryKey, std::string_view folderKey,
                        uint8_t attribute) {
    if (!root[0])
        return 8;
    const size_t hash = CIDXNodeTable::Hash(path);
    if (SearchNode(path, hash))
        return 2;
    if (categoryKey == "." || categoryKey.empty())
        return 8;
    CIDXCell* category = SearchCell(kCategoryTree, categoryKey);
    if (!category)
        return 5;
    CIDXCell* folder = nullptr;
    if (const int made = FolderCell(folderKey, folder))
        return made;
    return LinkNewNode(path, hash, category, folder, attribute);
}

int CIndexData::FolderCell(std::string_view folderKey, CIDXCell*& folder) {
    if (!root[0] || !ValidKey(kFolderTree, folderKey))
        return 8;
    folder = SearchCell(kFolderTree, folderKey);
    if (!folder) {
        if (const int made = AddCell(kFolderTree, folderKey, {}, 0))
            return made;
        folder = SearchCell(kFolderTree, folderKey);
    }
    return 0;
}

void CIndexData::FreeText::operator()(char* block) const {
    std::free(block);
}

void CIndexData::KeepText(char* block) {
    // Owned before push_back, which may throw, so the block is freed either way. It must come from
    // malloc, as FreeText uses free.
    std::unique_ptr<char, FreeText> kept(block);
    keptText.push_back(std::move(kept));
}

// The path must not be filed yet. With borrowPath the node points at the caller's text, which must
// be zero-terminated and outlast the node, as a block given to KeepText does.
int CIndexData::LinkNewNode(std::string_view path, size_t hash, CIDXCell* category, CIDXCell* folder,
                            uint8_t attribute, bool borrowPath) {
    CIDXNode* node = nullptr;
    try {
        node = nodePool.New();
        if (borrowPath)
            node->info.path.Borrow(path.data(), path.size());
        else
            node->info.path.Copy(path);
        node->info.attribute = attribute;
        nodeByPath.Insert(node, hash);
        try {
            LinkNode(node, category, folder, nullptr);
        } catch (...) {
            // LinkNode throws before linking anything, so only the table entry is undone here; the
            // outer handler returns the node to the pool.
            nodeByPath.Erase(node, hash);
            throw;
        }
    } catch (const std::bad_alloc&) {
        nodePool.Delete(node);
        return 1;
    }
    bucketAppend(nodeHash[CIDXString::HashKey(path)], node);
    ++nodeCount;
    return 0;
}

int CIndexData::RemoveNode(std::string_view path, uint8_t state) {
    CIDXNode* node = SearchNode(path);
    if (!node)
        return 3;
    if ((node->info.attribute & 2) && !overridden(state))
        return 18;
    DeleteNode(node);
    return 0;
}

int CIndexData::MoveNode(int tree, std::string_view path, std::string_view categoryKey, uint8_t state) {
    if (tree != kCategoryTree)
        return 8;
    CIDXNode* node = SearchNode(path);
    if (!node)
        return 3;
    if (categoryKey == "." || categoryKey.empty())
        return 8;
    CIDXCell* category = SearchCell(kCategoryTree, categoryKey);
    if (!category)
        return 5;
    if (node->owner[0] == category)
        return 0;
    if ((node->info.attribute & 1) && !overridden(state))
        return 17;
    CIDXSkipNode* spare = nullptr;
    try {
        // Allocated before unlinking: once the picture is out of its lists, a failure in LinkNode
        // would leave it in no cell.
        spare = new CIDXSkipNode;
    } catch (const std::bad_alloc&) {
        return 1;
    }
    CIDXCell* folder = node->owner[1];
    UnlinkNode(node);
    LinkNode(node, category, folder, spare);
    return 0;
}

int CIndexData::ChangeAttributeNode(std::string_view path, uint8_t attribute) {
    CIDXNode* node = SearchNode(path);
    if (!node)
        return 3;
    node->info.attribute = attribute;
    return 0;
}

CIDXCell* CIndexData::GetFirstCell(SearchHandle& handle, int tree, std::string_view key, int recursive) {
    // Tested before the slash is cut off, since a lone slash becomes the empty key and so the
    // root.
    if (tree == kFolderTree && recursive && key == "/")
        handle.wholeDisk = 1;
    if (!key.empty() && key.back() == '/')
        key.remove_suffix(1);
    handle.table = tree;
    handle.start = handle.current = SearchCell(tree, key);
    return handle.start;
}

// Walks the subtree of handle.start, parents first: down to a child, else to the next sibling of
// the cell or of its nearest ancestor that has one, without climbing past start. From a leaf 1/2/5
// with no sibling after it, the walk goes to 1/3.
CIDXCell* CIndexData::GetNextCell(SearchHandle& handle, int recursive) {
    if (!recursive || !handle.current)
        return nullptr;
    while (true) {
        CIDXCell* c = handle.current;
        CIDXCell* next = c->firstChild;
        if (!next && c != handle.start) {
            for (; c != handle.start; c = c->parent)
                if (c->nextSibling) {
                    next = c->nextSibling;
                    break;
                }
        }
        // Stored before the volume test, so the walk goes on from a skipped cell and still reaches
        // what lies beyond it.
        handle.current = next;
        if (!next)
            return nullptr;
        // A search of the whole disk leaves out the other mounted volumes, but walks through them.
        if (handle.wholeDisk && next->info.key.View().starts_with("/Volumes/"))
            continue;
        return next;
    }
}

// True when the picture's category is the filter or lies below it; with no filter, or the root as
// filter, every picture passes.
bool CIndexData::Matches(const SearchHandle& handle, const CIDXNode* node) {
    if (!handle.filter || !handle.filter->parent)
        return true;
    for (const CIDXCell* c = node->owner[0]; c; c = c->parent)
        if (c == handle.filter)
            return true;
    return false;
}

// A group's pictures share one category, so in a folder one test per group is enough. In the
// category tree the cell's pictures all belong to the cell itself, and the first one decides for
// all.
CIDXNode* CIndexData::FirstCandidate(const SearchHandle& handle, CIDXCell* cell) const {
    if (cell->skipList && handle.table == kFolderTree) {
        for (CIDXSkipNode* s = cell->skipList; s; s = s->next)
            if (Matches(handle, s->node))
                return s->node;
        return nullptr;
    }
    CIDXNode* first = cell->firstNode;
    return first && Matches(handle, first) ? first : nullptr;
}

// Without a folder, or with ".", the category's own subtree is walked; otherwise the folders are
// walked and the category acts as the filter. An unknown category finds nothing, while an empty
// one means the root and lets all pass.
CIDXNode* CIndexData::GetFirstNode(SearchHandle& handle, std::string_view categoryKey,
                                   std::optional<std::string_view> folderKey, int recursive) {
    handle.node = nullptr;
    handle.filter = SearchCell(kCategoryTree, categoryKey);
    if (!handle.filter)
        return nullptr;
    CIDXCell* cell = (!folderKey || *folderKey == ".")
                         ? GetFirstCell(handle, kCategoryTree, categoryKey, recursive)
                         : GetFirstCell(handle, kFolderTree, *folderKey, recursive);
    for (; cell; cell = GetNextCell(handle, recursive))
        if ((handle.node = FirstCandidate(handle, cell)))
            return handle.node;
    return nullptr;
}

// The handle points at the last picture found, which must stay filed until the next call.
CIDXNode* CIndexData::GetNextNode(SearchHandle& handle, int recursive) {
    if (!handle.node)
        return nullptr;
    CIDXNode* next = handle.node->next[handle.table];
    // CompareCell order puts a category and those below it side by side: with groups 1, 1/2 and 3
    // and filter 1, the first picture of 3 ends the run.
    if (next && Matches(handle, next))
        return handle.node = next;
    // The matching pictures of a folder form one run, so the rest of this cell is passed over.
    for (CIDXCell* cell = GetNextCell(handle, recursive); cell; cell = GetNextCell(handle, recursive))
        if ((handle.node = FirstCandidate(handle, cell)))
            return handle.node;
    return handle.node = nullptr;
}
