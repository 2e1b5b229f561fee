#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Key and path string of the index: owns a zero-terminated UTF-8 buffer, compared byte-wise.
class CIDXString {
public:
    CIDXString() = default;
    explicit CIDXString(std::string_view text);
    CIDXString(const CIDXString& other);
    CIDXString& operator=(const CIDXString& other);
    ~CIDXString();

    // Throws std::bad_alloc when the buffer cannot grow.
    void Copy(std::string_view text);
    void Append(std::string_view text);
    void Clear() { Reserve(0); }
    // Points at text that outlives this string instead of copying it; `capacity` stays 0.
    void Borrow(const char* zeroTerminated, size_t count);

    std::string_view View() const { return {text ? text : "", length}; }
    const char* CStr() const { return text ? text : ""; }
    size_t Length() const { return length; }
    bool Empty() const { return length == 0; }
    bool operator==(std::string_view other) const { return View() == other; }

    // Number after the last `c`; 0 when there is none or `c` is the first character.
    int NumberAfterLast(char c) const;
    size_t Count(char c) const;
    uint32_t GetHashKey() const { return HashKey(View()); }

    static constexpr uint32_t kBuckets = 1987;
    static uint32_t HashKey(std::string_view text) { return RawHash(text) % kBuckets; }
    // The hash before it is reduced to a bucket.
    static uint32_t RawHash(std::string_view text);

    // Identifier → key ("." for -1); returns 0, or 2 for an identifier outside the valid range.
    static int IndexToKey(int32_t index, CIDXString& key);
    // Key → identifier ("." gives -1); a key of more than four groups gives a value above the range.
    static int64_t KeyToIndex(std::string_view key);

private:
    void Reserve(size_t bytes);

    char* text = nullptr;
    size_t capacity = 0;
    size_t length = 0;
};
