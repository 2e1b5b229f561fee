#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

// A length-prefixed string of at most 255 bytes, as fixed-layout records carry names: byte 0 is the
// length, bytes 1..255 the text (UTF-8). Bytes past the length are kept zero so records compare equal.
struct Str255 {
    uint8_t data[256] = {};

    uint8_t length() const { return data[0]; }
    const char* bytes() const { return reinterpret_cast<const char*>(data + 1); }
    std::string_view view() const { return {bytes(), length()}; }
    bool empty() const { return data[0] == 0; }
    void clear();
    // Copies at most `capacity` bytes (≤ 255), cut on a UTF-8 character boundary.
    void assign(std::string_view utf8, int capacity = 255);
    QString toQString() const { return QString::fromUtf8(bytes(), length()); }
    static Str255 fromQString(const QString& s, int capacity = 255);

    friend bool operator==(const Str255& a, const Str255& b) { return a.view() == b.view(); }
};
static_assert(sizeof(Str255) == 256);

namespace qlr {
// The longest prefix of utf8 of at most maxBytes bytes that does not split a character.
std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes);
// Copies into a fixed C buffer of `size` bytes (zero-terminated), cut on a character boundary.
void copyUtf8ToBuffer(std::string_view utf8, char* buffer, std::size_t size);
// The same for text: its UTF-8 form copied into the buffer, the rest of the buffer zeroed.
void copyTextToBuffer(const QString& text, char* buffer, std::size_t size);
// The longest start of text whose UTF-8 form fits in maxBytes bytes.
QString cutToUtf8Bytes(const QString& text, std::size_t maxBytes);
} // namespace qlr
