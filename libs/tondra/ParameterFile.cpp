/*
 * Finds a parameter sub-block in a binary file image and decodes it into a tagTONDRA_PARAMS. The
 * seek function walks from the file header to a module row, then to the module's block and the
 * sub-row with the wanted key, and reports where the data lies. LoadParameterOfTONDRA reads that
 * data at fixed offsets, brings its 768-byte and 1024-byte forms to one table of resolution rows,
 * and also sets the global GammaAlgorithm bytes. SelectResolutionRow runs after a successful load
 * and puts the ratios for the scan resolution in place.
 */
#include "TondraState.h"

#include <cstring>

namespace tondra {

tagTONDRA_PARAMS IPPforTONDRA;
uint8_t GammaAlgorithmPhoto, GammaAlgorithmText, GammaAlgorithmOther, GammaAlgorithmThru, GammaAlgorithmCMM;

namespace {

// Every read of the file image goes through these: an offset and a length are checked against the
// image's length in 64-bit arithmetic before a byte is touched.
bool inside(uint64_t offset, uint64_t count, uint32_t length) {
    // Subtracting after the first test cannot go below zero, and no sum is formed that could wrap.
    // For length 100, offset 90 and count 20 fail because only 10 bytes remain.
    return offset <= length && count <= length - offset;
}

// Makes no range check itself; the range must already have passed inside.
uint32_t u32(const uint8_t* image, uint64_t offset) {
    return ConvertIntelDWORDtoDWORD(image + offset);
}
uint16_t u16(const uint8_t* image, uint64_t offset) {
    return ConvertIntelWORDtoWORD(image + offset);
}
int32_t i32(const uint8_t* image, uint64_t offset) {
    return static_cast<int32_t>(u32(image, offset));
}

// Decodes one algorithm byte; false when it names no class.
bool decodeAlgorithm(uint8_t b, uint8_t& cls, uint8_t& selector) {
    // The three plain class bytes stand for themselves, with selector 0.
    if (b == 0x11 || b == 0x22 || b == 0x33) {
        cls = b;
        selector = 0;
        return true;
    }
    // Otherwise the high half names the class and the low half, 0 to 3, is the selector: 0x92
    // gives class 0x11 and selector 2, while 0x94 is refused.
    const uint8_t high = b >> 4, low = b & 0x0F;
    cls = 0x33;
    selector = 0;
    if (low > 3)
        return false;
    switch (high) {
    case 0x9:
        cls = 0x11;
        break;
    case 0xA:
        cls = 0x22;
        break;
    case 0x8:
        cls = 0x33;
        break;
    default:
        return false;
    }
    selector = low;
    return true;
}

} // namespace

bool isImageKind(uint32_t kind) {
    switch (kind) {
    case 0:
    case 0x1000:
    case 0x1080:
    case 0x2000:
    case 0x3000:
    case 0x3100:
    case 0x3200:
        return true;
    default:
        return false;
    }
}

uint8_t SelectResolutionRow(tagTONDRA_PARAMS& p, uint32_t xResolution) {
    // Set before the search, so it changes even when no row matches and 82 is returned.
    p.Ratio[0] = p.BaseRatio;
    const int64_t x = static_cast<int32_t>(xResolution);
    for (uint16_t r = 0; r < p.ResolutionRowCount && r < 6; ++r) {
        const tagTONDRA_RESOLUTION_ROW& row = p.ResolutionRow[r];
        // Both limits are inclusive and compared as signed numbers. Where rows overlap, the first
        // one wins.
        if (static_cast<int32_t>(row.MinResolution) <= x && x <= static_cast<int32_t>(row.MaxResolution)) {
            // Fills Ratio[1] to Ratio[5]; the last two ratios keep their loaded values.
            for (int k = 0; k < 5; ++k)
                p.Ratio[1 + k] = row.RowValue[k];
            return 0;
        }
    }
    return 82;
}

} // namespace tondra

using namespace tondra;

extern "C" {

uint32_t ConvertIntelDWORDtoDWORD(const uint8_t* b) {
    // Assembling single bytes works for any alignment and host byte order. The casts keep a top
    // byte of 0x80 or more from being shifted into the sign bit of an int. The bytes 0, 3, 0, 0
    // give 768.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint16_t ConvertIntelWORDtoWORD(const uint8_t* b) {
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

// Returns 0 on success, and only then writes the outputs, any of which may be null. 210 means a
// bad header or length, 211 no such module, 213 a malformed module entry or block, 214 no such
// key, 215 data outside the image and 216 a sub-row whose word at offset 4 is not zero.
uint8_t SeekImageProcessingSubParameterBlock(uint32_t module, const char*, uint16_t key, uint32_t length,
                                             const uint8_t* image, uint32_t* rowOffset, uint32_t* size,
                                             uint32_t* dataOffset) {
    if (!image || !inside(0, 32, length) || u32(image, 12) != length)
        return 210;
    const uint64_t moduleRows = u32(image, 16);
    // The count is held in 64 bits, so multiplying it by 16 cannot wrap and slip past the check.
    if (!inside(32, moduleRows * 16, length))
        return 213;
    uint64_t row = 0;
    bool found = false;
    for (uint64_t i = 0; i < moduleRows; ++i) {
        row = 32 + 16 * i;
        if (u32(image, row) == module) {
            found = true;
            break;
        }
    }
    if (!found)
        return 211;
    if (u16(image, row + 4) != 0)
        return 213;
    const uint64_t moduleSize = u32(image, row + 8);
    const uint64_t moduleOffset = u32(image, row + 12);
    // The range test must come first, because the signature, module number and size are read from
    // those 48 bytes. Number and size have to repeat what the module row says.
    if (!inside(moduleOffset, 48, length) || std::memcmp(image + moduleOffset, "IPPB    ", 8) != 0 ||
        u32(image, moduleOffset + 8) != module || u32(image, moduleOffset + 12) != moduleSize)
        return 213;
    const uint64_t subRows = u32(image, moduleOffset + 16);
    if (!inside(moduleOffset + 48, subRows * 32, length))
        return 213;
    for (uint64_t j = 0; j < subRows; ++j) {
        const uint64_t sub = moduleOffset + 48 + 32 * j;
        if (u16(image, sub + 6) != key)
            continue;
        if (u16(image, sub + 4) != 0)
            return 216;
        const uint64_t dataSize = u32(image, sub + 8);
        // Relative to the module's block, whereas the module's own offset counts from the start of
        // the image.
        const uint64_t data = moduleOffset + u32(image, sub + 12);
        if (!inside(data, dataSize, length))
            return 215;
        // The narrowing loses nothing, since both offsets were shown to lie within a 32-bit
        // length.
        if (rowOffset)
            *rowOffset = static_cast<uint32_t>(sub);
        if (size)
            *size = static_cast<uint32_t>(dataSize);
        if (dataOffset)
            *dataOffset = static_cast<uint32_t>(data);
        return 0;
    }
    return 214;
}

uint8_t LoadParameterOfTONDRA(const char* deviceName, const tagTONDRA_IMAGE_INFO* info, tagTONDRA_PARAMS* p,
                              uint32_t* subBlockWord, uint32_t length, const uint8_t* image) {
    if (!info || !p)
        return 240;
    // ParamKind tells how far loading came: 14 if the seek failed, 15 if the leading word or the
    // size was refused, then 768 or 769. A later failure leaves the structure partly filled.
    p->ParamKind = 14;
    uint32_t rowOffset = 0, size = 0, at = 0;
    const uint8_t seek = SeekImageProcessingSubParameterBlock(kModuleRecognition, deviceName, info->imageKind,
                                                              length, image, &rowOffset, &size, &at);
    if (seek != 0)
        return seek;
    // The seek proved that the whole sub-block lies inside the image.
    const uint8_t* d = image + at;
    if (u32(d, 0) != 3 || (size != 768 && size != 1024)) {
        p->ParamKind = 15;
        return 216;
    }
    p->ParamKind = size == 768 ? 768 : 769;
    // Eight pairs of numerator and denominator start at offset 8; 3 over 2 becomes 1.5.
    for (int i = 0; i < 8; ++i) {
        const int32_t num = i32(d, 8 + 8 * i), den = i32(d, 12 + 8 * i);
        if (den == 0)
            return 216;
        p->Ratio[i] = static_cast<float>(num) / static_cast<float>(den);
    }
    for (int i = 0; i < 4; ++i) {
        const uint8_t b = d[72 + i];
        p->AlgorithmRaw[i] = b;
        // An unknown algorithm byte gives 240, the same code as a null argument.
        if (!decodeAlgorithm(b, p->AlgorithmClass[i], p->SecondBaseSelector[i]))
            return 240;
    }
    // The file holds four algorithm bytes; the fifth slot is fixed to class 0x33.
    p->AlgorithmRaw[4] = 0x33;
    p->AlgorithmClass[4] = 0x33;
    p->SecondBaseSelector[4] = 0;
    for (int i = 0; i < 15; ++i)
        p->CurveWords[i] = u32(d, 76 + 4 * i);
    for (int i = 0; i < 4; ++i)
        p->GammaAlgorithm[i] = d[140 + i];
    // The fifth slot repeats the fourth byte, so the Thru and CMM globals end up equal.
    p->GammaAlgorithm[4] = d[143];
    GammaAlgorithmPhoto = p->GammaAlgorithm[0];
    GammaAlgorithmText = p->GammaAlgorithm[1];
    GammaAlgorithmOther = p->GammaAlgorithm[2];
    GammaAlgorithmThru = p->GammaAlgorithm[3];
    GammaAlgorithmCMM = p->GammaAlgorithm[4];
    const int32_t cNum = i32(d, 144), cDen = i32(d, 148);
    if (cDen == 0)
        return 216;
    p->CurveRatio = static_cast<double>(cNum) / static_cast<double>(cDen);
    for (int i = 0; i < 56; ++i)
        p->CurveTableA[i] = u32(d, 160 + 4 * i);
    for (int i = 0; i < 22; ++i)
        p->CurveTableB[i] = u32(d, 432 + 4 * i);
    for (int i = 0; i < 22; ++i)
        p->CurveTableC[i] = u32(d, 528 + 4 * i);

    // The short form has no row table, so one row covering 25 to 19200 is built from the ratios
    // just read. SelectResolutionRow then copies the same values back.
    if (size == 768) {
        p->ResolutionRowCount = 1;
        p->ResolutionRow[0].MinResolution = 25;
        p->ResolutionRow[0].MaxResolution = 19200;
        for (int k = 0; k < 5; ++k)
            p->ResolutionRow[0].RowValue[k] = p->Ratio[1 + k];
        p->ResolutionBase = u32(d, 12);
        p->BaseRatio = p->Ratio[0];
    } else {
        const uint16_t check = u16(d, 688), rows = u16(d, 690);
        // At most six rows are accepted; with 32 bytes each from offset 720 they end at 912,
        // inside the 1024 bytes.
        if (check != 1 || rows < 1 || rows > 6)
            return 216;
        const uint32_t base = u32(d, 704);
        if (base == 0)
            return 216;
        p->ResolutionRowCount = rows;
        p->ResolutionBase = base;
        // The long form stores whole numbers over one common base: 150 with base 100 gives 1.5.
        const float fbase = static_cast<float>(base);
        p->BaseRatio = static_cast<float>(i32(d, 708)) / fbase;
        for (uint16_t r = 0; r < rows; ++r) {
            const uint64_t o = 720 + 32 * uint64_t(r);
            p->ResolutionRow[r].MinResolution = u32(d, o);
            p->ResolutionRow[r].MaxResolution = u32(d, o + 4);
            for (int k = 0; k < 5; ++k)
                p->ResolutionRow[r].RowValue[k] = static_cast<float>(i32(d, o + 8 + 4 * k)) / fbase;
        }
    }
    if (subBlockWord)
        *subBlockWord = u32(image, rowOffset);
    return 0;
}

} // extern "C"
