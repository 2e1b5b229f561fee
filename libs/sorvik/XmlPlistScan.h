#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qlr::sorvik {

// Finds the data value of one key of an XML property list's top-level dictionary without building the
// whole tree. Only the plain form in which property lists are written is understood (a dictionary of
// data, string, integer and boolean values); anything else is Unknown and goes to the full parser.
enum class ScanResult { Found, NoKey, NotData, Unknown };
ScanResult scanPlistData(std::string_view xml, std::string_view key, std::string_view& base64);

// The key and value text of every entry of a plain property list whose values are all data, under
// keys that need no escaping; false for anything else.
bool scanDataPlist(std::string_view xml, std::vector<std::pair<std::string_view, std::string_view>>& entries);

// One value of a dictionary to write: its bytes, or its base64 text exactly as the writer lays it
// out (see canonicalBase64).
struct PlistDataValue {
    std::string_view key;
    std::string_view bytes;
    std::string_view laidOut;
    bool isLaidOut = false;
};

// Writes a dictionary of data values as the platform's property-list writer lays it out; false when
// a key would need escaping.
bool writeDataPlist(const std::vector<PlistDataValue>& entries, std::string& xml);

// Whether the text between <data> and </data> is exactly what writeDataPlist makes of some bytes.
bool canonicalBase64(std::string_view text);

// Decodes whole groups of base64 with white space between them into `out` (room for size / 4 * 3
// bytes); false for any other text.
bool decodeBase64(std::string_view text, char* out, size_t& length);

} // namespace qlr::sorvik
