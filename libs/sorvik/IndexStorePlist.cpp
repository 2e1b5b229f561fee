/*
 * Keeps a table as one data value in a property-list file that can hold other keys as well.
 * Reading first tries a quick scan for the plain layout and falls back to libplist. Writing takes
 * an exclusive lock on a side file, clears left-over temporaries, joins the new value with those
 * already stored, and swaps the finished file in by rename, so a reader opening the path gets the
 * old file or the new one, not a mixture. When the existing file cannot be parsed as a dictionary,
 * it is moved aside first, and the caller gets 3 even though the new file was written.
 */
#include "IndexStorePlist.h"

#include "CIDXBuffer.h"
#include "XmlPlistScan.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistFree>;

// Owns a descriptor and closes it on every way out of a function; for the lock file, closing is
// also what gives up the lock. A negative value means there is nothing to close.
class Fd {
public:
    explicit Fd(int value = -1) : fd(value) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
};

// A file's bytes in one malloc'd block, with room for a zero byte after them.
struct Block {
    std::unique_ptr<char, FreeBytes> data;
    size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};

// 0 read, -1 missing, 1 unreadable.
int readWhole(const std::string& path, Block& block) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? -1 : 1;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return 1;
    // Sized by the file, so a large index is read in one piece; a file that grew meanwhile is read on.
    size_t room = static_cast<size_t>(info.st_size) + 1;
    // The spare byte in room lets the last read return 0 without growing the block, and the other
    // extra byte is for the closing zero: a 100-byte file gets room 101 in a block of 102.
    block.data.reset(static_cast<char*>(std::malloc(room + 1)));
    block.size = 0;
    if (!block.data)
        throw std::bad_alloc();
    while (true) {
        if (block.size == room) {
            char* grown = static_cast<char*>(std::realloc(block.data.get(), room * 2 + 1));
            if (!grown)
                throw std::bad_alloc();
            // After a successful realloc the old pointer is no longer valid, so the owner has to
            // let go of it; reset alone would free it a second time.
            block.data.release();
            block.data.reset(grown);
            room *= 2;
        }
        const ssize_t got = ::read(fd.get(), block.data.get() + block.size, room - block.size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (got == 0)
            break;
        block.size += static_cast<size_t>(got);
    }
    block.data.get()[block.size] = '\0';
    return 0;
}

// The text of the file without the zero bytes written after it.
std::string_view xmlText(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    return bytes;
}

// Parses the file's bytes (XML, or binary), passing over the zero bytes written after the text.
Plist parse(std::string_view bytes) {
    const std::string_view text = xmlText(bytes);
    // The parser takes a 32-bit length, so a larger text gives an empty result, as a failed parse
    // does, and the callers test for that.
    if (text.empty() || text.size() > UINT32_MAX)
        return Plist();
    plist_t root = nullptr;
    plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &root);
    return Plist(root);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take fewer bytes than it was given, so the loop goes on with the rest.
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

void splitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.rfind('/');
    // "/a/b" splits into "/a" and "b", "/b" into "/" and "b", and a bare "b" into "." and "b". A
    // path ending in a slash gives an empty name, which WriteTable refuses.
    folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writers hold the lock, so any temporary file of ours left in the folder is from a writer that died.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        // mkstemp puts six characters in place of the X's, so only names of exactly that length
        // after the prefix are removed.
        if (entryName.size() == prefix.size() + 6 && entryName.starts_with(prefix))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool keepAside(const std::string& path, std::string& backup) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // RENAME_NOREPLACE keeps an earlier backup from being overwritten. When the name is taken,
    // "-1" to "-99" are tried in turn; any other error gives up at once.
    for (int n = 0; n < 100; ++n) {
        backup = path + ".damaged-" + stamp + (n ? "-" + std::to_string(n) : std::string());
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool replaceFile(const std::string& path, const std::string& folder, const std::string& tempPrefix,
                 const char* data, size_t size) {
    // The temporary file lies in the target's own folder, because rename cannot cross file
    // systems.
    std::string temp = folder + "/" + tempPrefix + "XXXXXX";
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0)
        return false;
    // The order matters: the data is synced before the rename, so the final name is not given to a
    // file whose contents have yet to reach the disk.
    const bool written = ::fchmod(fd.get(), 0600) == 0 && writeAll(fd.get(), data, size) &&
                         ::fsync(fd.get()) == 0 && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is a change to the folder, so the folder is synced as well. A failure here is not
    // reported, since the new file is already in place.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return true;
}

} // namespace

int IndexStorePlist::ReadTable(const std::string& path, const char* key, CIDXBuffer& table) {
    Block bytes;
    if (readWhole(path, bytes) != 0)
        return 3;
    // The plain form the index writes is read without building the whole tree, which would decode
    // every data value of the file; any other form goes to the full parser.
    std::string_view base64;
    switch (qlr::sorvik::scanPlistData(xmlText(bytes.view()), key, base64)) {
    case qlr::sorvik::ScanResult::Found: {
        // Decoded in place: the bytes come out no faster than they are read.
        char* out = bytes.data.get();
        size_t length = 0;
        if (qlr::sorvik::decodeBase64(base64, out, length)) {
            // The table takes over the block, so it is released here, and only once decoding has
            // succeeded.
            table.AdoptData(bytes.data.release(), length);
            return 0;
        }
        // What was decoded is gone; the full parser reads the file again.
        if (readWhole(path, bytes) != 0)
            return 3;
        break;
    }
    case qlr::sorvik::ScanResult::NoKey:
    // The scan understood the file well enough to rule the key out, so the full parser is not
    // asked.
    case qlr::sorvik::ScanResult::NotData:
        return 3;
    case qlr::sorvik::ScanResult::Unknown:
        break;
    }
    Plist root = parse(bytes.view());
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return 3;
    plist_t value = plist_dict_get_item(root.get(), key);
    if (!value || plist_get_node_type(value) != PLIST_DATA)
        return 3;
    uint64_t length = 0;
    const char* data = plist_get_data_ptr(value, &length);
    if (!table.SetData(data ? data : "", data ? static_cast<size_t>(length) : 0))
        return 12;
    return 0;
}

int IndexStorePlist::WriteTable(const std::string& path, const char* key, std::string_view table) {
    std::string folder;
    std::string name;
    splitPath(path, folder, name);
    if (name.empty())
        return 1;
    // The lock is on a separate file because each write replaces the table file itself; a lock on
    // that one would stay with the old file after the rename.
    Fd lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        return 1;
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return 1;
    const std::string tempPrefix = "." + name + ".tmp-";
    removeStaleTemporaries(folder, tempPrefix);

    int result = 0;
    Block bytes;
    Plist root;
    const int read = readWhole(path, bytes);
    // A file that exists but cannot be read stops the write, as replacing it would lose its other
    // values.
    if (read == 1)
        return 1;
    // A file of data values only, as the index writes it, is rewritten without building the whole
    // tree; the text comes out as the full writer lays it out.
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    if (read == -1 || qlr::sorvik::scanDataPlist(xmlText(bytes.view()), entries)) {
        std::string data(table);
        // The stored value is the table plus one zero byte, here and in the libplist branch below.
        data.push_back('\0');
        // Sized before the loop so the strings stay where they are: values holds views into them,
        // and also into bytes and data, until the text is written.
        std::vector<std::string> decoded(entries.size());
        std::vector<qlr::sorvik::PlistDataValue> values;
        bool plain = true;
        bool replaced = false;
        for (size_t i = 0; i < entries.size() && plain; ++i) {
            const auto& [name, base64] = entries[i];
            if (name == key) {
                values.push_back({key, data, {}, false});
                replaced = true;
            } else if (qlr::sorvik::canonicalBase64(base64)) {
                values.push_back({name, {}, base64, true}); // copied as it is
            } else {
                // Four base64 characters give at most three bytes, so 8 characters get room for 6;
                // the second resize cuts the string to the decoded length.
                decoded[i].resize(base64.size() / 4 * 3);
                size_t length = 0;
                // A value that does not decode ends the loop, and the file goes to the full parser
                // instead.
                plain = qlr::sorvik::decodeBase64(base64, decoded[i].data(), length);
                decoded[i].resize(length);
                values.push_back({name, decoded[i], {}, false});
            }
        }
        if (!replaced)
            values.push_back({key, data, {}, false});
        std::string text;
        if (plain && qlr::sorvik::writeDataPlist(values, text)) {
            text.push_back('\0');
            return replaceFile(path, folder, tempPrefix, text.data(), text.size()) ? 0 : 1;
        }
    }
    if (read == 0) {
        root = parse(bytes.view());
        // The damaged file must be safely out of the way before an empty dictionary takes its
        // place; if it cannot be renamed, nothing is written.
        if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
            std::string backup;
            if (!keepAside(path, backup))
                return 1;
            root.reset();
            result = 3;
        }
    }
    if (!root)
        root.reset(plist_new_dict());
    if (!root)
        return 1;
    std::string data(table);
    data.push_back('\0');
    // The dictionary takes ownership of the new node and replaces any value already under the key,
    // leaving the other keys alone.
    plist_dict_set_item(root.get(), key, plist_new_data(data.data(), data.size()));

    char* xml = nullptr;
    uint32_t xmlLength = 0;
    plist_to_xml(root.get(), &xml, &xmlLength);
    if (!xml)
        return 1;
    std::string text(xml, xmlLength);
    plist_to_xml_free(xml);
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    text.push_back('\0');
    if (!replaceFile(path, folder, tempPrefix, text.data(), text.size()))
        return 1;
    return result;
}
