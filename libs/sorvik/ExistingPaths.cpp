/*
 * Answers many existence questions by grouping the queries by folder, reading a folder's names
 * into a small hash table and looking the names up there. A folder that cannot be opened, or a
 * name that a listing cannot settle, falls back to one stat call per path. The flags come back in
 * the order of the queries, whatever order the folders are visited in.
 */
#include "ExistingPaths.h"

#include <algorithm>
#include <bit>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <new>
#include <string>
#include <sys/stat.h>

namespace qlr::sorvik {

namespace {

bool statExists(std::string_view path, std::string& scratch) {
    scratch.assign(path);
    struct stat info {};
    return ::fstatat(AT_FDCWD, scratch.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The names of one folder, in an open table.
class Listing {
public:
    bool read(const std::string& folder) {
        bytes.clear();
        entries.clear();
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return false;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            entries.push_back({std::hash<std::string_view>()(name), bytes.size(), name.size()});
            bytes.append(name);
        }
        ::closedir(dir);
        // A power of two, so a mask can replace the modulo, and at least twice the entries, so a
        // free slot is left to end each probe: 9 names ask for 18 and get 32 slots.
        const size_t size = std::bit_ceil(std::max<size_t>(entries.size() * 2, 16));
        slots.assign(size, 0);
        for (size_t e = 0; e < entries.size(); ++e) {
            size_t i = entries[e].hash & (size - 1);
            while (slots[i])
                i = (i + 1) & (size - 1);
            slots[i] = e + 1;
        }
        return true;
    }
    bool contains(std::string_view name) const {
        const size_t hash = std::hash<std::string_view>()(name);
        const size_t mask = slots.size() - 1;
        for (size_t i = hash & mask; slots[i]; i = (i + 1) & mask) {
            const Entry& e = entries[slots[i] - 1];
            if (e.hash == hash && std::string_view(bytes.data() + e.offset, e.length) == name)
                return true;
        }
        return false;
    }

private:
    struct Entry {
        size_t hash;
        // An offset, not a pointer, because the bytes can move while the string grows.
        size_t offset;
        size_t length;
    };
    std::string bytes;
    std::vector<Entry> entries;
    std::vector<size_t> slots; // entry + 1, 0 when free
};

} // namespace

std::vector<uint8_t> ExistingPaths::check(const std::vector<std::string_view>& folders,
                                          const std::vector<Query>& queries) {
    std::vector<uint8_t> exists(queries.size(), 0);
    // The queries of each folder together.
    std::vector<uint32_t> first(folders.size() + 1, 0);
    for (const Query& q : queries)
        ++first[q.folder + 1];
    // Running sums turn the counts into start positions: counts 2, 0, 3 give first = 0, 2, 2, 5,
    // and folder f owns order[first[f]] up to, not including, order[first[f + 1]].
    for (size_t f = 0; f < folders.size(); ++f)
        first[f + 1] += first[f];
    std::vector<uint32_t> order(queries.size());
    {
        std::vector<uint32_t> fill(first.begin(), first.end() - 1);
        for (uint32_t q = 0; q < queries.size(); ++q)
            order[fill[queries[q].folder]++] = q;
    }

    // Each folder is listed once, on the caller's thread (the library starts no threads).
    Listing listing;
    std::string folder;
    std::string scratch;
    for (size_t f = 0; f < folders.size(); ++f) {
        // A path such as "/a" has an empty folder part, which means the root.
        folder.assign(folders[f].empty() ? std::string_view("/") : folders[f]);
        const bool listed = listing.read(folder);
        for (uint32_t at = first[f]; at < first[f + 1]; ++at) {
            const Query& q = queries[order[at]];
            const std::string_view name = q.path.substr(q.path.rfind('/') + 1);
            // A path ending in a slash has an empty name, which no listing holds, so such paths
            // are asked for directly.
            const bool special = name.empty() || name == "." || name == "..";
            exists[order[at]] = (listed && !special) ? listing.contains(name) : statExists(q.path, scratch);
        }
    }
    return exists;
}

} // namespace qlr::sorvik
