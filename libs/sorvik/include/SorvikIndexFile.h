#pragma once

// Where the index file lives and how the application loads and writes it: the user's preferences
// folder ($XDG_CONFIG_HOME, else ~/.config), named from the application id without its last
// character plus ".index.plist". Header-only: it calls the exported IDX functions.

#include "Sorvik.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace qlr::sorvik {

inline constexpr const char* kApplicationId = "com.velmora.Quillora";

// The preferences folder, ending in "/"; empty when neither variable is set.
inline std::string indexFileFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return std::string(config) + "/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.config/";
    return {};
}

inline std::string indexFileName() {
    const std::string id = kApplicationId;
    return id.substr(0, id.size() - 1) + ".index.plist";
}

// Files of earlier releases, newest first.
inline std::vector<std::string> transferIndexFileLists() {
    return {"com.velmora.QuilloraScan.index.plist", "com.velmora.Quillora4.index.plist",
            "com.velmora.Quillora3.index.plist",    "com.velmora.QuilloraBrowser.index.plist",
            "com.velmora.Quillora2.index.plist",    "com.velmora.Quillora1.index.plist"};
}

// Loads both tables from `folder`, importing one earlier release's file when the current one is
// missing; returns the first error (3 when the current file was missing, also after an import).
inline int loadIndexFiles(const std::string& folder) {
    std::string folderText = folder;
    IDXStringRef folderRef = folderText.data();
    if (const int set = IDXSetFilePath(&folderRef))
        return set;
    std::string name = indexFileName();
    struct stat info {};
    if (::stat((folder + "/" + name).c_str(), &info) != 0) {
        for (const std::string& earlier : transferIndexFileLists()) {
            std::string path = folder + "/" + earlier;
            if (::stat(path.c_str(), &info) != 0)
                continue;
            IDXStringRef pathRef = path.data();
            if (const int imported = IDXImportIndexFile(&pathRef))
                return imported;
            if (const int imported = IDXImportImageFile(&pathRef))
                return imported;
            break;
        }
    }
    IDXStringRef nameRef = name.data();
    if (const int loaded = IDXLoadIndexFile(&nameRef))
        return loaded;
    return IDXLoadImageFile(&nameRef);
}

// Writes both tables into `folder`; returns the first failure, so a damaged file that was kept
// aside (3) is reported even though the image table was then written.
inline int writeIndexFiles(const std::string& folder) {
    std::string folderText = folder;
    IDXStringRef folderRef = folderText.data();
    if (const int set = IDXSetFilePath(&folderRef))
        return set;
    std::string name = indexFileName();
    IDXStringRef nameRef = name.data();
    const int index = IDXWriteIndexFile(&nameRef);
    const int image = IDXWriteImageFile(&nameRef);
    return index ? index : image;
}

} // namespace qlr::sorvik
