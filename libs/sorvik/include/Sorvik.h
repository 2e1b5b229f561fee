#pragma once

// The image index: files pictures by path under categories and answers category and folder queries.
// Every function returns an IDXError code (0 is success) and is safe to call from several threads,
// except IDXInitialize, IDXUninitialize and IDXSetFilePath, which run while no other call is in progress.
//
// Strings: an IDXStringRef is a zero-terminated UTF-8 text. Inputs are read through the pointer given
// in a record; every string handed out is a new one allocated with malloc that the caller releases
// with free(). Paths and names holding a line feed or carriage return are refused with code 2, and
// text that is not valid UTF-8 with code 12.

#include <stdint.h>

#if defined(SORVIK_BUILDING)
#define SORVIK_EXPORT __attribute__((visibility("default")))
#else
#define SORVIK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef char* IDXStringRef;

// a·1000000 + b·10000 + c·100 + d, valid from 1000000 to 99999999; -1 for none (the root).
typedef int32_t IDXCategoryID;

typedef struct SearchHandle SearchHandle;

enum IDXError {
    IDXErrorNone = 0,
    IDXErrorFailure = 1,
    IDXErrorBadArgument = 2,
    IDXErrorFileMissing = 3,
    IDXErrorUnknownVersion = 6,
    IDXErrorImageNotFound = 7,
    IDXErrorIndexNotFound = 8,
    IDXErrorImageExists = 9,
    IDXErrorIndexExists = 10,
    IDXErrorNoFreeIndex = 11,
    IDXErrorMemory = 12,
    IDXErrorHasChildren = 13,
    IDXErrorRefused = 14,
    IDXErrorNoSceneParameters = 16,
    IDXErrorImageTooLarge = 18,
    IDXErrorRecognizer = 0x100,
    IDXErrorFaceDetection = 0x200
};

// Attribute bits of categories and pictures.
enum { IDXAttributeLocked = 1, IDXAttributeProtected = 2, IDXAttributeNameProtected = 4 };

// operation bits
enum { IDXOperationReturnData = 1, IDXOperationConditions = 2 };

// mask bits
enum {
    IDXMaskName = 0x01,
    IDXMaskPath = 0x02,
    IDXMaskIndex = 0x04,
    IDXMaskAttribute = 0x08,
    IDXMaskState = 0x10
};

typedef struct IDXITEM {
    uint8_t operation;
    IDXStringRef* name; // a picture's full path or a category's display name
    IDXStringRef* path; // a folder path (iterations)
    IDXCategoryID index;
    uint8_t attribute;
    uint32_t mask;
    uint8_t state; // override: bit 1 or 2 skips the lock, protection and name-protection refusals
} IDXITEM;

// One picture handed to scene detection (IDXDetectScene, which comes with the scene classifier).
typedef struct IDXDSDATA {
    uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t rowBytes;
    int32_t bitsPerPixel;
    int32_t dpi;
    int32_t isPDF;
    int32_t imageType;
    uint16_t fileSource;
    uint16_t sceneType;
    int32_t result;
} IDXDSDATA;

SORVIK_EXPORT int IDXInitialize(void);
SORVIK_EXPORT int IDXUninitialize(void);
SORVIK_EXPORT int IDXSetFilePath(IDXStringRef* folder);
SORVIK_EXPORT int IDXSetPresetIndexName(IDXStringRef* const* names, const IDXCategoryID* indexes, int count);

// The index file is a property list in the folder given to IDXSetFilePath. Loading adds to what is in
// memory. Writing replaces one table's key and keeps the others: the new file is written to a
// temporary file, flushed and renamed over the old one, under an exclusive flock on "<file>.lock", so
// a crash leaves the old file or the new one and two processes never lose each other's table. A file
// that does not parse is kept aside as "<file>.damaged-<date>-<time>", a new one is written, and the
// write returns 3 so the damage is reported.
SORVIK_EXPORT int IDXLoadIndexFile(IDXStringRef* fileName);
SORVIK_EXPORT int IDXLoadImageFile(IDXStringRef* fileName);
SORVIK_EXPORT int IDXImportIndexFile(IDXStringRef* fullPath);
SORVIK_EXPORT int IDXImportImageFile(IDXStringRef* fullPath);
SORVIK_EXPORT int IDXWriteIndexFile(IDXStringRef* fileName);
SORVIK_EXPORT int IDXWriteImageFile(IDXStringRef* fileName);

SORVIK_EXPORT int IDXAddImage(IDXITEM* item);
SORVIK_EXPORT int IDXChangeImage(IDXITEM* item);
SORVIK_EXPORT int IDXRemoveImage(IDXITEM* item);
SORVIK_EXPORT int IDXSearchImage(IDXITEM* item);

SORVIK_EXPORT int IDXAddIndex(IDXITEM* item);
SORVIK_EXPORT int IDXChangeIndex(IDXITEM* item);
SORVIK_EXPORT int IDXRemoveIndex(IDXITEM* item);
SORVIK_EXPORT int IDXSearchIndex(IDXITEM* item);

// A search works on a snapshot taken by IDXFindFirst…, so other threads may change the index while
// a handle is open.
SORVIK_EXPORT SearchHandle* IDXFindFirstImage(IDXITEM* item, int* result);
SORVIK_EXPORT SearchHandle* IDXFindFirstIndex(IDXITEM* item, int* result);
SORVIK_EXPORT SearchHandle* IDXFindFirstPath(IDXITEM* item, int* result);
SORVIK_EXPORT int IDXFindNextImage(SearchHandle* handle, IDXITEM* item);
SORVIK_EXPORT int IDXFindNextIndex(SearchHandle* handle, IDXITEM* item);
SORVIK_EXPORT int IDXFindNextPath(SearchHandle* handle, IDXITEM* item);
SORVIK_EXPORT int IDXCloseFind(SearchHandle* handle);
SORVIK_EXPORT int IDXFindFirstHash(int bucket, IDXStringRef* path);

#ifdef __cplusplus
}
#endif
