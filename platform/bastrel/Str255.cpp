/*
 * Cuts UTF-8 text to byte limits without splitting a character, for C buffers, strings and
 * length-prefixed records. Every path measures bytes in UTF-8 and leaves the choice of the cut to
 * utf8Prefix.
 */
#include "Str255.h"

#include <algorithm>
#include <cstring>

namespace qlr {

std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes)
        return utf8;
    // With "aé" (61 C3 A9) and a limit of 2, the byte at the cut is A9, so the cut moves back to 1
    // and "a" remains.
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut lands before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.substr(0, cut);
}

void copyUtf8ToBuffer(std::string_view utf8, char* buffer, std::size_t size) {
    if (size == 0)
        return;
    // One byte is held back for the terminating zero, which the fill below writes even when the
    // text is cut.
    const std::string_view part = utf8Prefix(utf8, size - 1);
    std::memcpy(buffer, part.data(), part.size());
    std::memset(buffer + part.size(), 0, size - part.size());
}

void copyTextToBuffer(const QString& text, char* buffer, std::size_t size) {
    const QByteArray utf8 = text.toUtf8();
    copyUtf8ToBuffer(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), buffer, size);
}

QString cutToUtf8Bytes(const QString& text, std::size_t maxBytes) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view cut =
        utf8Prefix(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), maxBytes);
    return QString::fromUtf8(cut.data(), static_cast<qsizetype>(cut.size()));
}

} // namespace qlr

void Str255::clear() {
    std::memset(data, 0, sizeof data);
}

void Str255::assign(std::string_view utf8, int capacity) {
    // Clearing comes first to zero the tail, so utf8 must not point into this same record.
    clear();
    // The length has to fit in one byte, and a negative capacity gives an empty string.
    const auto cap = static_cast<std::size_t>(std::clamp(capacity, 0, 255));
    const std::string_view part = qlr::utf8Prefix(utf8, cap);
    data[0] = static_cast<uint8_t>(part.size());
    std::memcpy(data + 1, part.data(), part.size());
}

Str255 Str255::fromQString(const QString& s, int capacity) {
    Str255 r;
    const QByteArray u = s.toUtf8();
    r.assign(std::string_view(u.constData(), static_cast<std::size_t>(u.size())), capacity);
    return r;
}
