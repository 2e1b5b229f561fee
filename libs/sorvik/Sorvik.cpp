/*
 * Public calls over one process-wide index, idData, that files images under categories and
 * folders. Callers pass an IDXITEM whose mask says which fields count and whose operation asks for
 * conditions or returned data; outcomes come back as small integer codes. IDXInitialize must have
 * succeeded before the record and search calls can work, and those calls take the index's critical
 * section whenever they touch its trees. A find-first call walks the index once and copies its
 * hits into a SearchHandle, so the find-next calls read that handle alone until IDXCloseFind frees
 * it.
 */
#include "Sorvik.h"

#include "CIDXString.h"
#include "CIndexData.h"
#include "IDXSupport.h"
#include "SearchHandle.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using qlr::sorvik::giveText;
using qlr::sorvik::mapCode;
using qlr::sorvik::readText;
using qlr::sorvik::trap;

// Null until IDXInitialize has finished and again after IDXUninitialize, so calls test it before
// they enter the region.
CIndexData* idData = nullptr;
// Ends in '/' once IDXSetFilePath has stored a folder; IDXUninitialize empties it.
CIDXString g_strFilePath;

namespace {

// The state counts only when the mask marks it as given; otherwise 0 goes to the index, whatever
// the field holds.
uint8_t overrideState(const IDXITEM* item) {
    return (item->mask & IDXMaskState) ? item->state : 0;
}

// The key of a record's identifier: 0 or 2.
int keyOf(IDXCategoryID index, CIDXString& key) {
    return CIDXString::IndexToKey(index, key);
}

// The reverse of keyOf. The cell belongs to the index, so callers hold the region.
IDXCategoryID indexOf(const CIDXCell* cell) {
    return static_cast<IDXCategoryID>(CIDXString::KeyToIndex(cell->info.key.View()));
}

// The image's path goes into the entry's name and the path field stays empty, so fillItem can
// serve images and categories alike.
IDXFoundEntry imageEntry(const CIDXNode* node) {
    return {std::string(node->info.path.View()), {}, indexOf(node->owner[0]), node->info.attribute};
}

// Serves both trees: withIndex is true for categories, which get an identifier, and false for
// folders, which keep -1. The strings are copied, so the entry outlives the hold.
IDXFoundEntry cellEntry(const CIDXCell* cell, bool withIndex) {
    // The file-system root's folder cell has the empty key.
    std::string path = withIndex || !cell->info.key.Empty() ? std::string(cell->info.key.View()) : "/";
    return {std::string(cell->info.name.View()), std::move(path), withIndex ? indexOf(cell) : -1,
            cell->info.attribute};
}

// Writes nothing unless the caller asked for returned data, so a record can also serve purely as
// search conditions.
void fillItem(IDXITEM* item, const IDXFoundEntry& entry) {
    if (!(item->operation & IDXOperationReturnData))
        return;
    if (item->mask & IDXMaskName)
        giveText(item->name, entry.name);
    if (item->mask & IDXMaskIndex)
        item->index = entry.index;
    if (item->mask & IDXMaskAttribute)
        item->attribute = entry.attribute;
}

// Folder results carry a path instead of an identifier, and their attribute is reported as 0
// whatever the cell holds.
void fillFolder(IDXITEM* item, const IDXFoundEntry& entry) {
    if (!(item->operation & IDXOperationReturnData))
        return;
    if (item->mask & IDXMaskName)
        giveText(item->name, entry.name);
    if (item->mask & IDXMaskPath)
        giveText(item->path, entry.path);
    if (item->mask & IDXMaskAttribute)
        item->attribute = 0;
}

// Turns a filled handle into the find-first answer. Without results the handle is destroyed here
// and null returned with emptyCode; otherwise ownership passes to the caller through release().
SearchHandle* finish(std::unique_ptr<SearchHandle> handle, int emptyCode, int* result,
                     void (*fill)(IDXITEM*, const IDXFoundEntry&), IDXITEM* item) {
    if (handle->results.empty()) {
        if (result)
            *result = emptyCode;
        return nullptr;
    }
    if (item)
        fill(item, handle->results[0]);
    // Entry 0 has just been reported, so find-next starts at 1. With three results, two more calls
    // succeed and the one after them gets endCode.
    handle->next = 1;
    if (result)
        *result = 0;
    return handle.release();
}

// Reads only the handle, so the region is not taken; two threads must not advance one handle at
// the same time. A handle of another kind is answered like a finished one.
int nextResult(SearchHandle* handle, IDXITEM* item, int kind, int endCode,
               void (*fill)(IDXITEM*, const IDXFoundEntry&)) {
    if (!handle || handle->kind != kind)
        return endCode;
    if (handle->next >= handle->results.size())
        return endCode;
    // Tested before next moves, so a null record skips no result; at the end such a record gets
    // endCode instead of 2.
    if (!item)
        return 2;
    fill(item, handle->results[handle->next++]);
    return 0;
}

// The frame of the calls that take a record: 2 without one, 1 before the index is initialised,
// else the body's code through the trap.
template <typename Body> int checkedCall(const IDXITEM* item, Body&& body) {
    if (!item)
        return 2;
    if (!idData)
        return 1;
    return trap(std::forward<Body>(body));
}

// The frame of the find-first calls: the result code goes to *result, and a handle only with code 0.
template <typename Body> SearchHandle* findFirst(int* result, Body&& body) {
    SearchHandle* found = nullptr;
    // The body leaves its handle in found through the reference. With any code other than 0 the
    // handle is deleted below, and deleting null does nothing.
    const int code = trap([&] { return body(found); });
    if (result)
        *result = code;
    return code == 0 ? found : (delete found, nullptr);
}

} // namespace

int IDXInitialize(void) {
    // Starting again drops the earlier index and also the folder from IDXSetFilePath, so the
    // folder has to be set after this call.
    IDXUninitialize();
    return trap([] {
        auto data = std::make_unique<CIndexData>();
        if (!data->region)
            return 12;
        data->Initialize();
        // The new index is still local to this call, so no hold is needed. The first failure ends
        // the loop, yet initialisation goes on and succeeds with the presets made so far.
        for (IDXCategoryID preset : kaPresetIndex) {
            CIDXString key;
            CIDXString::IndexToKey(preset, key);
            const std::string name = "idx" + std::to_string(preset);
            if (data->AddCell(CIndexData::kCategoryTree, key.View(), name, 7) != 0)
                break;
        }
        // Published last: if anything above throws, the unique_ptr frees the half-built index and
        // idData stays null.
        idData = data.release();
        // Scene detection and its parameters are set up by the classifier.
        return 0;
    });
}

// May be called without an index, as IDXInitialize does on a first start; then only the folder is
// cleared.
int IDXUninitialize(void) {
    if (idData) {
        // A current holder finishes first.
        EnterCriticalSectionAPI(idData->region);
        LeaveCriticalSectionAPI(idData->region);
        delete idData;
        idData = nullptr;
    }
    g_strFilePath.Clear();
    return 0;
}

// Needs no index. A null reference gives 2, while text that is empty or cannot be read gives 12.
int IDXSetFilePath(IDXStringRef* folder) {
    if (!folder || !*folder)
        return 2;
    return trap([&] {
        std::string_view text;
        if (readText(folder, text, true) != 0 || text.empty())
            return 12;
        g_strFilePath.Copy(text);
        // "/data" becomes "/data/", while "/data/" stays as it is. The text is known not to be
        // empty here, which back() needs.
        if (text.back() != '/')
            g_strFilePath.Append("/");
        return 0;
    });
}

// The two arrays run in parallel over count entries. An entry that fails turns the result into 2,
// but the ones after it are still tried; a count of 0 succeeds.
int IDXSetPresetIndexName(IDXStringRef* const* names, const IDXCategoryID* indexes, int count) {
    if (!idData || !names || !indexes || count < 0)
        return 2;
    return trap([&] {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            CIDXString key;
            std::string_view name;
            if (keyOf(indexes[i], key) != 0 || readText(names[i], name, true) != 0) {
                result = 2;
                continue;
            }
            // Held per entry, so other threads can get in between two renames.
            CriticalSectionHold hold(idData->region);
            if (idData->RenameCell(CIndexData::kCategoryTree, key.View(), name, 1) != 0)
                result = 2;
        }
        return result;
    });
}

int IDXAddImage(IDXITEM* item) {
    return checkedCall(item, [&] {
        std::string_view path;
        if (!(item->mask & IDXMaskName))
            return 2;
        if (const int read = readText(item->name, path, true))
            return read;
        // The part before the last slash is the folder key: "/a/b/c.jpg" goes under "/a/b", and
        // "/c.jpg" under the empty key of the file-system root. A name without a slash is refused.
        const size_t slash = path.rfind('/');
        if (slash == std::string_view::npos || !(item->mask & IDXMaskIndex))
            return 2;
        CIDXString key;
        if (keyOf(item->index, key) != 0)
            return 2;
        const uint8_t attribute = (item->mask & IDXMaskAttribute) ? item->attribute : 0;
        CriticalSectionHold hold(idData->region);
        return mapCode(idData->AddNode(path, key.View(), path.substr(0, slash), attribute));
    });
}

// Moves the image when an identifier is given, then sets the attribute when one is given. Each
// step takes the region for itself, so a move stays done even if the attribute step then returns
// 7.
int IDXChangeImage(IDXITEM* item) {
    if (!item)
        return 2;
    if (!idData)
        return 1;
    // Only a given identifier is read, so a record that changes the attribute never unfiles.
    if ((item->mask & IDXMaskIndex) && item->index == -1)
        return IDXRemoveImage(item);
    return trap([&] {
        std::string_view path;
        if (!(item->mask & IDXMaskName))
            return 2;
        if (const int read = readText(item->name, path, true))
            return read;
        const uint8_t state = overrideState(item);
        if (item->mask & IDXMaskIndex) {
            CIDXString key;
            if (keyOf(item->index, key) != 0)
                return 2;
            int moved;
            {
                CriticalSectionHold hold(idData->region);
                moved = idData->MoveNode(CIndexData::kCategoryTree, path, key.View(), state);
            }
            // Code 3 turns the change into an add. The inner block has already given up the
            // region, which IDXAddImage takes itself; that call also stores a given attribute, so
            // the step below can be left out.
            if (moved == 3)
                return IDXAddImage(item);
            if (moved != 0)
                return mapCode(moved);
        }
        if (item->mask & IDXMaskAttribute) {
            CriticalSectionHold hold(idData->region);
            if (idData->ChangeAttributeNode(path, item->attribute) != 0)
                return 7;
        }
        return 0;
    });
}

int IDXRemoveImage(IDXITEM* item) {
    return checkedCall(item, [&] {
        std::string_view path;
        if (!(item->mask & IDXMaskName))
            return 2;
        if (const int read = readText(item->name, path, false))
            return read;
        CriticalSectionHold hold(idData->region);
        return mapCode(idData->RemoveNode(path, overrideState(item)));
    });
}

// Unlike fillItem, this writes the fields named by the mask without looking at
// IDXOperationReturnData.
int IDXSearchImage(IDXITEM* item) {
    return checkedCall(item, [&] {
        std::string_view path;
        if (!(item->mask & IDXMaskName))
            return 2;
        if (const int read = readText(item->name, path, false))
            return read;
        CriticalSectionHold hold(idData->region);
        const CIDXNode* node = idData->SearchNode(path);
        if (!node)
            return 7;
        if (item->mask & IDXMaskIndex)
            item->index = indexOf(node->owner[0]);
        if (item->mask & IDXMaskAttribute)
            item->attribute = node->info.attribute;
        return 0;
    });
}

// item->index names the parent on the way in and, if returned data is asked for, the new or
// already existing child on the way out.
int IDXAddIndex(IDXITEM* item) {
    return checkedCall(item, [&] {
        CIDXString parentKey;
        if (!(item->mask & IDXMaskIndex) || keyOf(item->index, parentKey) != 0 || !(item->mask & IDXMaskName))
            return 2;
        std::string_view name;
        if (const int read = readText(item->name, name, true))
            return read;
        const uint8_t attribute = (item->mask & IDXMaskAttribute) ? item->attribute : 0;
        const bool report = (item->operation & IDXOperationReturnData) && (item->mask & IDXMaskIndex);
        CriticalSectionHold hold(idData->region);
        const CIDXCell* parent = idData->SearchCell(CIndexData::kCategoryTree, parentKey.View());
        if (!parent)
            return 8;
        // Marks the sibling numbers already taken. Children get numbers from 10 to 29, so this
        // call gives a category at most 20 of them.
        bool used[30] = {};
        for (const CIDXCell* child = parent->firstChild; child; child = child->nextSibling) {
            // Children of the root have one-group keys, whose number is the whole key.
            const int number =
                child->info.key.Count('/')
                    ? child->info.key.NumberAfterLast('/')
                    : static_cast<int>(CIDXString::KeyToIndex(child->info.key.View()) / 1000000);
            // For a one-group key, 10000000 / 1000000 gives 10. Numbers outside the range are
            // ignored, which also keeps the write inside the array.
            if (number >= 10 && number <= 29)
                used[number] = true;
            // A second child of the same name is refused with 10, and the caller can learn the
            // existing child's identifier. This comes before the test for a free number, so a full
            // parent still answers 10 for a known name.
            if (child->info.name == name) {
                if (report)
                    item->index = indexOf(child);
                return 10;
            }
        }
        // Takes the lowest free number, so gaps are filled: with 10, 11 and 13 in use the new
        // child gets 12. Code 11 means that none is free.
        int number = 10;
        while (number <= 29 && used[number])
            ++number;
        if (number > 29)
            return 11;
        // Under the root the number is the whole key; elsewhere it is appended, so 12 below "10"
        // gives "10/12".
        std::string key = parent == idData->root[0] ? std::string() : std::string(parentKey.View()) + "/";
        key += std::to_string(number);
        const int64_t index = CIDXString::KeyToIndex(key);
        // A key whose identifier falls outside this range is refused before a cell is made for it.
        if (index < 1000000 || index > 99999999)
            return 2;
        const int made = idData->AddCell(CIndexData::kCategoryTree, key, name, attribute);
        if (made == 0 && report)
            item->index = static_cast<IDXCategoryID>(index);
        return mapCode(made);
    });
}

// Name and attribute are changed under separate holds. A refused rename ends the call before the
// attribute is touched.
int IDXChangeIndex(IDXITEM* item) {
    return checkedCall(item, [&] {
        CIDXString key;
        if (!(item->mask & IDXMaskIndex) || keyOf(item->index, key) != 0)
            return 2;
        const uint8_t state = overrideState(item);
        if (item->mask & IDXMaskName) {
            std::string_view name;
            if (const int read = readText(item->name, name, true))
                return read;
            CriticalSectionHold hold(idData->region);
            if (const int renamed = idData->RenameCell(CIndexData::kCategoryTree, key.View(), name, state))
                return mapCode(renamed);
        }
        if (item->mask & IDXMaskAttribute) {
            CriticalSectionHold hold(idData->region);
            if (idData->ChangeAttributeCell(CIndexData::kCategoryTree, key.View(), item->attribute) != 0)
                return 8;
        }
        return 0;
    });
}

int IDXRemoveIndex(IDXITEM* item) {
    return checkedCall(item, [&] {
        CIDXString key;
        if (!(item->mask & IDXMaskIndex) || keyOf(item->index, key) != 0)
            return 2;
        CriticalSectionHold hold(idData->region);
        return mapCode(idData->RemoveCell(CIndexData::kCategoryTree, key.View(), overrideState(item)));
    });
}

int IDXSearchIndex(IDXITEM* item) {
    return checkedCall(item, [&] {
        CIDXString key;
        if (!(item->mask & IDXMaskIndex) || keyOf(item->index, key) != 0)
            return 2;
        // Copied under the hold and handed to the record after it, so the region is not kept while
        // the caller's text is made.
        std::string name;
        uint8_t attribute;
        {
            CriticalSectionHold hold(idData->region);
            const CIDXCell* cell = idData->SearchCell(CIndexData::kCategoryTree, key.View());
            if (!cell)
                return 8;
            name = cell->info.name.View();
            attribute = cell->info.attribute;
        }
        if ((item->mask & IDXMaskName) && item->name)
            giveText(item->name, name);
        if (item->mask & IDXMaskAttribute)
            item->attribute = attribute;
        return 0;
    });
}

SearchHandle* IDXFindFirstImage(IDXITEM* item, int* result) {
    return findFirst(result, [&](SearchHandle*& found) {
        if (!idData)
            return 1;
        std::string folder = ".";
        CIDXString category(".");
        // Without conditions no folder key is passed at all. With them, a folder or category that
        // the mask leaves out is passed as ".".
        bool conditions = item && (item->operation & IDXOperationConditions);
        if (conditions && (item->mask & IDXMaskPath)) {
            std::string_view text;
            if (const int read = readText(item->path, text, false))
                return read;
            folder = text;
        }
        if (conditions && (item->mask & IDXMaskIndex) && keyOf(item->index, category) != 0)
            return 2;
        auto handle = std::make_unique<SearchHandle>();
        handle->kind = 0;
        {
            // One hold covers the whole walk, so the results show the index at a single moment.
            // The handle carries the walk's state from GetFirstNode to each GetNextNode.
            CriticalSectionHold hold(idData->region);
            const std::optional<std::string_view> folderKey =
                conditions ? std::optional<std::string_view>(folder) : std::nullopt;
            for (CIDXNode* n = idData->GetFirstNode(*handle, category.View(), folderKey, 1); n;
                 n = idData->GetNextNode(*handle, 1))
                handle->results.push_back(imageEntry(n));
        }
        // finish reports into this local and findFirst passes it on, so the code and the handle
        // agree.
        int code = 0;
        found = finish(std::move(handle), 7, &code, fillItem, item);
        return code;
    });
}

SearchHandle* IDXFindFirstIndex(IDXITEM* item, int* result) {
    return findFirst(result, [&](SearchHandle*& found) {
        if (!idData)
            return 1;
        CIDXString key(".");
        const bool conditions = item && (item->operation & IDXOperationConditions);
        if (conditions && keyOf(item->index, key) != 0)
            return 2;
        auto handle = std::make_unique<SearchHandle>();
        handle->kind = 1;
        {
            CriticalSectionHold hold(idData->region);
            CIDXCell* cell = idData->GetFirstCell(*handle, CIndexData::kCategoryTree, key.View(), 1);
            // Without conditions the first cell, reached through ".", is left out; with a given
            // identifier the starting cell is itself the first result.
            if (cell && !conditions)
                cell = idData->GetNextCell(*handle, 1);
            for (; cell; cell = idData->GetNextCell(*handle, 1))
                handle->results.push_back(cellEntry(cell, true));
        }
        int code = 0;
        found = finish(std::move(handle), 8, &code, fillItem, item);
        return code;
    });
}

SearchHandle* IDXFindFirstPath(IDXITEM* item, int* result) {
    return findFirst(result, [&](SearchHandle*& found) {
        if (!idData)
            return 1;
        // Stays empty without a path condition, so the walk begins at the empty key. A null or
        // empty path in the record counts as no condition, not as an error.
        std::string start;
        if (item && (item->operation & IDXOperationConditions) && (item->mask & IDXMaskPath) && item->path &&
            *item->path) {
            std::string_view text;
            if (const int read = readText(item->path, text, false))
                return read;
            start = text;
        }
        auto handle = std::make_unique<SearchHandle>();
        handle->kind = 2;
        {
            CriticalSectionHold hold(idData->region);
            CIDXCell* cell = idData->GetFirstCell(*handle, CIndexData::kFolderTree, start, 1);
            // The root of the folder tree is never reported.
            if (cell == idData->root[1])
                cell = idData->GetNextCell(*handle, 1);
            for (; cell; cell = idData->GetNextCell(*handle, 1))
                handle->results.push_back(cellEntry(cell, false));
        }
        int code = 0;
        found = finish(std::move(handle), 8, &code, fillFolder, item);
        return code;
    });
}

int IDXFindNextImage(SearchHandle* handle, IDXITEM* item) {
    return trap([&] { return nextResult(handle, item, 0, 7, fillItem); });
}

int IDXFindNextIndex(SearchHandle* handle, IDXITEM* item) {
    // A null handle gives 7 here, while a finished one or one of another kind gives 8.
    if (!handle)
        return 7;
    return trap([&] { return nextResult(handle, item, 1, 8, fillItem); });
}

int IDXFindNextPath(SearchHandle* handle, IDXITEM* item) {
    return trap([&] { return nextResult(handle, item, 2, 8, fillFolder); });
}

// To be called once for each handle that a find-first call returned; null is accepted. The handle
// does not own its cell and node pointers, so the index is left alone.
int IDXCloseFind(SearchHandle* handle) {
    delete handle;
    return 0;
}

// Reports the path of the first node in one hash bucket. An empty bucket still returns 1, with
// empty text; 0 means a bucket out of range, no index or a failure caught by the trap.
int IDXFindFirstHash(int bucket, IDXStringRef* path) {
    if (bucket < 0 || bucket >= static_cast<int>(CIDXString::kBuckets))
        return 0;
    if (!idData)
        return 0;
    const int code = trap([&] {
        std::string text;
        {
            CriticalSectionHold hold(idData->region);
            if (const CIDXNode* head = idData->nodeHash[bucket].head)
                text = head->info.path.View();
        }
        giveText(path, text);
        return 1;
    });
    return code == 1 ? 1 : 0;
}
