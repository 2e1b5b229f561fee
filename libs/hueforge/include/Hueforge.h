#pragma once

// Photo colour correction: memory handles, the picture and correction records, pixel-format
// transforms, 3D colour-table interpolation, colour-space transforms and the vivid Lab mapping.
// Result codes: 0 success, -1 bad argument or failed step, -2 out of memory, -3 out of order
// (callers compare the low 16 bits); the file helpers answer 0, -138 (file error), -108 (memory).
// Thread contract: no function keeps hidden mutable state except the file-reference table of the
// file helpers (locked internally); a caller's records must not be used by two threads at once.

#include <cstddef>
#include <cstdint>

#define HUEFORGE_EXPORT __attribute__((visibility("default")))

extern "C" {

// ---- Memory handles -------------------------------------------------------------------------

// A relocatable block: its address while locked, the handle and its kind (0 empty, 1 temporary
// memory, 2 ordinary). All-zero means empty.
struct tagPTRHDL {
    void* address;
    void* handle;
    uint16_t kind;
};
#define NULLPH (tagPTRHDL{nullptr, nullptr, 0})

HUEFORGE_EXPORT int32_t MyNewPH(size_t size, tagPTRHDL* ph);
HUEFORGE_EXPORT void MyDisposePH(tagPTRHDL* ph);
HUEFORGE_EXPORT void* MyLockPH(tagPTRHDL* ph);
HUEFORGE_EXPORT void MyUnLockPH(tagPTRHDL* ph);
HUEFORGE_EXPORT int32_t MyNullPHCheck(const tagPTRHDL* ph);
HUEFORGE_EXPORT void* MyNewMasterWorkPtr(size_t size);
HUEFORGE_EXPORT void MyDisposeMasterWorkPtr(void* address);
HUEFORGE_EXPORT void* MyNewPtr(size_t size);
HUEFORGE_EXPORT void MyDisposePtr(void* p);
HUEFORGE_EXPORT void* MyLockResource(void* p);
HUEFORGE_EXPORT void MyUnlockFreeResource(void* p);
HUEFORGE_EXPORT void Mymemcpy(void* dst, const void* src, size_t count);
HUEFORGE_EXPORT char* MyMemCopy2(char* dst, const char* src);
HUEFORGE_EXPORT char* MyStrCat(char* dst, const char* src);

// ---- Byte order -----------------------------------------------------------------------------

HUEFORGE_EXPORT int32_t SwapBinaryDataCheck(void);
HUEFORGE_EXPORT int32_t MySwapBinaryDataCheck(void);
HUEFORGE_EXPORT void SwapBinaryData(void* data, size_t byteCount, int32_t width);
HUEFORGE_EXPORT void MySwapBinaryData(void* data, size_t byteCount, int32_t width);

// ---- Table files ----------------------------------------------------------------------------

// A table file: its name, the open file reference (0 none) and the folder that holds it.
struct VKLIBINFO {
    char fileName[40];
    int16_t fileRef;
    const char* folderPath; // absolute folder path; null or empty means no folder
};

// One table of a table file: identifier, type, element width for byte swapping (2 or 4), the
// loaded size and data, and the handle that owns the data.
struct VKRESINFO {
    uint16_t tableID;
    uint32_t tableType;
    uint16_t elementWidth;
    uint32_t loadedSize;
    void* data;
    tagPTRHDL dataHandle;
};

HUEFORGE_EXPORT int32_t MyLoadLibrary2(VKLIBINFO* lib, int32_t mode);
HUEFORGE_EXPORT void MyFreeLibrary2(VKLIBINFO* lib);
HUEFORGE_EXPORT int32_t MyCreateFile(VKLIBINFO* lib);
HUEFORGE_EXPORT int32_t MyFileRead(VKLIBINFO* lib, void* buffer, uint32_t count);
HUEFORGE_EXPORT int32_t MyFileWrite(VKLIBINFO* lib, const void* buffer, uint32_t count);
HUEFORGE_EXPORT int32_t MyFileSeek(VKLIBINFO* lib, uint32_t position);
HUEFORGE_EXPORT int64_t MySizeofFile(VKLIBINFO* lib);
HUEFORGE_EXPORT int64_t GetTableSize_fromTBL(VKLIBINFO* lib, VKRESINFO* res);
HUEFORGE_EXPORT int32_t MyLoadLockResource2(VKLIBINFO* lib, VKRESINFO* res);
HUEFORGE_EXPORT int32_t MyWriteTable(VKLIBINFO* lib, VKRESINFO* res, uint32_t size);
HUEFORGE_EXPORT void MyUnlockFreeResource2(VKRESINFO* res);

// ---- Picture record -------------------------------------------------------------------------

struct Lumo_Rational {
    uint32_t numerator;
    uint32_t denominator;
};

// The Exif facts of one picture, filled by the caller; ReadTag says which were found.
struct LumoInfo {
    uint32_t dwSize; // 132
    uint32_t expTime[2];
    uint16_t exifVersion;
    uint16_t flash;
    uint16_t expMode;
    uint16_t autoWB;
    uint16_t capScene;
    uint16_t customRend;
    uint16_t ColorSpace;
    uint16_t pad1;
    Lumo_Rational WhitePoint[2];
    Lumo_Rational PrimaryChroma[6];
    Lumo_Rational Gamma;
    Lumo_Rational YCbCrCoef[3];
    uint16_t FileSource;
    uint16_t pad2;
    uint32_t ReadTag;
};
static_assert(sizeof(LumoInfo) == 132);
static_assert(offsetof(LumoInfo, ColorSpace) == 24);
static_assert(offsetof(LumoInfo, WhitePoint) == 28);
static_assert(offsetof(LumoInfo, PrimaryChroma) == 44);
static_assert(offsetof(LumoInfo, Gamma) == 92);
static_assert(offsetof(LumoInfo, YCbCrCoef) == 100);
static_assert(offsetof(LumoInfo, FileSource) == 124);
static_assert(offsetof(LumoInfo, ReadTag) == 128);

enum : uint32_t {
    kLumoReadExpTime = 1u << 31,
    kLumoReadExifVersion = 1u << 30,
    kLumoReadFlash = 1u << 29,
    kLumoReadExpMode = 1u << 28,
    kLumoReadAutoWB = 1u << 27,
    kLumoReadCapScene = 1u << 26,
    kLumoReadCustomRend = 1u << 25,
    kLumoReadColorSpace = 1u << 24,
    kLumoReadWhitePoint = 1u << 23,
    kLumoReadPrimaryChroma = 1u << 22,
    kLumoReadGamma = 1u << 21,
};

// 0 when the record describes an Adobe RGB picture, -1 otherwise.
HUEFORGE_EXPORT int32_t CheckExifColorSpaceAsAdobeRGB(const LumoInfo* info);

// ---- Pipeline records -----------------------------------------------------------------------

// Component orders.
enum : uint8_t { kPZOrderBGR = 1, kPZOrderRGB = 2, kPZOrderYCC = 3, kPZOrderCMY = 4 };
// Colour spaces of a pixel format.
enum : uint8_t { kPZSpaceFromExif = 0, kPZSpaceSRGB = 1, kPZSpaceAdobeRGB = 3, kPZSpaceDevice = 6 };

// Pixel format: channels (3), bits per sample, colour space, component order, pixel stride in
// bytes.
struct PZPXLFORM {
    uint8_t channels;
    uint8_t bits;
    uint8_t colorSpace;
    uint8_t order;
    uint16_t pixelStride;
};

// Picture description: pixel format, row bytes (always bytes, whatever the depth), width, height.
struct PZCPINFO {
    PZPXLFORM form;
    uint32_t rowBytes;
    uint32_t width;
    uint32_t height;
};

struct PZSPEC {
    uint32_t conversionOff;
    uint32_t conversionMode;
    uint32_t tableFamily;
    PZCPINFO* source;
    PZCPINFO* destination;
    LumoInfo* picture;
    void* grid;
    uint32_t reserved[7];
};

struct PZCONTENTS {
    uint8_t toneCurve[256];
    int32_t matrix[9];  // row-major, 1.0 = 1024
    int32_t chromaGain; // 1.0 = 1024
    uint16_t anchorSrcY;
    int32_t anchorSrcC1;
    int32_t anchorSrcC2;
    uint16_t anchorDstY;
    int32_t anchorDstC1;
    int32_t anchorDstC2;
    int16_t hues[3]; // difference, highlight, shadow; -100 none
};

// The pipeline's work record; it lives in a handle the caller holds.
struct PZWORK {
    char magic[2];  // 'P', 'Z'
    uint16_t state; // bit 0 allocated, bit 1 histogram taken, bit 3 conversion ready
    uint16_t correctionFlags;
    uint16_t toneTableIndex;
    uint16_t sceneGainPercent;
    tagPTRHDL luminanceHistogram;
    tagPTRHDL hueHistogram;
    uint8_t histogramDepth;
    uint8_t histogramColorSpace;
    uint32_t histogramBins;
    PZCPINFO sourceInfo;
    tagPTRHDL destinationInfo;
    uint8_t yccSource;
    tagPTRHDL reserved[5];
    uint32_t sourceClass;
    uint32_t destinationClass;
    uint32_t tableSampleBytes;
    tagPTRHDL contents;
    tagPTRHDL conversionTable;
    tagPTRHDL mainInterpolator;
    tagPTRHDL extensionInterpolator;
};

// ---- 3D colour-table interpolation ----------------------------------------------------------

struct IPLAXISINFO {
    uint8_t bits0;
    uint8_t bits1;
    uint8_t bits2;
    uint8_t channels; // 1..3
    uint8_t entries;  // non-zero
    uint8_t extra;
};

struct IPLINFO {
    uint8_t inputBits;
    uint8_t outputBits; // 1..32
    uint32_t gridCount[3];
    const uint32_t* gridPositions[3]; // null: uniform
    const IPLAXISINFO* axis;          // null: all axes use inputBits
};

struct IPLCTRL {
    tagPTRHDL fraction[3];
    tagPTRHDL node[3];
    uint8_t axis1Sharing; // 0 own, 1 axis 0's
    uint8_t axis2Sharing; // 0 own, 1 axis 0's, 2 axis 1's
    uint8_t channels;
    uint8_t entries;
    uint8_t inputClass;  // 0: 8-bit samples, 1: 16-bit
    uint8_t outputClass; // 0: 8-bit entries, 1: 16-bit, 2: wider (no output)
    uint8_t extra;
    uint32_t stride0;
    uint32_t stride1;
};

HUEFORGE_EXPORT int32_t IPLAlloc(tagPTRHDL* interpolator, const IPLINFO* info);
// Strides count samples of the data's own width from one pixel to the next. An interpolator
// whose output is wider than 16 bits writes nothing and answers -1.
HUEFORGE_EXPORT int32_t IPLCorrectionTetra(tagPTRHDL* interpolator, const void* table, const void* src,
                                           void* dst, uint32_t count, int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT int32_t IPLCorrectionCubic(tagPTRHDL* interpolator, const void* table, const void* src,
                                           void* dst, uint32_t count, int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT int32_t IPLFree(tagPTRHDL* interpolator);

HUEFORGE_EXPORT int32_t TetraInterpolationStandard(IPLCTRL* c, const void* src, void* dst, const void* table,
                                                   uint32_t count, int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT int32_t TetraInterpolation8bitTo16bit(IPLCTRL* c, const void* src, void* dst,
                                                      const void* table, uint32_t count, int16_t srcStride,
                                                      int16_t dstStride);
HUEFORGE_EXPORT int32_t TetraInterpolation16bitTo8bit(IPLCTRL* c, const void* src, void* dst,
                                                      const void* table, uint32_t count, int16_t srcStride,
                                                      int16_t dstStride);
HUEFORGE_EXPORT int32_t TetraInterpolation16bitTo16bit(IPLCTRL* c, const void* src, void* dst,
                                                       const void* table, uint32_t count, int16_t srcStride,
                                                       int16_t dstStride);
HUEFORGE_EXPORT int32_t CubicInterpolationStandard(IPLCTRL* c, const void* table, const void* src, void* dst,
                                                   uint32_t count, int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT int32_t CubicInterpolation8bitTo16bit(IPLCTRL* c, const void* table, const void* src,
                                                      void* dst, uint32_t count, int16_t srcStride,
                                                      int16_t dstStride);
HUEFORGE_EXPORT int32_t CubicInterpolation16bitTo8bit(IPLCTRL* c, const void* table, const void* src,
                                                      void* dst, uint32_t count, int16_t srcStride,
                                                      int16_t dstStride);
HUEFORGE_EXPORT int32_t CubicInterpolation16bitTo16bit(IPLCTRL* c, const void* table, const void* src,
                                                       void* dst, uint32_t count, int16_t srcStride,
                                                       int16_t dstStride);

HUEFORGE_EXPORT int32_t MakeUniformGridData(tagPTRHDL* positions, uint32_t gridCount, uint32_t max);
HUEFORGE_EXPORT int32_t MakeFLINormTable(tagPTRHDL* table, const uint32_t* positions, uint32_t max);
HUEFORGE_EXPORT int32_t MakeFLIGridTable(tagPTRHDL* table, const uint32_t* positions, uint32_t gridCount,
                                         uint32_t max);
HUEFORGE_EXPORT void DeleteUniformGridData(tagPTRHDL* positions);
HUEFORGE_EXPORT void DeleteFLINormTable(tagPTRHDL* table);
HUEFORGE_EXPORT void DeleteFLIGridTable(tagPTRHDL* table);
HUEFORGE_EXPORT uint32_t GetMaxValueForElementBits(uint8_t bits);

// ---- Pixel format transforms ----------------------------------------------------------------

HUEFORGE_EXPORT void TransformYCC8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count,
                                            int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT void TransformRGB8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count,
                                            int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT void TransformBGR8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count,
                                            int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT void TransformCMY8toEXTsRGB(const uint8_t* src, uint16_t* dst, uint32_t count,
                                            int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT void TransformYCC8toRGB8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                                         int16_t dstStride);
HUEFORGE_EXPORT void TransformYCC8toBGR8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                                         int16_t dstStride);
HUEFORGE_EXPORT void TransformRGB8toBGR8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                                         int16_t dstStride);
HUEFORGE_EXPORT void TransformCMY8toRGB8(const uint8_t* src, uint8_t* dst, uint32_t count, int16_t srcStride,
                                         int16_t dstStride);

HUEFORGE_EXPORT void TransformSrc8toDst8(const uint8_t* src, uint8_t* dst, uint8_t invert, uint8_t swap,
                                         uint32_t count, uint32_t srcMax, uint32_t dstMax, int16_t srcStride,
                                         int16_t dstStride);
HUEFORGE_EXPORT void TransformSrc16toDst16(const uint16_t* src, uint16_t* dst, uint8_t invert, uint8_t swap,
                                           uint32_t count, uint32_t srcMax, uint32_t dstMax,
                                           int16_t srcStride, int16_t dstStride);
HUEFORGE_EXPORT void TransformSrc8toDst16(const uint8_t* src, uint16_t* dst, uint8_t invert, uint8_t swap,
                                          uint32_t count, uint32_t srcMax, uint32_t dstMax, int16_t srcStride,
                                          int16_t dstStride);
HUEFORGE_EXPORT void TransformSrc16toDst8(const uint16_t* src, uint8_t* dst, uint8_t invert, uint8_t swap,
                                          uint32_t count, uint32_t srcMax, uint32_t dstMax, int16_t srcStride,
                                          int16_t dstStride);

// Converts a whole picture between two descriptions without colour correction. Pixel strides
// and row bytes are in bytes for every depth.
HUEFORGE_EXPORT int32_t LFPZPixelOperation(const void* src, void* dst, const PZCPINFO* srcInfo,
                                           const PZCPINFO* dstInfo);

// ---- Colour-space transforms ----------------------------------------------------------------

enum : uint16_t {
    kTCS_sRGB = 1,
    kTCS_YCbCr = 2,
    kTCS_AdobeRGB = 16,
    kTCS_WideGamut = 32,
    kTCS_LabD50 = 0x400,
    kTCS_LabD65 = 0x800,
    kTCS_XYZD50 = 0x4000,
    kTCS_XYZD65 = 0x8000,
};

struct PZEXTINFO {
    uint16_t offset[3];
    uint16_t limit[3];
    uint16_t scale[3];
};

HUEFORGE_EXPORT int32_t Transform_sRGB8toPZYCC(const PZPXLFORM* form, const uint8_t* src, int32_t* dst,
                                               uint32_t count, uint32_t outCount, uint8_t reduce);
HUEFORGE_EXPORT int32_t Transform_AdobeRGB8toPZYCC(const PZPXLFORM* form, const uint8_t* src, int32_t* dst,
                                                   uint32_t count, uint32_t outCount, uint8_t reduce,
                                                   uint8_t standard);
HUEFORGE_EXPORT int32_t ExecuteImageCorrection(const PZCONTENTS* contents, const PZPXLFORM* form,
                                               const uint8_t* src, int32_t* dst, uint32_t count);
HUEFORGE_EXPORT int32_t TransformColorSpace(const double in[3], double out[3], uint16_t from, uint16_t to);
HUEFORGE_EXPORT int32_t TransformXRGBtoDstColor(const void* grid, void* table, const PZCPINFO* from,
                                                const PZCPINFO* to, const PZEXTINFO* ext,
                                                const PZCONTENTS* contents, uint32_t mode);

// ---- Vivid Lab mapping ----------------------------------------------------------------------

// Caller tables for the vivid mapping; a null member uses the built-in table.
struct VIVIDTABLES {
    const int16_t* hue;         // 361 shifts in 1/1024 degree
    const uint16_t* saturation; // 121 rows × 37 columns, 1/128 chroma
    const uint16_t* luminance;  // 361 ratios in 1/1024
};

HUEFORGE_EXPORT int32_t LabtoLabforVIVID(uint32_t reserved, uint8_t vivid, double* L, double* a, double* b,
                                         const VIVIDTABLES* tables);
HUEFORGE_EXPORT double HueExchange(uint8_t vivid, double hue, double chroma, const int16_t* table);
HUEFORGE_EXPORT double SatuExchange(uint8_t vivid, double L, double chroma, double hue,
                                    const uint16_t* table);
HUEFORGE_EXPORT double LumiExchange(uint8_t vivid, double L, double hue, double chroma,
                                    const uint16_t* table);

} // extern "C"
