#pragma once

#include "Tondra.h"

#include <cstdint>

// The recognizer's global state: every entry call reloads the parameters, allocates the work
// buffers, counts the heaps and frees them before it returns.
namespace tondra {

constexpr uint32_t kModuleRecognition = 0x10500;
constexpr uint32_t kModuleSecondBase = 0x10700;
constexpr uint32_t kModuleMasking = 0x10B00;
constexpr uint32_t kModuleWinding = 0x10C00;
constexpr uint32_t kModuleCopyGamma = 0x10E00;
constexpr uint32_t kMaxAreaWidth = 10200;

extern tagTONDRA_PARAMS IPPforTONDRA;
extern uint8_t GammaAlgorithmPhoto, GammaAlgorithmText, GammaAlgorithmOther, GammaAlgorithmThru,
    GammaAlgorithmCMM;
extern uint16_t SecondBaseGammaSelected;

// Base gamma (lives during one entry call).
extern uint8_t* pBaseGammaBuffer;
extern uint16_t* BaseGamma;
extern uint32_t BaseGammaSize;
extern const uint16_t* pBaseGammaR;
extern const uint16_t* pBaseGammaG;
extern const uint16_t* pBaseGammaB;
extern const uint16_t* pBaseGammaM;

// Heaps.
extern uint32_t *HeapDensityR, *HeapDensityG, *HeapDensityB, *HeapDensityM, *HeapDensityW;
extern uint32_t *HeapDensityR2, *HeapDensityG2, *HeapDensityB2, *HeapDensityM2, *HeapDensityW2;
extern uint32_t *HeapEdgeRx, *HeapEdgeGx, *HeapEdgeBx, *HeapEdgeMx;
extern uint32_t *HeapEdgeRy, *HeapEdgeGy, *HeapEdgeBy, *HeapEdgeMy;
extern double* LogHeap;
extern uint32_t SampleOfDensityMONO, SampleOfDensityRGB;
extern uint32_t SampleOfEdgeRx, SampleOfEdgeGx, SampleOfEdgeBx, SampleOfEdgeMx;
extern uint32_t SampleOfEdgeRy, SampleOfEdgeGy, SampleOfEdgeBy, SampleOfEdgeMy;
extern uint32_t SampleOfDensityW, SampleOfDensityW2;

uint8_t allocate_ImageProcessingBufferStrage();
void release_ImageProcessingBufferStrage();

// Picks the resolution row for the x resolution; 82 when none holds it.
uint8_t SelectResolutionRow(tagTONDRA_PARAMS& params, uint32_t xResolution);
bool isImageKind(uint32_t kind);

// Heaps (one pass over the area of the picture).
void AdaptiveGammaCountHeap_MONO_8bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels);
void AdaptiveGammaCountHeap_MONO_Upper16bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels);
void AdaptiveGammaCountHeap_MONO_Lower16bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels);
void AdaptiveGammaCountHeap_RGB_24bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels);
void AdaptiveGammaCountHeap_RGB_Upper48bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels);
void AdaptiveGammaCountHeap_RGB_Lower48bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels);
void ExpandHeap256_to_65536(const uint32_t* coarse, uint32_t* fine);
void UpdateHeapDensity_With2ndBase_MONO(uint8_t algorithmClass);
void UpdateHeapDensity_With2ndBase_RGB(uint8_t algorithmClass);
int LinearMatching(const double* x, const double* y, int n, double* slope, double* intercept);

// A 256-bin histogram described on a log10 scale.
struct tagHEAP_LOG_SEGMENT {
    double begin, end, width, meanHeight;
};
struct tagHEAP_LOG_INFO {
    double start;
    tagHEAP_LOG_SEGMENT seg0_10, seg10_20, seg20_40, seg40_60;
    double medianPosition, medianValue;
    tagHEAP_LOG_SEGMENT seg60_80, seg80_90, seg90_last;
    uint32_t nonEmpty;
    double meanLog;
    uint32_t threshold, highest, lowest;
};

uint8_t CharacterizeHeapOnLog(const uint32_t* heap, uint32_t samples, tagHEAP_LOG_INFO* info);
void SeekRangeOverHeap(const uint32_t* heap, double level, tagHEAP_LOG_INFO* info);
double EstimeteLine_K(const tagHEAP_LOG_INFO* info, int points);

// The slopes of the last recognition, for tools that calibrate the thresholds.
struct EdgeSlopes {
    double Kx[3], Ky[3];
    int channels;
    bool characterized;
};
const EdgeSlopes& lastEdgeSlopes();

uint8_t AdaptiveImageOptimize_DocType(const uint8_t* mode, const char* deviceName,
                                      const tagTONDRA_IMAGE_INFO* info, const void* pixels, uint16_t* type,
                                      uint16_t* channels);

// Base gamma and monitor gamma.
uint8_t LoadSecondBaseGammaForTONDRA(const char* deviceName, const tagTONDRA_IMAGE_INFO* info,
                                     uint32_t length, const uint8_t* image);
void EffectMonitorGamma(const tagTONDRA_MONITOR_REQUEST* request, void* curve, uint32_t entries,
                        uint32_t unitSize);

} // namespace tondra
