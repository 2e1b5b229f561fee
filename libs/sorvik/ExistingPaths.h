#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qlr::sorvik {

// Tells which of many paths name an existing file-system object (links not followed). Each folder
// is listed once instead of one look-up per path.
class ExistingPaths {
public:
    // Each path's folder is `folders[folder]`, its name what follows the last "/".
    struct Query {
        std::string_view path;
        uint32_t folder;
    };
    // One flag per query. Throws std::bad_alloc.
    static std::vector<uint8_t> check(const std::vector<std::string_view>& folders,
                                      const std::vector<Query>& queries);
};

} // namespace qlr::sorvik
