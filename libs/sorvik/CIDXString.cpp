/*
 * Holds text that is either owned or borrowed, told apart by capacity: 0 means there is no buffer
 * for this string to free or write. Append goes through Copy, which takes its buffer from Reserve
 * and so turns borrowed text into an owned copy. The static functions hash keys and convert
 * between a numeric identifier and its slash-separated key, which takes two digits for each group
 * after the first.
 */
#include "CIDXString.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

CIDXString::CIDXString(std::string_view text) {
    Copy(text);
}

CIDXString::CIDXString(const CIDXString& other) {
    Copy(other.View());
}

CIDXString& CIDXString::operator=(const CIDXString& other) {
    if (this != &other)
        Copy(other.View());
    return *this;
}

CIDXString::~CIDXString() {
    if (capacity)
        std::free(text);
}

void CIDXString::Borrow(const char* zeroTerminated, size_t count) {
    // Frees an owned buffer and sets capacity to 0, so the destructor leaves the borrowed text
    // alone.
    Reserve(0);
    text = const_cast<char*>(zeroTerminated); // never written: the first change copies it
    length = count;
}

void CIDXString::Reserve(size_t bytes) {
    if (bytes == 0) {
        if (capacity)
            std::free(text);
        text = nullptr;
        capacity = length = 0;
        return;
    }
    if (bytes <= capacity)
        return;
    // Borrowed text (capacity 0) is not ours to grow; the caller copies the new contents in.
    char* grown = static_cast<char*>(std::realloc(capacity ? text : nullptr, bytes));
    // realloc leaves the old buffer intact when it fails, so the string keeps its text.
    if (!grown)
        throw std::bad_alloc();
    text = grown;
    capacity = bytes;
}

void CIDXString::Copy(std::string_view source) {
    // Empty text keeps an owned buffer for reuse.
    if (source.empty()) {
        if (!capacity)
            text = nullptr;
        else if (text)
            text[0] = '\0';
        length = 0;
        return;
    }
    // The source may be a piece of this very text, which realloc could move or free, so it is
    // copied out first.
    if (text && source.data() >= text && source.data() < text + std::max(capacity, length + 1)) {
        CIDXString copy(source);
        Copy(copy.View());
        return;
    }
    Reserve(source.size() + 1);
    std::memcpy(text, source.data(), source.size());
    length = source.size();
    text[length] = '\0';
}

void CIDXString::Append(std::string_view source) {
    if (source.empty())
        return;
    std::string joined(View());
    joined.append(source);
    Copy(joined);
}

int CIDXString::NumberAfterLast(char c) const {
    const std::string_view v = View();
    const size_t at = v.rfind(c);
    if (at == std::string_view::npos || at == 0)
        return 0;
    int value = 0;
    // A value below 100000000 takes one more digit, so the result is at most 999999999 and fits an
    // int.
    for (size_t i = at + 1; i < v.size() && v[i] >= '0' && v[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (v[i] - '0');
    return value;
}

size_t CIDXString::Count(char c) const {
    const std::string_view v = View();
    return static_cast<size_t>(std::count(v.begin(), v.end(), c));
}

uint32_t CIDXString::RawHash(std::string_view text) {
    // h = h * 137 + c per byte, four bytes per step so the multiplications do not wait on each other.
    constexpr uint32_t p1 = 137u, p2 = p1 * p1, p3 = p2 * p1, p4 = p3 * p1;
    const auto byte = [&](size_t i) {
        // Bytes count as signed: 0xC3 adds -61 modulo 2^32, so non-ASCII text depends on this cast
        // for its bucket.
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(text[i])));
    };
    uint32_t h = 0;
    size_t i = 0;
    for (; i + 4 <= text.size(); i += 4)
        h = h * p4 + byte(i) * p3 + byte(i + 1) * p2 + byte(i + 2) * p1 + byte(i + 3);
    for (; i < text.size(); ++i)
        h = h * p1 + byte(i);
    return h;
}

int CIDXString::IndexToKey(int32_t index, CIDXString& key) {
    if (index == -1) {
        key.Copy(".");
        return 0;
    }
    if (index < 1000000 || index > 99999999)
        return 2;
    const std::string digits = std::to_string(index);
    // An odd digit count means a one-digit first group: 1020300 splits into 1, 02, 03 and 00 and
    // gives 1/2/3, as a zero group ends the key.
    const size_t first = digits.size() % 2 ? 1 : 2;
    std::string out = std::to_string(std::stoi(digits.substr(0, first)));
    for (size_t at = first; at + 2 <= digits.size(); at += 2) {
        const int group = (digits[at] - '0') * 10 + (digits[at + 1] - '0');
        if (group == 0)
            break;
        out += '/';
        out += std::to_string(group);
    }
    key.Copy(out);
    return 0;
}

int64_t CIDXString::KeyToIndex(std::string_view key) {
    if (key == ".")
        return -1;
    key = key.substr(0, 19);
    int64_t value = 0;
    int groups = 0;
    size_t at = 0;
    while (true) {
        const size_t slash = key.find('/', at);
        const std::string_view group =
            key.substr(at, slash == std::string_view::npos ? key.size() - at : slash - at);
        int64_t number = 0;
        for (size_t i = 0; i < group.size() && group[i] >= '0' && group[i] <= '9' && number < 1000000; ++i)
            number = number * 10 + (group[i] - '0');
        // Saturate: an over-long key only has to land above the valid range.
        value = std::min<int64_t>(value * 100 + number, 1000000000000LL);
        ++groups;
        if (slash == std::string_view::npos)
            break;
        at = slash + 1;
    }
    // Absent groups count as 00, so 1/2/3 goes from 10203 to 1020300. Five groups such as
    // 1/2/3/4/5 give 102030405, above the range.
    for (; groups < 4; ++groups)
        value = std::min<int64_t>(value * 100, 1000000000000LL);
    return value;
}
