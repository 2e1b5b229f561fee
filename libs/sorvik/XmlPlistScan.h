#pragma once

#include <cstddef>
#include <string_view>

namespace qlr::sorvik {

// Finds the data value of one key of an XML property list's top-level dictionary without building the
// whole tree. Only the plain form in which property lists are written is understood (a dictionary of
// data, string, integer and boolean values); anything else is Unknown and goes to the full parser.
enum class ScanResult { Found, NoKey, NotData, Unknown };
ScanResult scanPlistData(std::string_view xml, std::string_view key, std::string_view& base64);

// Decodes whole groups of base64 with white space between them into `out` (room for size / 4 * 3
// bytes); false for any other text.
bool decodeBase64(std::string_view text, char* out, size_t& length);

} // namespace qlr::sorvik
