/*
 * Supplies gamma curves in the shape a request asks for, copied from a parameter image or computed
 * as an identity, and bends finished curves for a monitor. The two LUT entry points adjust the
 * request's document number and meet in LoadGammaLUT, which checks the request, records it in the
 * shared gen and chooses the source. LoadSecondBaseGammaReadBuffer and MakeThroughToneMap take
 * their sizes from gen, so they depend on that step. LoadSecondBaseGammaForTONDRA uses the same
 * route to fill BaseGamma. Codes 0 and 130 both come with usable curves. Winding profiles are read
 * from the same kind of image without gen.
 */
#include "TondraState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tondra {

uint8_t* pBaseGammaBuffer = nullptr;
uint16_t* BaseGamma = nullptr;
uint32_t BaseGammaSize = 0;
// These four point into BaseGamma and own nothing. They are set when LoadSecondBaseGammaForTONDRA
// succeeds; BaseGammaSize of 0 marks that the last load did not.
const uint16_t* pBaseGammaR = nullptr;
const uint16_t* pBaseGammaG = nullptr;
const uint16_t* pBaseGammaB = nullptr;
const uint16_t* pBaseGammaM = nullptr;
uint16_t SecondBaseGammaSelected = 0;

namespace {

// The current request of the service.
struct Generation {
    // Written by LoadGammaLUT and shared by its helpers, so one request must finish before the
    // next begins.
    uint16_t selectCondition = 0;
    uint16_t targetDevice = 0;
    uint16_t targetDocument = 0;
    uint16_t colorOrder = 0;
    uint16_t selectedDocument = 0;
    uint32_t bytesPerEntry = 0;
    uint32_t range = 0;
    uint32_t entries = 0;
    uint32_t curves = 0;
} gen;

uint16_t MonitorGamma[65536];

// Testing offset first keeps length - offset from wrapping, and the sum offset + count is never
// formed. With length 100 and offset 90, a count of 16 fails because 10 bytes remain.
bool inside(uint64_t offset, uint64_t count, uint32_t length) {
    return offset <= length && count <= length - offset;
}

// Colour letters of the curves in buffer order, by colour order 1..6.
const char* curveLetters(uint16_t colors, uint16_t order) {
    // Index 0 is the single-channel case; the others match the colour order directly, so order 6
    // puts the B curve first. The order must already be checked to lie in 1 to 6.
    static const char* orders[7] = {"M", "RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};
    return colors == 1 ? orders[0] : orders[order];
}

bool validBits(uint16_t bits) {
    return bits == 8 || bits == 12 || bits == 14 || bits == 16;
}

// Writes the same straight line for each curve, one after another. The last entry lands exactly on
// the range: 256 entries over 65535 give a step of 257, and 4096 entries over 255 turn entry 2048
// into 127.53, rounded to 128.
void MakeThroughToneMap(uint32_t* byteCount, void* buffer) {
    auto* b8 = static_cast<uint8_t*>(buffer);
    auto* b16 = static_cast<uint16_t*>(buffer);
    const double step = double(gen.range) / double(gen.entries - 1);
    for (uint32_t c = 0; c < gen.curves; ++c)
        for (uint32_t i = 0; i < gen.entries; ++i) {
            const uint32_t v =
                std::min<uint32_t>(gen.range, static_cast<uint32_t>(std::floor(i * step + 0.5)));
            if (gen.bytesPerEntry == 1)
                b8[size_t(c) * gen.entries + i] = static_cast<uint8_t>(v);
            else
                b16[size_t(c) * gen.entries + i] = static_cast<uint16_t>(v);
        }
    *byteCount = gen.entries * gen.bytesPerEntry * gen.curves;
}

// Clears the shape fields alone, leaving the device and document. Null is accepted because
// LoadGammaLUT calls this while refusing a null answer.
void clearAnswer(tagL2BG_GAMMA_INFO* answer) {
    if (answer)
        answer->bytesPerEntry = answer->entries = answer->curves = 0;
}

} // namespace

uint8_t LoadSecondBaseGammaForTONDRA(const char* deviceName, const tagTONDRA_IMAGE_INFO* info,
                                     uint32_t length, const uint8_t* image) {
    // Cleared before any check, so each failing return leaves the size at 0.
    BaseGammaSize = 0;
    if (!info || !BaseGamma || (info->channels != 1 && info->channels != 3))
        return 240;
    // Asks for 16-bit input and output, that is 65536 entries of two bytes or 131072 bytes per
    // curve. The buffer size 0x60000 is three such curves, so BaseGamma needs that room. A colour
    // order of 0 is replaced by 1, since 0 would be refused for three channels.
    tagL2BG_GAMMA_REQUEST request{8,
                                  info->imageKind,
                                  SecondBaseGammaSelected,
                                  info->channels,
                                  info->colorOrder ? info->colorOrder : uint16_t(1),
                                  16,
                                  16,
                                  0x60000};
    tagL2BG_GAMMA_INFO answer{};
    uint32_t bytes = 0;
    const uint8_t r = GetSecondBaseGammaLUT(deviceName, &request, &answer, &bytes, BaseGamma, length, image);
    if (r != 0 && r != 130)
        return r;
    // The pointers below assume exactly this layout, so a differing answer is turned into 81.
    if (answer.bytesPerEntry != 2 || answer.entries != 65536 || answer.curves != info->channels ||
        bytes != info->channels * 131072u)
        return 81;
    BaseGammaSize = info->channels * 131072u;
    pBaseGammaR = BaseGamma;
    // With one channel all the pointers share the single curve, and readers need no separate case.
    pBaseGammaG = info->channels == 3 ? BaseGamma + 65536 : BaseGamma;
    pBaseGammaB = info->channels == 3 ? BaseGamma + 131072 : BaseGamma;
    pBaseGammaM = BaseGamma;
    return r;
}

// Rewrites the curve in place; a request with another mode or a curve under two entries is left
// unchanged. MonitorGamma is rebuilt on each call.
void EffectMonitorGamma(const tagTONDRA_MONITOR_REQUEST* request, void* curve, uint32_t entries,
                        uint32_t unitSize) {
    if (!request || request->mode != 0x200 || !curve || entries < 2)
        return;
    // Gamma is compared at four decimals, so 1.00001 counts as 1 and takes the exact identity
    // instead of going through pow and floor.
    const long n = std::lround(std::floor(request->gamma * 10000 + 0.5));
    if (n == 10000) {
        for (uint32_t i = 0; i < 65536; ++i)
            MonitorGamma[i] = static_cast<uint16_t>(i);
    } else {
        // A gamma that rounds to 0 or is negative falls back to exponent 1, which avoids dividing
        // by zero.
        const double e = n >= 1 ? 1 / request->gamma : 1;
        for (uint32_t i = 0; i < 65536; ++i)
            MonitorGamma[i] = static_cast<uint16_t>(std::floor(std::pow(i / 65535.0, e) * 65535));
    }
    if (unitSize == 1) {
        auto* c = static_cast<uint8_t*>(curve);
        // Multiplying by 257 spreads 0 to 255 over 0 to 65535. At gamma 2, 64 looks up entry
        // 16448, reads 32831 and becomes 128.
        for (uint32_t i = 0; i < entries; ++i)
            c[i] = static_cast<uint8_t>(MonitorGamma[257u * c[i]] >> 8);
    } else {
        auto* c = static_cast<uint16_t*>(curve);
        for (uint32_t i = 0; i < entries; ++i) {
            // Treats entries - 1 as the top input value, mapping it to index 65535; larger values
            // are held at the last table entry. The results span the full 16 bits.
            const double idx = std::floor(c[i] * 65535.0 / (entries - 1) + 0.5);
            c[i] = MonitorGamma[static_cast<uint32_t>(std::min(65535.0, idx))];
        }
    }
}

} // namespace tondra

using namespace tondra;

extern "C" {

// The block starts with 16 bytes holding the record count at offset 12, followed by 16-byte
// records: letter, document, value size at 4, entry count at 8 and data offset at 12. Returns 0,
// or 130 when the general curve was used under condition 9.
uint8_t SeekSecondBaseGammaOnBlock(uint16_t selectCondition, uint8_t colorLetter, uint16_t targetDocument,
                                   uint16_t* foundDocument, uint32_t entries, uint32_t bytesPerValue,
                                   uint32_t length, const uint8_t* image, uint32_t* byteCount,
                                   void* destination, uint32_t dataOffset) {
    if (!image || !foundDocument || !byteCount || !destination)
        return 240;
    if (!inside(dataOffset, 16, length))
        return 215;
    // Capped at 30 records, which bounds the search whatever count the image holds.
    const uint32_t count = std::min<uint32_t>(30, ConvertIntelDWORDtoDWORD(image + dataOffset + 12));
    // The sum dataOffset + 16 cannot wrap, because the previous check placed it within length.
    if (!inside(dataOffset + 16, uint64_t(count) * 16, length))
        return 215;
    int64_t chosen = -1, fallback = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = image + dataOffset + 16 + 16 * uint64_t(i);
        if (e[0] != colorLetter || ConvertIntelDWORDtoDWORD(e + 4) != bytesPerValue ||
            ConvertIntelDWORDtoDWORD(e + 8) != entries)
            continue;
        // An exact document match ends the search. A record for document 0 is merely remembered,
        // so a later exact match still wins, and among several general records the last one is
        // kept.
        if (e[1] == targetDocument) {
            chosen = i;
            break;
        }
        if (e[1] == 0)
            fallback = i;
    }
    uint8_t result = 0;
    if (chosen >= 0) {
        *foundDocument = targetDocument;
    } else if (fallback >= 0 && (selectCondition == 8 || selectCondition == 9)) {
        // Conditions 8 and 9 both accept the general curve, but 9 tells the caller through 130.
        // Condition 0 insists on the exact document and gets 80.
        chosen = fallback;
        *foundDocument = 0;
        result = selectCondition == 9 ? 130 : 0;
    } else {
        *foundDocument = 15;
        return 80;
    }
    if (bytesPerValue != 1 && bytesPerValue != 2 && bytesPerValue != 4)
        return 208;
    const uint8_t* e = image + dataOffset + 16 + 16 * uint64_t(chosen);
    // The offset counts from the start of the block, not the image, and is added in 64 bits so a
    // large value is caught by the range check.
    const uint64_t values = dataOffset + uint64_t(ConvertIntelDWORDtoDWORD(e + 12));
    if (!inside(values, uint64_t(entries) * bytesPerValue, length))
        return 215;
    const uint8_t* src = image + values;
    // Assembles each value from its lowest byte up, so the result does not depend on the machine's
    // byte order or on the alignment of the source.
    for (uint32_t i = 0; i < entries; ++i) {
        uint32_t v = 0;
        for (uint32_t k = 0; k < bytesPerValue; ++k)
            v |= uint32_t(src[size_t(i) * bytesPerValue + k]) << (8 * k);
        if (bytesPerValue == 1)
            static_cast<uint8_t*>(destination)[i] = static_cast<uint8_t>(v);
        else if (bytesPerValue == 2)
            static_cast<uint16_t*>(destination)[i] = static_cast<uint16_t>(v);
        else
            static_cast<uint32_t*>(destination)[i] = v;
    }
    *byteCount = entries * bytesPerValue;
    return result;
}

// Fills the buffer curve by curve using the shape in gen. The first real failure stops the loop,
// and byteCount then covers the curves already copied.
uint8_t LoadSecondBaseGammaReadBuffer(const char* deviceName, uint32_t module, uint32_t* byteCount,
                                      void* buffer, uint32_t* subBlockWord, uint32_t length,
                                      const uint8_t* image) {
    uint32_t rowOffset = 0, size = 0, at = 0;
    const uint8_t seek = SeekImageProcessingSubParameterBlock(module, deviceName, gen.targetDevice, length,
                                                              image, &rowOffset, &size, &at);
    if (seek != 0)
        return seek;
    gen.selectedDocument = gen.targetDocument;
    *byteCount = 0;
    uint8_t result = 0;
    const char* letters = curveLetters(gen.curves == 1 ? 1 : 3, gen.colorOrder);
    for (uint32_t i = 0; i < gen.curves; ++i) {
        uint16_t found = 0;
        uint32_t bytes = 0;
        auto* dest = static_cast<uint8_t*>(buffer) + size_t(i) * gen.entries * gen.bytesPerEntry;
        const uint8_t r = SeekSecondBaseGammaOnBlock(gen.selectCondition, static_cast<uint8_t>(letters[i]),
                                                     gen.targetDocument, &found, gen.entries,
                                                     gen.bytesPerEntry, length, image, &bytes, dest, at);
        // 130 is sticky: if R falls back and G and B match exactly, the call still returns 130 and
        // selectedDocument stays 0. Under condition 8 a fallback returns 0, so the requested
        // document remains reported.
        if (r == 130) {
            gen.selectedDocument = found;
            result = 130;
        } else if (r != 0) {
            gen.selectedDocument = found;
            return r;
        }
        *byteCount += gen.entries * gen.bytesPerEntry;
    }
    if (subBlockWord)
        *subBlockWord = ConvertIntelDWORDtoDWORD(image + rowOffset);
    return result;
}

uint8_t LoadGammaLUT(const char* deviceName, uint32_t module, tagL2BG_GAMMA_REQUEST* q,
                     tagL2BG_GAMMA_INFO* answer, uint32_t* byteCount, void* buffer, uint32_t length,
                     const uint8_t* image) {
    if (!q || !answer || !byteCount || !buffer) {
        clearAnswer(answer);
        return 240;
    }
    // The chain stops at the first failing field, so its order settles which code is returned.
    uint8_t refusal = 0;
    if (q->selectCondition != 0 && q->selectCondition != 8 && q->selectCondition != 9)
        refusal = 37;
    else if (!isImageKind(q->targetDevice))
        refusal = 34;
    else if (q->targetDocument > 3)
        refusal = 36;
    else if (q->colors != 1 && q->colors != 3)
        refusal = 31;
    else if (q->colors == 3 && (q->colorOrder < 1 || q->colorOrder > 6))
        refusal = 16;
    else if (!validBits(q->inputBits))
        refusal = 28;
    else if (!validBits(q->outputBits))
        refusal = 29;
    // The shape comes before the buffer test because that test needs it: 12-bit input, 16-bit
    // output and three colours take 4096 * 2 * 3 = 24576 bytes. Outputs of 12 and 14 bits also use
    // two bytes and the range 65535.
    gen.entries = 1u << q->inputBits;
    gen.bytesPerEntry = q->outputBits <= 8 ? 1 : 2;
    gen.range = q->outputBits <= 8 ? 255 : 65535;
    gen.curves = q->colors;
    if (!refusal && q->bufferSize < uint64_t(gen.entries) * gen.bytesPerEntry * gen.curves)
        refusal = 41;
    if (refusal) {
        clearAnswer(answer);
        return refusal;
    }
    gen.selectCondition = q->selectCondition;
    gen.targetDevice = q->targetDevice;
    gen.targetDocument = q->targetDocument;
    gen.colorOrder = q->colors == 3 ? q->colorOrder : 1;
    uint8_t result = 0;
    if (module == kModuleCopyGamma) {
        result = LoadSecondBaseGammaReadBuffer(deviceName, module, byteCount, buffer, nullptr, length, image);
        // The shape is zeroed on failure, but the document is still reported, for example 15 when
        // no record matched.
        if (result != 0 && result != 130) {
            clearAnswer(answer);
            answer->selectedDocument = gen.selectedDocument;
            return result;
        }
    } else {
        // Second base gamma and any other module: the identity curve of the requested shape.
        MakeThroughToneMap(byteCount, buffer);
    }
    answer->bytesPerEntry = gen.bytesPerEntry;
    answer->entries = gen.entries;
    answer->curves = gen.curves;
    answer->targetDevice = gen.targetDevice;
    answer->selectedDocument = gen.selectedDocument;
    return result;
}

uint8_t GetSecondBaseGammaLUT(const char* deviceName, tagL2BG_GAMMA_REQUEST* q, tagL2BG_GAMMA_INFO* answer,
                              uint32_t* byteCount, void* buffer, uint32_t length, const uint8_t* image) {
    if (!q)
        return 240;
    const uint16_t saved = q->targetDocument;
    // Asks for the general document 0, which also keeps type codes such as 0x1000 from being
    // refused as above 3. The caller's value is put back whatever the result.
    q->targetDocument = 0;
    const uint8_t r =
        LoadGammaLUT(deviceName, kModuleSecondBase, q, answer, byteCount, buffer, length, image);
    q->targetDocument = saved;
    return r;
}

uint8_t GetCopyGammaLUT(const char* deviceName, tagL2BG_GAMMA_REQUEST* q, tagL2BG_GAMMA_INFO* answer,
                        uint32_t* byteCount, void* buffer, uint32_t length, const uint8_t* image) {
    if (!q)
        return 240;
    const uint16_t saved = q->targetDocument;
    // Turns the type families into document numbers 1 to 3, so 0x2000 becomes 2. Other values pass
    // unchanged, and LoadGammaLUT refuses those above 3.
    if (saved == 0x1000 || saved == 0x2000 || saved == 0x3000)
        q->targetDocument = static_cast<uint16_t>(saved >> 12);
    const uint8_t r = LoadGammaLUT(deviceName, kModuleCopyGamma, q, answer, byteCount, buffer, length, image);
    q->targetDocument = saved;
    return r;
}

uint8_t GetWindingCurveProfile(const char* deviceName, tagL2BG_WINDING_REQUEST* q,
                               tagL2BG_WINDING_ANSWER* answer, uint32_t* size,
                               tagL2BG_WINDING_PROFILE* profile, uint32_t length, const uint8_t* image) {
    if (!q || !answer || !size || !profile)
        return 240;
    // Marks the answer with device 0xF000 and document 15. Refusals of the request itself leave
    // profile and size alone; once the image is involved, the profile becomes an all-zero one of
    // two points.
    auto fail = [&](uint8_t code, bool resetProfile) {
        if (resetProfile) {
            std::memset(profile, 0, sizeof *profile);
            profile->pointCount = 2;
            *size = 128;
        }
        answer->targetDevice = 0xF000;
        answer->selectedDocument = 15;
        return code;
    };
    if (q->selectCondition != 0 && q->selectCondition != 8 && q->selectCondition != 9)
        return fail(37, false);
    if (!isImageKind(q->targetDevice))
        return fail(34, false);
    if (q->bufferSize < 128)
        return fail(41, false);
    const uint16_t savedDocument = q->targetDocument;
    q->targetDocument = 0;
    uint32_t rowOffset = 0, blockSize = 0, at = 0;
    const uint8_t seek = SeekImageProcessingSubParameterBlock(kModuleWinding, deviceName, q->targetDevice,
                                                              length, image, &rowOffset, &blockSize, &at);
    if (seek != 0)
        return fail(seek, true);
    if (!inside(at, 16, length))
        return fail(215, true);
    const uint32_t count = std::min<uint32_t>(20, ConvertIntelDWORDtoDWORD(image + at + 12));
    if (!inside(uint64_t(at) + 16, uint64_t(count) * 16, length))
        return fail(215, true);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = image + at + 16 + 16 * uint64_t(i);
        // Uses the first record for document 0 and skips the rest, ending in 84 if none of at most
        // 20 records qualifies.
        if (e[1] != 0)
            continue;
        const uint64_t p = uint64_t(at) + ConvertIntelDWORDtoDWORD(e + 12);
        if (!inside(p, 128, length))
            return fail(215, true);
        const uint32_t points = ConvertIntelDWORDtoDWORD(image + p);
        // The profile has room for 15 pairs: two words and 15 pairs of 8 bytes make up the 128
        // bytes checked above.
        if (points > 15)
            return fail(41, true);
        profile->pointCount = points;
        profile->secondWord = ConvertIntelDWORDtoDWORD(image + p + 4);
        // Copies all 15 pairs whatever the count, so readers must go by pointCount.
        for (int k = 0; k < 15; ++k) {
            profile->pairs[k][0] = ConvertIntelDWORDtoDWORD(image + p + 8 + 8 * k);
            profile->pairs[k][1] = ConvertIntelDWORDtoDWORD(image + p + 12 + 8 * k);
        }
        *size = 128;
        answer->targetDevice = q->targetDevice;
        answer->selectedDocument = 0;
        q->targetDocument = savedDocument;
        return 0;
    }
    return fail(84, true);
}

} // extern "C"
