/*
 * Defines the scan settings of one source as a flat block of bytes that can be stored and read
 * back unchanged. A ScanInfo is a 20-byte head followed by an array of ScanTypeInfo, one entry per
 * sheet type, with no pointers anywhere. Signature codes name the family of settings a record
 * belongs to and are kept outside the record itself. The assertions at the end pin sizes and
 * offsets, so an edit that shifts the layout stops the build instead of misreading stored records.
 */
#pragma once

#include "FourCC.h"

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "records are stored little-endian as they lie");

// Settings families that travel with a ScanInfo to the device database's list queries.
constexpr FourCC kScanInfoSig_Main = makeFourCC("MSIT");      // main scans
constexpr FourCC kScanInfoSig_OneClick = makeFourCC("OSIT");  // one-click records
constexpr FourCC kScanInfoSig_PushPC = makeFourCC("PCIT");    // device-button records, button kind 0
constexpr FourCC kScanInfoSig_PushMFP = makeFourCC("PMIT");   // device-button records, kinds 1 and 2
constexpr FourCC kScanInfoSig_HighSpeed = makeFourCC("PHIT"); // resolutions while high-speed transfer is on

// Option bytes: bit 0 on, bit 1 not available at the moment.
constexpr uint8_t kOptionOn = 0x01;
// The two bits are independent: a byte of 3 means on but not available. Testing for on therefore
// takes a mask with kOptionOn, as comparing the whole byte with 1 would miss that case.
constexpr uint8_t kOptionUnavailable = 0x02;

// The settings of one sheet type. Each num... field counts the device's choices for the setting that
// follows, -1 when the device lacks it. Fixed layout: the pad bytes are members so that two records
// with the same settings compare equal byte for byte.
struct ScanTypeInfo {
    uint8_t enable = 0;
    // Fills bytes 1 to 3 so that numSizes starts at 4, a multiple of its alignment. Without the
    // member the compiler would leave the same gap, but with unspecified content that would end up
    // in the stored bytes.
    uint8_t pad0[3] = {};
    int32_t numSizes = 0;
    int32_t sheetSize = 0;
    // An A4 sheet placed at the origin is {0, 0, 2970, 2100}. The int16_t range limits a
    // coordinate to 3276.7 mm.
    int16_t sheetSizeCustom[4] = {}; // top, left, bottom, right in tenths of millimetres
    int32_t customScanSize_filler = 0;
    float customScanSize_MiniWidth = 0;
    float customScanSize_MiniHeight = 0;
    float customScanSize_MaxWidth = 0;
    float customScanSize_MaxHeight = 0;
    int32_t numResolusions = 0;
    int32_t resolution = 0;
    int32_t numMoires = 0;
    uint8_t moire = 0;
    uint8_t pad1[3] = {};
    int32_t numSharpness = 0;
    uint8_t sharpness = 0;
    uint8_t pad2[3] = {};
    int32_t numPreviews = 0;
    uint8_t preview = 0;
    // Shares a four-byte group with preview, which is why pad3 has two bytes rather than three: 68
    // and 69 hold the values, 70 and 71 the padding.
    uint8_t nowADFAuto = 0;
    uint8_t pad3[2] = {};
    int32_t numSizes_ADFAuto = 0;
    int32_t sheetSize_ADFAuto = 0;
    int32_t paperRejection = 0;
    int32_t numRejections = 0;
    uint8_t duprexAutoScan = 0;
    uint8_t nowMerge = 0;
    uint8_t pad4[2] = {};
    int32_t numSizes_Merge = 0;
    int32_t sheetSize_Merge = 0;
    int32_t numDirectionDetections = 0;
    uint8_t directionDetection = 0;
    uint8_t pad5[3] = {};
    int32_t numTiltCorrections = 0;
    uint8_t tiltCorrection = 0;
    uint8_t pad6[3] = {};
    int32_t regCode = 0;
    int32_t feederDirection = 0;
    int32_t bindDirection = 0;
    int32_t numColors = 0;
    int32_t color = 0;
    int32_t numPrevents = 0;
    uint8_t prevent = 0;
    uint8_t pad7[3] = {};
    int32_t numShadows = 0;
    uint8_t shadow = 0;
    uint8_t pad8[3] = {};
    int32_t brightness = 0;
    int32_t threshold = 0;
    int32_t copyZoom = 0;
    uint8_t uiscan = 0;
    uint8_t pad9[3] = {};
    int32_t numAutoColorCorrect = 0;
    uint8_t autoColorCorrect = 0;
    uint8_t useForADF = 0;
    uint8_t useForPlaten = 0;
    // Rounds the last group of single bytes up to four, so the struct ends at 176 without hidden
    // tail padding and array entries follow each other directly.
    uint8_t pad10 = 0;

    // Compares member by member, pads included, so a nonzero pad byte makes two records with the
    // same settings unequal. The floats compare by value, so a NaN in one of them makes a record
    // unequal even to itself.
    bool operator==(const ScanTypeInfo&) const = default;
};

// Part of the stored format: one more sheet type would make ScanInfo 176 bytes longer, and
// decoding leaves its target untouched when the length differs.
constexpr int kNumSheetTypes = 9;

// The scan settings of one scan source (0 platen, 1 feeder, 2 film, 3 automatic).
struct ScanInfo {
    uint8_t enable = 0;
    uint8_t pad0[3] = {};
    int32_t numTypes = 0; // -1 when the device cannot scan from this source
    int32_t sheetType = 0;
    int32_t copyZoomCustom = 0;
    int32_t filmType = 0;
    ScanTypeInfo typeInfo[kNumSheetTypes];

    bool operator==(const ScanInfo&) const = default;
};

// The size alone would not notice two swapped fields of equal width, so the offsets below are
// checked as well. A new field has to take its room from padding, or the stored size changes.
static_assert(sizeof(ScanTypeInfo) == 176);
static_assert(offsetof(ScanTypeInfo, numSizes) == 4);
static_assert(offsetof(ScanTypeInfo, sheetSize) == 8);
static_assert(offsetof(ScanTypeInfo, sheetSizeCustom) == 12);
static_assert(offsetof(ScanTypeInfo, customScanSize_filler) == 20);
static_assert(offsetof(ScanTypeInfo, customScanSize_MiniWidth) == 24);
static_assert(offsetof(ScanTypeInfo, customScanSize_MaxHeight) == 36);
static_assert(offsetof(ScanTypeInfo, numResolusions) == 40);
static_assert(offsetof(ScanTypeInfo, resolution) == 44);
static_assert(offsetof(ScanTypeInfo, numMoires) == 48);
static_assert(offsetof(ScanTypeInfo, moire) == 52);
static_assert(offsetof(ScanTypeInfo, numSharpness) == 56);
static_assert(offsetof(ScanTypeInfo, sharpness) == 60);
static_assert(offsetof(ScanTypeInfo, numPreviews) == 64);
static_assert(offsetof(ScanTypeInfo, preview) == 68);
static_assert(offsetof(ScanTypeInfo, nowADFAuto) == 69);
static_assert(offsetof(ScanTypeInfo, numSizes_ADFAuto) == 72);
static_assert(offsetof(ScanTypeInfo, sheetSize_ADFAuto) == 76);
static_assert(offsetof(ScanTypeInfo, paperRejection) == 80);
static_assert(offsetof(ScanTypeInfo, numRejections) == 84);
static_assert(offsetof(ScanTypeInfo, duprexAutoScan) == 88);
static_assert(offsetof(ScanTypeInfo, nowMerge) == 89);
static_assert(offsetof(ScanTypeInfo, numSizes_Merge) == 92);
static_assert(offsetof(ScanTypeInfo, sheetSize_Merge) == 96);
static_assert(offsetof(ScanTypeInfo, numDirectionDetections) == 100);
static_assert(offsetof(ScanTypeInfo, directionDetection) == 104);
static_assert(offsetof(ScanTypeInfo, numTiltCorrections) == 108);
static_assert(offsetof(ScanTypeInfo, tiltCorrection) == 112);
static_assert(offsetof(ScanTypeInfo, regCode) == 116);
static_assert(offsetof(ScanTypeInfo, feederDirection) == 120);
static_assert(offsetof(ScanTypeInfo, bindDirection) == 124);
static_assert(offsetof(ScanTypeInfo, numColors) == 128);
static_assert(offsetof(ScanTypeInfo, color) == 132);
static_assert(offsetof(ScanTypeInfo, numPrevents) == 136);
static_assert(offsetof(ScanTypeInfo, prevent) == 140);
static_assert(offsetof(ScanTypeInfo, numShadows) == 144);
static_assert(offsetof(ScanTypeInfo, shadow) == 148);
static_assert(offsetof(ScanTypeInfo, brightness) == 152);
static_assert(offsetof(ScanTypeInfo, threshold) == 156);
static_assert(offsetof(ScanTypeInfo, copyZoom) == 160);
static_assert(offsetof(ScanTypeInfo, uiscan) == 164);
static_assert(offsetof(ScanTypeInfo, numAutoColorCorrect) == 168);
static_assert(offsetof(ScanTypeInfo, autoColorCorrect) == 172);
static_assert(offsetof(ScanTypeInfo, useForADF) == 173);
static_assert(offsetof(ScanTypeInfo, useForPlaten) == 174);

// 20 bytes of head plus 9 entries of 176 bytes: 20 + 1584 = 1604.
static_assert(sizeof(ScanInfo) == 1604);
static_assert(offsetof(ScanInfo, numTypes) == 4);
static_assert(offsetof(ScanInfo, sheetType) == 8);
static_assert(offsetof(ScanInfo, copyZoomCustom) == 12);
static_assert(offsetof(ScanInfo, filmType) == 16);
// Entry i starts at 20 + 176 * i, so the last one, i = 8, covers bytes 1428 to 1603 and ends
// exactly with the record.
static_assert(offsetof(ScanInfo, typeInfo) == 20);
