#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One table text in memory. Appending keeps one zero byte after the text.
class CIDXBuffer {
public:
    explicit CIDXBuffer(size_t growthUnit = 256) : growth(growthUnit) {}
    ~CIDXBuffer();
    CIDXBuffer(const CIDXBuffer&) = delete;
    CIDXBuffer& operator=(const CIDXBuffer&) = delete;

    // 1 on success; 0 when the buffer cannot grow, leaving the text as it was.
    int Append(std::string_view text);
    int AppendNumber(uint8_t value);
    // One table line: key, ",", the attribute in decimal, ",", value, line feed; as the five appends.
    int AppendEntry(std::string_view key, uint8_t attribute, std::string_view value);
    // The buffer then holds exactly these bytes.
    int SetData(const char* bytes, size_t count);
    // The same in two steps, for bytes made in place: room for up to `count` bytes (null when it
    // cannot be had, leaving the text as it was), then how many were made.
    char* PrepareData(size_t count);
    void CommitData(size_t count);
    // Takes a malloc'd block of at least count + 1 bytes as the contents.
    void AdoptData(char* block, size_t count);
    // Hands the malloc'd block to the caller, who frees it; the buffer is then empty.
    char* ReleaseData();
    void Free();

    // The text up to its first zero byte.
    std::string_view Text() const;

    // The header line, and the entries after it: key, attribute and the rest of the line.
    std::string_view Header() const;
    struct Entry {
        std::string_view key;
        std::string_view attribute;
        std::string_view value;
    };
    // Starts after the header; returns false at the end of the text. Lines without two commas
    // come back with an empty key.
    bool NextEntry(size_t& offset, Entry& entry) const;

private:
    int Grow(size_t needed);

    char* base = nullptr;
    char* cursor = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    size_t growth;
    size_t textLength = 0; // bytes before the first zero byte
};
