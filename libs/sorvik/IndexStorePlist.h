#pragma once

#include <string>
#include <string_view>

class CIDXBuffer;

// The index file: an XML property list whose dictionary holds the table texts as data values.
class IndexStorePlist {
public:
    static constexpr const char* kIndexKey = "IDXIndex";
    static constexpr const char* kImageKey = "IDXImage";

    // 0, 3 when the file, the key or its data is missing or unreadable, 12 out of memory.
    static int ReadTable(const std::string& path, const char* key, CIDXBuffer& table);

    // Replaces one key of the file, keeping the others. The file is replaced atomically under an
    // exclusive lock on "<path>.lock". A file that does not parse is kept aside as
    // "<path>.damaged-<time>" and a new one written; that returns 3. Other failures return 1 and
    // leave the file as it was.
    static int WriteTable(const std::string& path, const char* key, std::string_view table);
};
