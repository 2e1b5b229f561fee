#include "Sorvik.h"

#include "CIDXBuffer.h"
#include "CIDXString.h"
#include "CIndexData.h"
#include "IDXSupport.h"
#include "IndexStorePlist.h"
#include "SearchHandle.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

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

// Whether a file-system object exists at each path asked about. Each folder is listed once, which
// is much cheaper than one look-up per picture; folders that cannot be listed are asked per path.
class ExistingPaths {
public:
    bool exists(std::string_view path, size_t slash) {
        const std::string_view name = path.substr(slash + 1);
        folder.assign(path.substr(0, slash == 0 ? 1 : slash));
        if (name.empty() || name == "." || name == "..")
            return statExists(path);
        auto found = listings.find(folder);
        if (found == listings.end()) {
            found = listings.try_emplace(folder).first;
            list(folder, found->second); // in place: the views point into its bytes
        }
        if (!found->second.listed)
            return statExists(path);
        return std::binary_search(found->second.names.begin(), found->second.names.end(), name);
    }

private:
    struct Listing {
        bool listed = false;
        std::string bytes;                   // the names, each ended by a zero byte
        std::vector<std::string_view> names; // sorted, into `bytes`
    };

    static void list(const std::string& folder, Listing& listing) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return;
        std::vector<size_t> starts;
        while (const dirent* entry = ::readdir(dir)) {
            starts.push_back(listing.bytes.size());
            listing.bytes.append(entry->d_name);
            listing.bytes.push_back('\0');
        }
        ::closedir(dir);
        listing.names.reserve(starts.size());
        for (size_t start : starts)
            listing.names.emplace_back(listing.bytes.data() + start);
        std::sort(listing.names.begin(), listing.names.end());
        listing.listed = true;
    }

    bool statExists(std::string_view path) {
        scratch.assign(path);
        struct stat info {};
        return ::fstatat(AT_FDCWD, scratch.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }

    std::unordered_map<std::string, Listing> listings;
    std::string folder;
    std::string scratch;
};

void interpretImageTable(const CIDXBuffer& table) {
    struct Usable {
        CIDXBuffer::Entry entry;
        size_t slash;
    };
    // The file system is asked before the region is taken, so other threads are not held up.
    std::vector<Usable> usable;
    ExistingPaths existing;
    size_t offset = 0;
    CIDXBuffer::Entry entry;
    while (table.NextEntry(offset, entry)) {
        const size_t slash = entry.value.rfind('/');
        if (entry.key.empty() || slash == std::string_view::npos || !usableText(entry.value) ||
            !existing.exists(entry.value, slash))
            continue;
        usable.push_back({entry, slash});
    }
    CriticalSectionHold hold(idData->region);
    idData->ReserveNodes(usable.size());
    for (const Usable& u : usable) {
        const std::string_view picture = u.entry.value;
        const int filed = idData->AddNode(picture, u.entry.key, picture.substr(0, u.slash),
                                          parseAttribute(u.entry.attribute));
        if (filed == 2)
            idData->MoveNode(CIndexData::kCategoryTree, picture, u.entry.key, 3);
    }
}

void buildIndexTable(CIDXBuffer& text) {
    SearchHandle walk;
    CIDXCell* cell = idData->GetFirstCell(walk, CIndexData::kCategoryTree, ".", 1);
    for (cell = cell ? idData->GetNextCell(walk, 1) : nullptr; cell; cell = idData->GetNextCell(walk, 1)) {
        // Presets are made at initialisation, so they are not stored; a category of the user's own
        // is stored whatever its attribute, or its pictures would be dropped at the next load.
        if (cell->info.attribute == 7 && isPresetKey(cell->info.key.View()))
            continue;
        if (!text.Append(cell->info.key.View()) || !text.Append(",") ||
            !text.AppendNumber(cell->info.attribute) || !text.Append(",") ||
            !text.Append(cell->info.name.View()) || !text.Append("\n"))
            throw std::bad_alloc();
    }
}

void buildImageTable(CIDXBuffer& text) {
    SearchHandle walk;
    CIDXCell* cell = idData->GetFirstCell(walk, CIndexData::kCategoryTree, ".", 1);
    for (; cell; cell = idData->GetNextCell(walk, 1))
        for (const CIDXNode* n = cell->firstNode; n; n = n->next[0])
            if (!text.Append(cell->info.key.View()) || !text.Append(",") ||
                !text.AppendNumber(n->info.attribute) || !text.Append(",") ||
                !text.Append(n->info.path.View()) || !text.Append("\n"))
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
