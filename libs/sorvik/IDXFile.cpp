#include "Sorvik.h"

#include "CIDXBuffer.h"
#include "CIDXString.h"
#include "CIndexData.h"
#include "ExistingPaths.h"
#include "IDXSupport.h"
#include "IndexStorePlist.h"
#include "SearchHandle.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

using qlr::sorvik::ExistingPaths;
using qlr::sorvik::isPresetKey;
using qlr::sorvik::readText;
using qlr::sorvik::trap;
using qlr::sorvik::validUtf8;

namespace {

constexpr std::string_view kVersion1 = "SorvikVer1.0";
constexpr std::string_view kVersion2 = "SorvikVer2.0";

enum class Table { Index, Image };

// The folder given to IDXSetFilePath plus a plain file name: 0, or 1 when it cannot be made.
int filePath(std::string_view name, std::string& path) {
    if (g_strFilePath.Empty() || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string_view::npos)
        return 1;
    path = std::string(g_strFilePath.View()) + std::string(name);
    return 0;
}

uint8_t parseAttribute(std::string_view text) {
    int value = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<uint8_t>(value);
}

bool usableText(std::string_view text) {
    return text.find('\r') == std::string_view::npos && validUtf8(text);
}

void interpretIndexTable(const CIDXBuffer& table) {
    CriticalSectionHold hold(idData->region);
    size_t offset = 0;
    CIDXBuffer::Entry entry;
    while (table.NextEntry(offset, entry)) {
        if (entry.key.empty() || !usableText(entry.value))
            continue;
        idData->AddCell(CIndexData::kCategoryTree, entry.key, entry.value, parseAttribute(entry.attribute));
    }
}

void interpretImageTable(CIDXBuffer& table) {
    // The file system is asked before the region is taken, so other threads are not held up.
    struct Item {
        std::string_view key;
        uint8_t attribute;
    };
    std::vector<Item> items;
    std::vector<ExistingPaths::Query> queries;
    const size_t guess = table.Text().size() / 32 + 16;
    items.reserve(guess);
    queries.reserve(guess);
    std::vector<std::string_view> folders;
    std::unordered_map<std::string_view, uint32_t> folderIds;
    std::string_view lastFolder;
    uint32_t lastId = 0;
    size_t offset = 0;
    CIDXBuffer::Entry entry;
    while (table.NextEntry(offset, entry)) {
        const size_t slash = entry.value.rfind('/');
        if (entry.key.empty() || slash == std::string_view::npos || !usableText(entry.value))
            continue;
        const std::string_view folder = entry.value.substr(0, slash);
        if (folders.empty() || folder != lastFolder) { // pictures of one folder often come together
            const auto id = folderIds.try_emplace(folder, static_cast<uint32_t>(folders.size()));
            if (id.second)
                folders.push_back(folder);
            lastFolder = folder;
            lastId = id.first->second;
        }
        items.push_back({entry.key, parseAttribute(entry.attribute)});
        queries.push_back({entry.value, lastId});
    }
    // For the load into an empty index, the nodes' memory is made ready in one piece.
    bool empty;
    {
        CriticalSectionHold hold(idData->region);
        empty = idData->NodeCount() == 0;
    }
    CIDXNodePool::Block spare;
    std::vector<CIDXNodeTable::Slot> slots;
    if (empty) {
        try {
            spare = CIDXNodePool::MakeBlock(queries.size());
            slots = CIDXNodeTable::MakeSlots(queries.size());
        } catch (...) {
            // filing allocates as it goes
        }
    }
    const std::vector<uint8_t> exists = ExistingPaths::check(folders, queries);

    CriticalSectionHold hold(idData->region);
    idData->AddNodeBlock(std::move(spare));
    idData->AddNodeSlots(std::move(slots));
    idData->ReserveNodes(static_cast<size_t>(std::count(exists.begin(), exists.end(), 1)));
    // Into an empty index (the load at start) the pictures keep their paths in the table's text,
    // which the index then keeps, instead of one copy each. Later loads copy, so reloading does not
    // keep one table text per load.
    const bool borrow = idData->NodeCount() == 0 && !items.empty();
    if (borrow)
        idData->KeepText(table.ReleaseData());
    size_t borrowed = 0;
    // The table comes category by category, and each folder is found or made once.
    std::vector<CIDXCell*> folderCells(folders.size(), nullptr);
    std::vector<uint8_t> folderFailed(folders.size(), 0);
    std::string_view categoryKey;
    CIDXCell* category = nullptr;
    // Path hashes are taken a few pictures ahead, so the look-up's memory is on its way in time.
    constexpr size_t kAhead = 8;
    size_t ahead[kAhead];
    const auto hashAhead = [&](size_t i) {
        if (i < queries.size()) {
            ahead[i % kAhead] = CIDXNodeTable::Hash(queries[i].path);
            idData->PrefetchNode(ahead[i % kAhead]);
        }
    };
    for (size_t i = 0; i < kAhead; ++i)
        hashAhead(i);
    for (size_t i = 0; i < queries.size(); ++i) {
        const size_t hash = ahead[i % kAhead];
        hashAhead(i + kAhead);
        if (!exists[i])
            continue;
        const std::string_view picture = queries[i].path;
        const Item& item = items[i];
        if (idData->SearchNode(picture, hash)) {
            // Listed again: it moves to the later category and keeps its attribute.
            idData->MoveNode(CIndexData::kCategoryTree, picture, item.key, 3);
            continue;
        }
        if (item.key != categoryKey || !category) {
            categoryKey = item.key;
            category =
                categoryKey == "." ? nullptr : idData->SearchCell(CIndexData::kCategoryTree, categoryKey);
        }
        const uint32_t f = queries[i].folder;
        if (!category || folderFailed[f])
            continue;
        if (!folderCells[f]) {
            const int made = idData->FolderCell(folders[f], folderCells[f]);
            if (made != 0) {
                folderFailed[f] = made == 8; // an invalid key stays invalid
                folderCells[f] = nullptr;
                continue;
            }
        }
        if (borrow)
            const_cast<char*>(picture.data())[picture.size()] = '\0'; // its line feed, or the end
        if (idData->LinkNewNode(picture, hash, category, folderCells[f], item.attribute, borrow) == 0)
            ++borrowed;
    }
    if (borrow && !borrowed)
        idData->DropLastText();
}

void buildIndexTable(CIDXBuffer& text) {
    SearchHandle walk;
    CIDXCell* cell = idData->GetFirstCell(walk, CIndexData::kCategoryTree, ".", 1);
    for (cell = cell ? idData->GetNextCell(walk, 1) : nullptr; cell; cell = idData->GetNextCell(walk, 1)) {
        // Presets are made at initialisation, so they are not stored; a category of the user's own
        // is stored whatever its attribute, or its pictures would be dropped at the next load.
        if (cell->info.attribute == 7 && isPresetKey(cell->info.key.View()))
            continue;
        if (!text.AppendEntry(cell->info.key.View(), cell->info.attribute, cell->info.name.View()))
            throw std::bad_alloc();
    }
}

void buildImageTable(CIDXBuffer& text) {
    SearchHandle walk;
    CIDXCell* cell = idData->GetFirstCell(walk, CIndexData::kCategoryTree, ".", 1);
    for (; cell; cell = idData->GetNextCell(walk, 1))
        for (const CIDXNode* n = cell->firstNode; n; n = n->next[0])
            if (!text.AppendEntry(cell->info.key.View(), n->info.attribute, n->info.path.View()))
                throw std::bad_alloc();
}

int readTable(const std::string& path, Table table, bool acceptFirstVersion) {
    CIDXBuffer text;
    const int read = IndexStorePlist::ReadTable(
        path, table == Table::Index ? IndexStorePlist::kIndexKey : IndexStorePlist::kImageKey, text);
    if (read != 0)
        return read;
    const std::string_view all = text.Text();
    const bool second = all.starts_with(kVersion2);
    if (!second && !(acceptFirstVersion && all.starts_with(kVersion1)))
        return 6;
    if (table == Table::Index)
        interpretIndexTable(text);
    else
        interpretImageTable(text);
    return 0;
}

int loadTable(IDXStringRef* fileName, Table table, const char* defaultName) {
    if (!idData)
        return 1;
    return trap([&] {
        std::string_view name = defaultName;
        if (fileName && readText(fileName, name, true) != 0)
            return 1;
        std::string path;
        if (filePath(name, path) != 0)
            return 1;
        return readTable(path, table, false);
    });
}

int importTable(IDXStringRef* fullPath, Table table) {
    if (!fullPath || !*fullPath)
        return 2;
    if (!idData)
        return 1;
    return trap([&] {
        std::string_view path;
        if (readText(fullPath, path, true) != 0 || path.empty())
            return 1;
        return readTable(std::string(path), table, true);
    });
}

int writeTable(IDXStringRef* fileName, Table table) {
    if (!fileName || !*fileName)
        return 2;
    return trap([&] {
        std::string_view name;
        std::string path;
        if (readText(fileName, name, true) != 0 || filePath(name, path) != 0)
            return 1;
        if (!idData)
            return 1;
        CIDXBuffer text(1024);
        {
            CriticalSectionHold hold(idData->region);
            if (!text.Append(kVersion2) || !text.Append("\n"))
                return 12;
            if (table == Table::Index)
                buildIndexTable(text);
            else
                buildImageTable(text);
        }
        return IndexStorePlist::WriteTable(
            path, table == Table::Index ? IndexStorePlist::kIndexKey : IndexStorePlist::kImageKey,
            text.Text());
    });
}

} // namespace

int IDXLoadIndexFile(IDXStringRef* fileName) {
    return loadTable(fileName, Table::Index, "index.idx");
}

int IDXLoadImageFile(IDXStringRef* fileName) {
    return loadTable(fileName, Table::Image, "image.idx");
}

int IDXImportIndexFile(IDXStringRef* fullPath) {
    return importTable(fullPath, Table::Index);
}

int IDXImportImageFile(IDXStringRef* fullPath) {
    return importTable(fullPath, Table::Image);
}

int IDXWriteIndexFile(IDXStringRef* fileName) {
    return writeTable(fileName, Table::Index);
}

int IDXWriteImageFile(IDXStringRef* fileName) {
    return writeTable(fileName, Table::Image);
}
