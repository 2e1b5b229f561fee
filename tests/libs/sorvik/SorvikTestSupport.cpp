/*
 * Gives the tests temporary files and thin wrappers that fill an IDXITEM, call the index and turn
 * the outcome into one return value. A record only points at its name, so the local InText that
 * owns the bytes has to live until the call returns.
 */
#include "SorvikTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qlr::test {

OutText::~OutText() {
    std::free(pointer);
}

// Drops the string of an earlier call first, so given() afterwards speaks only for the next call
// and nothing leaks when the pointer is overwritten.
IDXStringRef* OutText::ref() {
    std::free(pointer);
    pointer = nullptr;
    return &pointer;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvik-test.XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    folder = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code, remove_all reports file errors instead of throwing, and a throw from a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string TempFolder::touch(const std::string& relative) const {
    const std::filesystem::path file = std::filesystem::path(folder) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file.string()).flush();
    return file.string();
}

// A missing file reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int addImage(const std::string& path, IDXCategoryID index, uint8_t attribute) {
    InText name(path);
    IDXITEM item{};
    item.name = name.ref();
    item.index = index;
    item.attribute = attribute;
    item.mask = IDXMaskName | IDXMaskIndex | IDXMaskAttribute;
    return IDXAddImage(&item);
}

IDXCategoryID addIndex(IDXCategoryID parent, const std::string& name, uint8_t attribute) {
    InText text(name);
    IDXITEM item{};
    item.operation = IDXOperationReturnData;
    item.name = text.ref();
    item.index = parent;
    item.attribute = attribute;
    item.mask = IDXMaskName | IDXMaskIndex | IDXMaskAttribute;
    const int code = IDXAddIndex(&item);
    // The index field carries the parent in and the new identifier out; a code of 2 comes back as
    // -2.
    return code == 0 ? item.index : -code;
}

IDXCategoryID categoryOf(const std::string& path) {
    InText name(path);
    IDXITEM item{};
    item.name = name.ref();
    item.mask = IDXMaskName | IDXMaskIndex;
    const int code = IDXSearchImage(&item);
    return code == 0 ? item.index : -code;
}

} // namespace qlr::test
