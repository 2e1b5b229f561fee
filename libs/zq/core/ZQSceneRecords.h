#pragma once

#include <cstdint>

// Records of the scene analysis and classification, kept in the parameter state.

// Statistics of one channel, with the channel's offset taken away.
struct tagChannelStat {
    std::int16_t max;
    std::int16_t min;
    std::int16_t mean;
    std::int32_t variance;
};

// One analysed area: the whole image or one block.
struct tagAreaInfo {
    tagChannelStat chR, chG, chB;                     // pass 0
    tagChannelStat chY, chCb, chCr;                   // pass 1: Y, Cb - 128, Cr - 128
    tagChannelStat chChroma, chHue, chCrSum, chCbSum; // pass 2, whole image only
    std::int32_t hlpLevel;                            // 99.5 % point of the Y histogram
    std::int32_t hlpCb, hlpCr;
    std::int32_t sdpLevel; // 0.5 % point
    std::int32_t sdpCb, sdpCr;
};

struct tagFacePoint16 {
    std::int16_t x;
    std::int16_t y;
};

// One face as the face analysis measures it.
struct tagFaceRecord {
    std::int32_t valid; // 100
    tagFacePoint16 corner[4];
    std::int32_t stat[3][3]; // Y, Cb - 128, Cr - 128: maximum, minimum, mean
};

struct _ANALYSIS_INFO {
    tagAreaInfo whole;
    tagAreaInfo block[6][6];
    std::int32_t faceNum;
    tagFaceRecord face[10];
    std::int32_t faceSize;
    std::int32_t width, height;
    std::int16_t greyRate;
    std::int16_t castRate[3];
    double hueSectorMax;
    std::int32_t levelTable[256][4];
    std::int32_t chromaHist[323];
    std::int32_t hueHist[360];
    std::int32_t rgbHist[729];
};

struct tagFaceColor16 {
    std::int16_t y, cb, cr;
};

struct _IICS_OUTPUTINFO {
    std::int32_t scene;
    std::int32_t sceneRate;
    _ANALYSIS_INFO* analysis;
    std::int32_t blockScene[6][6];
    std::int16_t faceNum;
    tagFaceColor16 faceColor[10];
    std::int32_t wholeScene;
    std::int32_t wholeRate;
    std::int32_t partScene;
    std::int32_t partRate;
    std::int32_t sceneWeight;
    std::int16_t refY, refCb, refCr;
};
