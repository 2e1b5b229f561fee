#pragma once

#include "Sorvik.h"

#include <string>

namespace qlr::test {

// A string handed to the index: keeps its bytes and the reference a record points at.
class InText {
public:
    explicit InText(std::string text) : bytes(std::move(text)), pointer(bytes.data()) {}
    InText(const InText&) = delete;
    InText& operator=(const InText&) = delete;
    IDXStringRef* ref() { return &pointer; }

private:
    std::string bytes;
    char* pointer;
};

// A string the index hands out; released when replaced or destroyed.
class OutText {
public:
    OutText() = default;
    OutText(const OutText&) = delete;
    OutText& operator=(const OutText&) = delete;
    ~OutText();
    IDXStringRef* ref();
    std::string str() const { return pointer ? pointer : ""; }
    bool given() const { return pointer != nullptr; }

private:
    char* pointer = nullptr;
};

// A fresh folder under the temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return folder; }
    // Creates an empty file (and its folders) and returns its path.
    std::string touch(const std::string& relative) const;

private:
    std::string folder;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Files a picture under a category; returns the code.
int addImage(const std::string& path, IDXCategoryID index, uint8_t attribute = 0);
// Creates a child category and returns its identifier (or -code on failure).
IDXCategoryID addIndex(IDXCategoryID parent, const std::string& name, uint8_t attribute = 0);
// Category of a filed picture, or -code.
IDXCategoryID categoryOf(const std::string& path);

} // namespace qlr::test
