/*
 * Opens table files by folder and name, reads, writes and seeks in them, and loads or rewrites
 * single tables inside them. An open call stores the stream in a shared map and puts its number in
 * lib->fileRef; later calls find the stream by that number until MyFreeLibrary2 closes it.
 * locateTable follows a directory in the file to a table's bytes, and loading, sizing and
 * rewriting build on it. The mutex covers the map, not the streams, so one library must not be
 * used or freed by two threads at once.
 */
#include "Hueforge.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int32_t kFileError = -138;
constexpr int32_t kNoMemory = -108;

// Open table files by reference number; the references are small positive integers.
struct FileTable {
    std::mutex mutex;
    std::map<int16_t, std::unique_ptr<std::fstream>> files;
    int16_t next = 1;
};

FileTable& files() {
    static FileTable table;
    return table;
}

std::fstream* fileOf(const VKLIBINFO* lib) {
    if (!lib || lib->fileRef <= 0)
        return nullptr;
    auto& t = files();
    std::lock_guard lock(t.mutex);
    auto it = t.files.find(lib->fileRef);
    return it == t.files.end() ? nullptr : it->second.get();
}

// The file's path, or empty when the folder or the name is missing, not absolute, or the name
// would leave the folder: a relative path could open somebody else's file.
std::filesystem::path pathOf(const VKLIBINFO* lib) {
    if (!lib || !lib->folderPath || !*lib->folderPath)
        return {};
    const size_t nameLen = strnlen(lib->fileName, sizeof lib->fileName);
    if (nameLen == 0 || nameLen == sizeof lib->fileName)
        return {};
    const std::string name(lib->fileName, nameLen);
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return {};
    std::filesystem::path folder(lib->folderPath);
    if (!folder.is_absolute())
        return {};
    return folder / name;
}

int32_t openFile(VKLIBINFO* lib, std::ios::openmode mode) {
    const auto path = pathOf(lib);
    if (path.empty())
        return kFileError;
    auto stream = std::make_unique<std::fstream>(path, mode | std::ios::binary);
    if (!stream->is_open())
        return kFileError;
    auto& t = files();
    std::lock_guard lock(t.mutex);
    // Starts at the number after the last one given out and passes over those still open; after
    // 32767 it goes back to 1, so a reference stays positive.
    int16_t ref = t.next;
    while (t.files.count(ref) || ref <= 0)
        ref = static_cast<int16_t>(ref <= 0 || ref == INT16_MAX ? 1 : ref + 1);
    t.next = static_cast<int16_t>(ref == INT16_MAX ? 1 : ref + 1);
    t.files.emplace(ref, std::move(stream));
    lib->fileRef = ref;
    return 0;
}

bool readAt(std::fstream& f, uint64_t position, void* buffer, uint64_t count, uint64_t fileSize) {
    // Subtracting avoids the overflow that position + count could cause: with 100 bytes, position
    // 98 and count 4, the check 4 > 2 refuses the read.
    if (position > fileSize || count > fileSize - position)
        return false;
    // A read that hit the end leaves the stream failed, and seeking would then do nothing.
    f.clear();
    f.seekg(static_cast<std::streamoff>(position));
    f.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return static_cast<uint64_t>(f.gcount()) == count;
}

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Finds the table's data position and size; every offset is checked against the file's length.
int64_t locateTable(std::fstream& f, const VKRESINFO* res, uint64_t* dataPosition) {
    f.clear();
    f.seekg(0, std::ios::end);
    const auto end = f.tellg();
    if (end < 0)
        return kFileError;
    const auto fileSize = static_cast<uint64_t>(end);
    unsigned char word[4];
    // The table type doubles as a file offset: the four bytes there give the directory's position.
    // The directory is a row count followed by 12-byte rows holding the type, the ID and, at byte
    // 8, the data position.
    if (!readAt(f, res->tableType, word, 4, fileSize))
        return kFileError;
    const uint64_t directory = le32(word);
    if (!readAt(f, directory, word, 4, fileSize))
        return kFileError;
    const uint64_t rows = le32(word);
    // Rejects an impossible row count before memory is requested for it. The read above proved
    // that directory + 4 lies within the file, so the subtraction cannot wrap.
    if (rows * 12 > fileSize - (directory + 4))
        return kFileError;
    std::vector<unsigned char> dir;
    try {
        dir.resize(static_cast<size_t>(rows * 12));
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    if (rows && !readAt(f, directory + 4, dir.data(), dir.size(), fileSize))
        return kFileError;
    for (uint64_t i = 0; i < rows; ++i) {
        const unsigned char* row = dir.data() + i * 12;
        if (le32(row) != res->tableType || le16(row + 4) != res->tableID)
            continue;
        const uint64_t at = le32(row + 8);
        if (!readAt(f, at, word, 4, fileSize))
            return kFileError;
        const uint64_t size = le32(word);
        if (size > fileSize - (at + 4))
            return kFileError;
        *dataPosition = at + 4;
        // Leaves the stream at the first data byte, after the size word; MyLoadLockResource2 reads
        // on from here without seeking.
        f.clear();
        f.seekg(static_cast<std::streamoff>(at + 4));
        return static_cast<int64_t>(size);
    }
    return kFileError;
}

} // namespace

extern "C" {

int32_t MyLoadLibrary2(VKLIBINFO* lib, int32_t mode) {
    if (mode == 0)
        return openFile(lib, std::ios::in);
    // Opening for both reading and writing does not create a missing file, so MyCreateFile has to
    // come first for a new one.
    if (mode == 1)
        return openFile(lib, std::ios::in | std::ios::out);
    return kFileError;
}

void MyFreeLibrary2(VKLIBINFO* lib) {
    if (!lib || lib->fileRef <= 0)
        return;
    auto& t = files();
    std::lock_guard lock(t.mutex);
    t.files.erase(lib->fileRef);
    lib->fileRef = 0;
}

// On success leaves an empty file, closed again on return; no reference is given out, so
// MyLoadLibrary2 is needed before writing.
int32_t MyCreateFile(VKLIBINFO* lib) {
    const auto path = pathOf(lib);
    if (path.empty())
        return kFileError;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out.is_open() ? 0 : kFileError;
}

int32_t MyFileRead(VKLIBINFO* lib, void* buffer, uint32_t count) {
    std::fstream* f = fileOf(lib);
    if (!f || (!buffer && count))
        return kFileError;
    // A short read counts as an error and leaves the stream failed until a call that clears it,
    // such as MyFileSeek.
    f->read(static_cast<char*>(buffer), count);
    return static_cast<uint32_t>(f->gcount()) == count ? 0 : kFileError;
}

int32_t MyFileWrite(VKLIBINFO* lib, const void* buffer, uint32_t count) {
    std::fstream* f = fileOf(lib);
    if (!f || (!buffer && count))
        return kFileError;
    f->clear();
    // A file stream needs a positioning call between reading and writing; this one makes the write
    // continue at the read position.
    f->seekp(f->tellg());
    f->write(static_cast<const char*>(buffer), count);
    f->flush();
    return f->good() ? 0 : kFileError;
}

int32_t MyFileSeek(VKLIBINFO* lib, uint32_t position) {
    std::fstream* f = fileOf(lib);
    if (!f)
        return kFileError;
    f->clear();
    f->seekg(position);
    f->seekp(position);
    return f->good() ? 0 : kFileError;
}

int64_t MySizeofFile(VKLIBINFO* lib) {
    std::fstream* f = fileOf(lib);
    if (!f)
        return kFileError;
    f->clear();
    const auto here = f->tellg();
    f->seekg(0, std::ios::end);
    const auto end = f->tellg();
    // Puts back the position, so asking for the size does not disturb a sequence of reads.
    f->seekg(here);
    return end < 0 ? kFileError : static_cast<int64_t>(end);
}

int64_t GetTableSize_fromTBL(VKLIBINFO* lib, VKRESINFO* res) {
    std::fstream* f = fileOf(lib);
    if (!f || !res)
        return kFileError;
    uint64_t at = 0;
    return locateTable(*f, res, &at);
}

int32_t MyLoadLockResource2(VKLIBINFO* lib, VKRESINFO* res) {
    const int64_t size = GetTableSize_fromTBL(lib, res);
    if (size < 0)
        return static_cast<int32_t>(size);
    if (MyNewPH(static_cast<size_t>(size), &res->dataHandle) != 0)
        return kNoMemory;
    res->data = MyLockPH(&res->dataHandle);
    if (MyFileRead(lib, res->data, static_cast<uint32_t>(size)) != 0) {
        // Gives up the handle just obtained and clears res->data, so a failed load leaves no
        // pointer to half-read data.
        MyUnlockFreeResource2(res);
        return kFileError;
    }
    if (SwapBinaryDataCheck())
        SwapBinaryData(res->data, static_cast<size_t>(size), res->elementWidth);
    res->loadedSize = static_cast<uint32_t>(size);
    return 0;
}

int32_t MyWriteTable(VKLIBINFO* lib, VKRESINFO* res, uint32_t size) {
    std::fstream* f = fileOf(lib);
    if (!f || !res || !res->data)
        return kFileError;
    uint64_t at = 0;
    const int64_t stored = locateTable(*f, res, &at);
    // A table is replaced in place, so its new data must have exactly the stored size; anything
    // else would run into what follows or leave old bytes behind.
    if (stored < 0 || static_cast<uint64_t>(stored) != size)
        return kFileError;
    if (SwapBinaryDataCheck())
        SwapBinaryData(res->data, size, res->elementWidth);
    f->clear();
    f->seekp(static_cast<std::streamoff>(at));
    f->write(static_cast<const char*>(res->data), size);
    f->flush();
    return f->good() ? 0 : kFileError;
}

void MyUnlockFreeResource2(VKRESINFO* res) {
    if (!res)
        return;
    MyDisposePH(&res->dataHandle);
    res->data = nullptr;
}

} // extern "C"
