/*
 * Holds one table text in a growable malloc'd block and reads it back line by line. Appends write
 * at the cursor and finish with a zero byte, while SetData, PrepareData and AdoptData replace the
 * whole block. The readers see only the bytes before the first zero byte, whose count is kept up
 * to date as data arrives. The views they return point into the block, so a later append,
 * replacement or Free can invalidate them.
 */
#include "CIDXBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CIDXBuffer::~CIDXBuffer() {
    Free();
}

void CIDXBuffer::Free() {
    std::free(base);
    base = cursor = nullptr;
    used = capacity = textLength = 0;
}

// Callers include the closing zero byte in the needed size. The growth unit must not be zero, as
// it is a divisor.
int CIDXBuffer::Grow(size_t needed) {
    if (needed <= capacity)
        return 1;
    // Whole units of growth, at least doubling, so a large table is not copied once per unit.
    const size_t wanted = std::max(needed, capacity * 2);
    // With unit 256, capacity 1000 and 1010 needed, wanted is 2000, so 4 units give 2024.
    const size_t units = (wanted - capacity + growth - 1) / growth;
    const size_t grown = capacity + units * growth;
    char* bytes = static_cast<char*>(std::realloc(base, grown));
    // A failed realloc leaves the old block valid, so the members still describe it.
    if (!bytes)
        return 0;
    base = bytes;
    // The block may have moved, so the cursor is rebuilt from its offset.
    cursor = base + used;
    capacity = grown;
    return 1;
}

// The text must not come from this buffer, because growing may free the bytes it views.
int CIDXBuffer::Append(std::string_view text) {
    if (!Grow(used + text.size() + 1))
        return 0;
    std::memcpy(cursor, text.data(), text.size());
    // Equal counts mean no zero byte so far, so only the new bytes need a scan. Once one is found,
    // textLength stays put while used keeps growing.
    if (textLength == used) {
        const void* zero = std::memchr(text.data(), '\0', text.size());
        textLength += zero ? static_cast<size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
    }
    used += text.size();
    cursor = base + used;
    *cursor = '\0';
    return 1;
}

int CIDXBuffer::AppendNumber(uint8_t value) {
    char digits[8];
    const int count = std::snprintf(digits, sizeof digits, "%d", value);
    return Append(std::string_view(digits, static_cast<size_t>(count)));
}

int CIDXBuffer::AppendEntry(std::string_view key, uint8_t attribute, std::string_view value) {
    char number[4];
    size_t digits = 0;
    if (attribute >= 100)
        number[digits++] = static_cast<char>('0' + attribute / 100);
    if (attribute >= 10)
        number[digits++] = static_cast<char>('0' + attribute / 10 % 10);
    number[digits++] = static_cast<char>('0' + attribute % 10);
    const size_t size = key.size() + 1 + digits + 1 + value.size() + 1;
    // Room for the whole line is secured first, so a failure never leaves half an entry.
    if (!Grow(used + size + 1))
        return 0;
    char* line = cursor;
    std::memcpy(line, key.data(), key.size());
    line[key.size()] = ',';
    std::memcpy(line + key.size() + 1, number, digits);
    line[key.size() + 1 + digits] = ',';
    std::memcpy(line + key.size() + digits + 2, value.data(), value.size());
    line[size - 1] = '\n';
    if (textLength == used) {
        const void* zero = std::memchr(line, '\0', size);
        textLength += zero ? static_cast<size_t>(static_cast<const char*>(zero) - line) : size;
    }
    used += size;
    cursor = base + used;
    *cursor = '\0';
    return 1;
}

// The bytes must not lie in this buffer, whose old block is freed before the copy.
int CIDXBuffer::SetData(const char* bytes, size_t count) {
    char* copy = PrepareData(count);
    if (!copy)
        return 0;
    if (count)
        std::memcpy(copy, bytes, count);
    CommitData(count);
    return 1;
}

char* CIDXBuffer::PrepareData(size_t count) {
    char* fresh = static_cast<char*>(std::malloc(count + 1));
    if (!fresh)
        return nullptr;
    // The old block goes only after the new one exists. Used and capacity stay 0 until CommitData,
    // which must not be given more than the prepared count.
    std::free(base);
    base = cursor = fresh;
    used = capacity = textLength = 0;
    base[0] = '\0';
    return base;
}

void CIDXBuffer::AdoptData(char* block, size_t count) {
    std::free(base);
    base = block;
    CommitData(count);
}

char* CIDXBuffer::ReleaseData() {
    char* block = base;
    base = cursor = nullptr;
    used = capacity = textLength = 0;
    return block;
}

// Capacity leaves out the byte holding the zero, so the next append always reallocates.
void CIDXBuffer::CommitData(size_t count) {
    base[count] = '\0';
    used = capacity = count;
    cursor = base + used;
    const void* zero = std::memchr(base, '\0', used);
    textLength = zero ? static_cast<size_t>(static_cast<const char*>(zero) - base) : used;
}

std::string_view CIDXBuffer::Text() const {
    if (!base)
        return {};
    return {base, textLength};
}

std::string_view CIDXBuffer::Header() const {
    const std::string_view text = Text();
    return text.substr(0, text.find('\n'));
}

// Start with offset 0 and pass it back untouched. For "H\na,1,x,y\n" the first call starts at 2,
// yields key a, attribute 1 and value "x,y", and leaves offset 10, where the next call returns
// false.
bool CIDXBuffer::NextEntry(size_t& offset, Entry& entry) const {
    const std::string_view text = Text();
    if (offset == 0) {
        const size_t end = text.find('\n');
        offset = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (offset >= text.size())
        return false;
    // One entry per line: key, attribute, then the rest of the line, which may hold commas.
    size_t end = text.find('\n', offset);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view line = text.substr(offset, end - offset);
    // Without a final line feed this lands one past the text size, which still ends the walk.
    offset = end + 1;
    entry = {};
    const size_t first = line.find(',');
    const size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
    if (second == std::string_view::npos)
        return true;
    entry.key = line.substr(0, first);
    entry.attribute = line.substr(first + 1, second - first - 1);
    entry.value = line.substr(second + 1);
    return true;
}
