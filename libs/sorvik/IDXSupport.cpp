/*
 * Helpers for the exported functions: they translate result codes, recognise preset category keys,
 * and check and copy text that crosses the library's border. Text coming in goes through readText,
 * which relies on validUtf8; text going out leaves giveText as a zero-terminated copy.
 */
#include "IDXSupport.h"

#include "CIDXString.h"

#include <cstdlib>
#include <cstring>

namespace qlr::sorvik {

int mapCode(int internal) {
    switch (internal) {
    case 0:
        return 0;
    // Internal 1 is an allocation failure, so it becomes the same 12 that trap returns for
    // std::bad_alloc.
    case 1:
        return 12;
    case 2:
        return 9;
    case 3:
        return 7;
    case 4:
        return 10;
    case 5:
        return 8;
    case 6:
        return 13;
    case 8:
        return 2;
    case 17:
    case 18:
    case 19:
        return 14;
    default:
        return 1;
    }
}

bool isPresetKey(std::string_view key) {
    // Keys in the index are the canonical text of their identifier.
    const int64_t index = CIDXString::KeyToIndex(key);
    for (IDXCategoryID preset : kaPresetIndex)
        if (index == preset)
            return true;
    return false;
}

bool validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Mostly ASCII: eight bytes at a time while none has its high bit set.
        while (end - p >= 8) {
            uint64_t word;
            // Copied rather than read through a cast pointer, because p need not be aligned for a
            // 64-bit load.
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        int follow;
        uint32_t code;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its followers must all be left: with follow = 2 at least 3 bytes are
        // needed.
        if (end - p <= follow)
            return false;
        for (int i = 1; i <= follow; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The smallest code each length may carry, indexed by follow, so overlong forms fail: C0
        // 80 decodes to 0, below 0x80. Surrogates and codes above 0x10FFFF fail too.
        static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += follow + 1;
    }
    return true;
}

int readText(const IDXStringRef* ref, std::string_view& text, bool refuseBreaks) {
    if (!ref || !*ref)
        return 2;
    // Only a view of the caller's string, so it lasts no longer than that string does.
    text = std::string_view(*ref);
    if (refuseBreaks && text.find_first_of("\n\r") != std::string_view::npos)
        return 2;
    if (!validUtf8(text))
        return 12;
    return 0;
}

void giveText(IDXStringRef* ref, std::string_view text) {
    if (!ref)
        return;
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    *ref = copy;
}

} // namespace qlr::sorvik
