#pragma once

#include "CIDXCell.h"
#include "CIDXNode.h"
#include "CIDXNodePool.h"
#include "CIDXNodeTable.h"
#include "CIDXString.h"
#include "CriticalSectionAPI.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct SearchHandle;

template <typename T> struct IDXBucket {
    T* head = nullptr;
    T* tail = nullptr;
};

// The in-memory database: the category tree (0) and the folder tree (1), one node per filed
// picture linked into both, and hash tables by path and by key. Every operation is called with
// `region` held.
class CIndexData {
public:
    static constexpr int kCategoryTree = 0;
    static constexpr int kFolderTree = 1;

    CIndexData();
    ~CIndexData();
    CIndexData(const CIndexData&) = delete;
    CIndexData& operator=(const CIndexData&) = delete;

    int Initialize();
    int Uninitialize();

    CIDXCell* SearchCell(int tree, std::string_view key) const;
    CIDXNode* SearchNode(std::string_view path) const;

    int AddCell(int tree, std::string_view key, std::string_view name, uint8_t attribute);
    int RemoveCell(int tree, std::string_view key, uint8_t state);
    int RenameCell(int tree, std::string_view key, std::string_view name, uint8_t state);
    int ChangeAttributeCell(int tree, std::string_view key, uint8_t attribute);

    int AddNode(std::string_view path, std::string_view categoryKey, std::string_view folderKey,
                uint8_t attribute);
    int RemoveNode(std::string_view path, uint8_t state);
    int MoveNode(int tree, std::string_view path, std::string_view categoryKey, uint8_t state);
    int ChangeAttributeNode(std::string_view path, uint8_t attribute);
    // Makes room for this many more pictures before a large load.
    void ReserveNodes(size_t more);
    // Storage for nodes made ahead by CIDXNodePool::MakeBlock.
    void AddNodeBlock(CIDXNodePool::Block block) { nodePool.AddBlock(std::move(block)); }
    // Slots for the path table made ahead by CIDXNodeTable::MakeSlots.
    void AddNodeSlots(std::vector<CIDXNodeTable::Slot> slots) { nodeByPath.Adopt(std::move(slots)); }

    // The parts of AddNode, for a caller that files many pictures and keeps the cells it found.
    // `hash` is CIDXNodeTable::Hash(path).
    CIDXNode* SearchNode(std::string_view path, size_t hash) const { return nodeByPath.Find(path, hash); }
    void PrefetchNode(size_t hash) const { nodeByPath.Prefetch(hash); }
    // The folder cell of a key, made when missing: 0, or 8 for an invalid key, 1 out of memory.
    int FolderCell(std::string_view folderKey, CIDXCell*& folder);
    // Files a picture that is not filed yet under a non-root category: 0, or 1 out of memory. With
    // `borrowPath` the node points at the path's bytes, which must be zero-terminated and lie in a
    // block given to KeepText.
    int LinkNewNode(std::string_view path, size_t hash, CIDXCell* category, CIDXCell* folder,
                    uint8_t attribute, bool borrowPath = false);
    // Keeps a malloc'd block that nodes' paths point into until the index is emptied.
    void KeepText(char* block);
    // Frees the block given last to KeepText, when no node points into it.
    void DropLastText() { keptText.pop_back(); }
    size_t NodeCount() const { return nodeCount; }

    CIDXCell* GetFirstCell(SearchHandle& handle, int tree, std::string_view key, int recursive);
    CIDXCell* GetNextCell(SearchHandle& handle, int recursive);
    // No folder key (or ".") walks the category tree from the category key.
    CIDXNode* GetFirstNode(SearchHandle& handle, std::string_view categoryKey,
                           std::optional<std::string_view> folderKey, int recursive);
    CIDXNode* GetNextNode(SearchHandle& handle, int recursive);

    // Depth-first tree order: -1 when `a` comes first, 0 for the same cell, 1 when it comes later.
    static int CompareCell(const CIDXCell* a, const CIDXCell* b);
    static bool ValidKey(int tree, std::string_view key);

    CIDXCell* root[2] = {nullptr, nullptr};
    IDXBucket<CIDXNode> nodeHash[CIDXString::kBuckets];
    IDXBucket<CIDXCell> cellHash[2][CIDXString::kBuckets];
    CriticalSectionAPI* region = nullptr;

private:
    CIDXNodeTable nodeByPath;
    CIDXNodePool nodePool;
    size_t nodeCount = 0;
    struct FreeText {
        void operator()(char* block) const;
    };
    std::vector<std::unique_ptr<char, FreeText>> keptText;

    CIDXCell* HashedCell(int tree, std::string_view key) const;
    CIDXCell* CreateChild(int tree, CIDXCell* parent, std::string_view key, std::string_view name,
                          uint8_t attribute);
    void DeleteCell(int tree, CIDXCell* cell);
    // Takes `spareSkip` (may be null); throws std::bad_alloc before linking anything.
    void LinkNode(CIDXNode* node, CIDXCell* category, CIDXCell* folder, CIDXSkipNode* spareSkip);
    void UnlinkNode(CIDXNode* node);
    void DeleteNode(CIDXNode* node);
    CIDXNode* FirstCandidate(const SearchHandle& handle, CIDXCell* cell) const;
    static bool Matches(const SearchHandle& handle, const CIDXNode* node);
};
