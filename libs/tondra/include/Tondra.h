#pragma once

// Document recognizer: tells text, illustration and photo apart from the histograms of a scanned
// picture, with thresholds and curves taken from a parameter file image the caller hands in.
// Every function returns a result byte: 0 success, 16-41 picture description or request refused,
// 80-84 curve, profile or resolution row missing, 130 default curve used, 208 and 210-216
// parameter file damaged, 224 out of memory, 240 bad algorithm byte.
// Thread contract: all state is global; one call at a time (callers serialise).

#include <cstddef>
#include <cstdint>

#define TONDRA_EXPORT __attribute__((visibility("default")))

extern "C" {

// The picture handed to the recognizer.
struct tagTONDRA_IMAGE_INFO {
    uint16_t imageKind;     // 0, 0x1000, 0x1080, 0x2000, 0x3000, 0x3100, 0x3200
    uint16_t channels;      // 1 or 3 (R, G, B interleaved)
    uint16_t bitsPerSample; // 8 or 16
    uint16_t byteOrder;     // 16-bit samples: 1 low byte first, 2 high byte first
    uint16_t colorOrder;    // 1..6
    uint32_t width;
    uint32_t rowBytes;
    uint32_t height;
    uint32_t xResolution;
    uint32_t yResolution;
    uint32_t areaLeft;
    uint32_t areaTop;
    uint32_t areaWidth;
    uint32_t areaHeight;
    uint16_t curveInputBits;
    uint16_t curveOutputBits;
};
static_assert(sizeof(tagTONDRA_IMAGE_INFO) == 52);
static_assert(offsetof(tagTONDRA_IMAGE_INFO, width) == 12);
static_assert(offsetof(tagTONDRA_IMAGE_INFO, curveInputBits) == 48);

#pragma pack(push, 4)
struct tagTONDRA_MONITOR_REQUEST {
    uint16_t mode; // 0x200 applies the monitor gamma
    double gamma;
};
#pragma pack(pop)
static_assert(offsetof(tagTONDRA_MONITOR_REQUEST, gamma) == 4);

struct tagTONDRA_GAMMA_INFO {
    uint16_t type;
    uint32_t bytesPerEntry;
    uint32_t entries;
    uint32_t curves;
};

// Document types; callers test the upper four bits.
enum : uint16_t {
    kTondraTypeNone = 0,
    kTondraTypeText = 0x1000,
    kTondraTypeStrongText = 0x1001,
    kTondraTypeIllustration = 0x2000,
    kTondraTypePhoto = 0x3000,
    kTondraTypeFlatPhoto = 0x3001,
    kTondraTypeUnknown = 0xF000,
    kTondraTypeThru = 0x80,
    kTondraTypeSecondBase = 0xA0,
    kTondraTypeCMM = 0xC0,
    kTondraTypeIdentity = 0xE0,
};

struct tagTONDRA_RESOLUTION_ROW {
    uint32_t MinResolution;
    uint32_t MaxResolution;
    float RowValue[5];
};

// The parameters loaded from module 0x10500 of the parameter file.
struct tagTONDRA_PARAMS {
    uint32_t ParamKind; // 14 loading, 768 / 769 loaded, 15 wrong version or size
    float Ratio[8];
    uint8_t AlgorithmRaw[5];
    uint8_t AlgorithmClass[5];
    uint8_t SecondBaseSelector[5];
    uint32_t CurveWords[15];
    uint8_t GammaAlgorithm[5];
    double CurveRatio;
    uint32_t CurveTableA[56];
    uint32_t CurveTableB[22];
    uint32_t CurveTableC[22];
    uint16_t ResolutionRowCount;
    uint32_t ResolutionBase;
    float BaseRatio;
    tagTONDRA_RESOLUTION_ROW ResolutionRow[6];
};

struct tagL2BG_GAMMA_REQUEST {
    uint16_t selectCondition; // 0 exact, 8 exact else default, 9 exact else default with 130
    uint16_t targetDevice;    // image kind; also the sub-block key
    uint16_t targetDocument;  // 0 default, 1 text, 2 illustration, 3 photo
    uint16_t colors;          // 1 or 3
    uint16_t colorOrder;      // 1..6
    uint16_t inputBits;       // 8, 12, 14, 16
    uint16_t outputBits;      // 8, 12, 14, 16
    uint32_t bufferSize;
};

struct tagL2BG_GAMMA_INFO {
    uint32_t bytesPerEntry;
    uint32_t entries;
    uint32_t curves;
    uint32_t targetDevice;
    uint32_t selectedDocument;
};

struct tagL2BG_WINDING_REQUEST {
    uint16_t selectCondition;
    uint16_t targetDevice;
    uint16_t targetDocument;
    uint16_t unused;
    uint32_t bufferSize;
};

struct tagL2BG_WINDING_ANSWER {
    uint16_t targetDevice;
    uint16_t selectedDocument;
};

struct tagL2BG_WINDING_PROFILE {
    uint32_t pointCount;
    uint32_t secondWord;
    uint32_t pairs[15][2];
};
static_assert(sizeof(tagL2BG_WINDING_PROFILE) == 128);

// Little-endian readers of the parameter file.
TONDRA_EXPORT uint32_t ConvertIntelDWORDtoDWORD(const uint8_t* bytes);
TONDRA_EXPORT uint16_t ConvertIntelWORDtoWORD(const uint8_t* bytes);

TONDRA_EXPORT uint8_t SeekImageProcessingSubParameterBlock(uint32_t module, const char* deviceName,
                                                           uint16_t key, uint32_t length,
                                                           const uint8_t* image, uint32_t* rowOffset,
                                                           uint32_t* size, uint32_t* dataOffset);
TONDRA_EXPORT uint8_t LoadParameterOfTONDRA(const char* deviceName, const tagTONDRA_IMAGE_INFO* info,
                                            tagTONDRA_PARAMS* params, uint32_t* subBlockWord, uint32_t length,
                                            const uint8_t* image);

TONDRA_EXPORT uint8_t LoadGammaLUT(const char* deviceName, uint32_t module, tagL2BG_GAMMA_REQUEST* request,
                                   tagL2BG_GAMMA_INFO* answer, uint32_t* byteCount, void* buffer,
                                   uint32_t length, const uint8_t* image);
TONDRA_EXPORT uint8_t GetSecondBaseGammaLUT(const char* deviceName, tagL2BG_GAMMA_REQUEST* request,
                                            tagL2BG_GAMMA_INFO* answer, uint32_t* byteCount, void* buffer,
                                            uint32_t length, const uint8_t* image);
TONDRA_EXPORT uint8_t GetCopyGammaLUT(const char* deviceName, tagL2BG_GAMMA_REQUEST* request,
                                      tagL2BG_GAMMA_INFO* answer, uint32_t* byteCount, void* buffer,
                                      uint32_t length, const uint8_t* image);
TONDRA_EXPORT uint8_t LoadSecondBaseGammaReadBuffer(const char* deviceName, uint32_t module,
                                                    uint32_t* byteCount, void* buffer, uint32_t* subBlockWord,
                                                    uint32_t length, const uint8_t* image);
TONDRA_EXPORT uint8_t SeekSecondBaseGammaOnBlock(uint16_t selectCondition, uint8_t colorLetter,
                                                 uint16_t targetDocument, uint16_t* foundDocument,
                                                 uint32_t entries, uint32_t bytesPerValue, uint32_t length,
                                                 const uint8_t* image, uint32_t* byteCount, void* destination,
                                                 uint32_t dataOffset);
TONDRA_EXPORT uint8_t GetWindingCurveProfile(const char* deviceName, tagL2BG_WINDING_REQUEST* request,
                                             tagL2BG_WINDING_ANSWER* answer, uint32_t* size,
                                             tagL2BG_WINDING_PROFILE* profile, uint32_t length,
                                             const uint8_t* image);

TONDRA_EXPORT uint8_t AdaptiveGammaDocumentRecognize_MONO(const tagTONDRA_IMAGE_INFO* info, uint16_t* type);
TONDRA_EXPORT uint8_t AdaptiveGammaDocumentRecognize_RGB(const tagTONDRA_IMAGE_INFO* info, uint16_t* type);

// Recognises the document type of a picture (mode 0), or takes it from the mode.
TONDRA_EXPORT uint8_t DocumentTypeRecognize(uint8_t mode, const char* deviceName,
                                            const tagTONDRA_IMAGE_INFO* info, const void* pixels,
                                            uint16_t* type, uint32_t length, const uint8_t* image);

} // extern "C"
