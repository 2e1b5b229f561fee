#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Parameter file images for the tests, written by the project's own builder from source text.
namespace tondratest {

std::vector<uint8_t> build(const std::string& source);
// The shipped parameter source.
std::string shippedSource();
// A minimal recognition sub-block for the key, in the 768-byte or 1024-byte form.
std::string recognitionBlock(uint16_t key, int form, const std::string& extra = {});

uint32_t get32(const std::vector<uint8_t>& b, size_t at);
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v);

// Offsets of the first module's first sub-block inside an image written by the builder.
struct Layout {
    size_t moduleRow, moduleBlock, subRow, data;
    uint32_t dataSize;
};
Layout layout(const std::vector<uint8_t>& image);

} // namespace tondratest
