/*
 * Converts lines of 8-bit sRGB or Adobe RGB pixels to luminance and two chroma values in integer
 * arithmetic, applies a correction described by PZCONTENTS, and turns whole pictures into the
 * output colour space. TransformXRGBtoDstColor drives the picture path: it checks both formats,
 * runs ExecuteImageCorrection on a line when contents are given, sends the pixels through
 * TransformColorSpace and then scales, clamps and stores them. The two line converters can also
 * thin a line while converting. Lookup tables are built on first use and then shared read-only, so
 * they need no set-up call.
 */
#include "Hueforge.h"

#include "CorrectionContents.h"
#include "YccTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Hue-dependent share of the chroma correction, one byte per degree: a piecewise-linear curve
// through these points (the last segment closes the circle at 360 = 0).
constexpr std::array<std::pair<int, int>, 9> kGainPoints{
    {{0, 115}, {10, 25}, {130, 0}, {260, 101}, {295, 203}, {320, 204}, {350, 180}, {355, 160}, {360, 115}}};

const std::array<uint8_t, 360>& gainTable() {
    static const std::array<uint8_t, 360> table = [] {
        std::array<uint8_t, 360> t{};
        for (int h = 0; h < 360; ++h) {
            size_t i = 0;
            // Stops at the last point not beyond h. The closing point at 360 is greater than any h
            // here, so i + 1 stays inside the array.
            while (kGainPoints[i + 1].first <= h)
                ++i;
            const auto [h0, v0] = kGainPoints[i];
            const auto [h1, v1] = kGainPoints[i + 1];
            // Linear interpolation: h = 5 lies between (0, 115) and (10, 25), giving 115 - 90 * 5
            // / 10 = 70.
            t[h] = static_cast<uint8_t>(std::lround(v0 + double(v1 - v0) * (h - h0) / (h1 - h0)));
        }
        return t;
    }();
    return table;
}

// GainHalfTone, GainHL and GainSD hold the same curve.
const std::array<uint8_t, 360>& GainHalfTone() {
    return gainTable();
}
const std::array<uint8_t, 360>& GainHL() {
    return gainTable();
}
const std::array<uint8_t, 360>& GainSD() {
    return gainTable();
}

// Turns the curve's byte into a factor where 1024 is 1.0: hue 0 gives 115 * 1024 / 255 = 461. A
// hue outside 0..359, such as the -100 set by initContents, means full strength instead of a
// lookup.
int32_t gainOf(const std::array<uint8_t, 360>& table, int16_t hue) {
    if (hue < 0 || hue > 359)
        return 1024;
    return table[static_cast<size_t>(hue)] * 1024 / 255;
}

// Adobe RGB byte → linear light, 32768 = 1.0.
const std::array<int32_t, 256>& adobeLinear() {
    static const std::array<int32_t, 256> t = [] {
        std::array<int32_t, 256> a{};
        for (int v = 0; v < 256; ++v)
            a[v] = static_cast<int32_t>(std::lround(32768.0 * std::pow(v / 255.0, 2.2)));
        return a;
    }();
    return t;
}

// Linear sRGB k/256 (k = -102..357) → sRGB in 1/128 of an 8-bit level, odd-symmetric below 0.
constexpr int kSrgbTableLow = -102;
const std::array<int32_t, 460>& srgbEncodeTable() {
    static const std::array<int32_t, 460> t = [] {
        std::array<int32_t, 460> a{};
        for (int i = 0; i < 460; ++i) {
            const double x = (i + kSrgbTableLow) / 256.0;
            const double m = std::fabs(x);
            const double e = m <= 0.0031308 ? 12.92 * m : 1.055 * std::pow(m, 1 / 2.4) - 0.055;
            // 1.0 becomes 128 * 255 = 32640. Entries run past both ends of 0..1 because Adobe
            // colours can fall outside sRGB; cutting them here would shift the luminance and
            // chroma sums.
            a[i] = static_cast<int32_t>(std::lround((x < 0 ? -e : e) * 128 * 255));
        }
        return a;
    }();
    return t;
}

int32_t roundAway(double v) {
    return static_cast<int32_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

bool is8bitForm(const PZPXLFORM* form) {
    return form && form->channels == 3 && form->bits == 8;
}

// Indices of the pixels a reduced line keeps.
template <typename Fn> void forEachUsed(uint32_t count, uint32_t outCount, bool reduce, Fn fn) {
    uint32_t used = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (reduce && count != outCount) {
            // Pixel i is kept when the scaled count of pixels seen so far passes the number
            // already kept. With 4 in and 2 out, i = 1 and 3 are kept; the 64-bit product prevents
            // overflow on long lines. Without reduce, outCount is ignored and dst needs room for
            // count pixels.
            if (uint64_t(i + 1) * outCount / count <= used)
                continue;
        }
        fn(i, used);
        ++used;
    }
}

// YCC bytes would fall into the default branch and be taken as RGB, so callers deal with that
// order first.
void rgbOf(const uint8_t* p, uint8_t order, int32_t& r, int32_t& g, int32_t& b) {
    switch (order) {
    case kPZOrderBGR:
        r = p[2], g = p[1], b = p[0];
        break;
    case kPZOrderCMY:
        r = 255 - p[0], g = 255 - p[1], b = 255 - p[2];
        break;
    default:
        r = p[0], g = p[1], b = p[2];
        break;
    }
}

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

uint16_t load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void store16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, 2);
}

// Returns 0 for a source that cannot be handled. With contents, TransformColorSpace receives the
// output of ExecuteImageCorrection, so the answer is YCbCr whatever the picture's own space, and
// the picture must be 8-bit.
uint16_t sourceSpace(const PZPXLFORM& f, bool hasContents) {
    if (hasContents)
        return (f.colorSpace == kPZSpaceSRGB || f.colorSpace == kPZSpaceAdobeRGB) && f.bits == 8 &&
                       f.order >= kPZOrderBGR && f.order <= kPZOrderCMY
                   ? kTCS_YCbCr
                   : 0;
    if (f.colorSpace == kPZSpaceSRGB) {
        if (f.order == kPZOrderRGB || f.order == kPZOrderBGR)
            return kTCS_sRGB;
        if (f.order == kPZOrderYCC)
            return kTCS_YCbCr;
    }
    if (f.colorSpace == kPZSpaceAdobeRGB && (f.order == kPZOrderRGB || f.order == kPZOrderBGR))
        return kTCS_AdobeRGB;
    return 0;
}

enum class Out { RGB, BGR, Lab, Ext };

bool destination(const PZPXLFORM& f, const PZEXTINFO* ext, uint16_t& space, Out& out) {
    if ((f.colorSpace == kPZSpaceSRGB || f.colorSpace == kPZSpaceAdobeRGB) &&
        (f.order == kPZOrderRGB || f.order == kPZOrderBGR)) {
        space = f.colorSpace == kPZSpaceSRGB ? kTCS_sRGB : kTCS_AdobeRGB;
        out = f.order == kPZOrderRGB ? Out::RGB : Out::BGR;
        return true;
    }
    if (f.colorSpace == kPZSpaceDevice) {
        if (f.order == 10) {
            space = kTCS_LabD50;
            out = Out::Lab;
            return true;
        }
        // Device RGB is computed as sRGB; ext, when given, adds its own scale, offset and limit to
        // the result. For the other outputs ext has no effect.
        if (f.order == kPZOrderRGB) {
            space = kTCS_sRGB;
            out = ext ? Out::Ext : Out::RGB;
            return true;
        }
    }
    return false; // order 11 (XYZ) included: no table can be built for it
}

} // namespace

void hueforge::initContents(PZCONTENTS* c) {
    if (!c)
        return;
    *c = PZCONTENTS{};
    for (int i = 0; i < 256; ++i)
        c->toneCurve[i] = static_cast<uint8_t>(i);
    // 1024 is 1.0, since the matrix products are later shifted right by 10.
    c->matrix[0] = c->matrix[4] = c->matrix[8] = 1024;
    c->chromaGain = 1024;
    c->hues[0] = c->hues[1] = c->hues[2] = -100;
}

extern "C" {

int32_t Transform_sRGB8toPZYCC(const PZPXLFORM* form, const uint8_t* src, int32_t* dst, uint32_t count,
                               uint32_t outCount, uint8_t reduce) {
    if (!src || !dst || !is8bitForm(form) || form->colorSpace != kPZSpaceSRGB ||
        (reduce && count < outCount) || form->order < 1 || form->order > 4)
        return -1;
    const uint8_t order = form->order;
    forEachUsed(count, outCount, reduce, [&](uint32_t i, uint32_t k) {
        const uint8_t* p = src + size_t(i) * form->pixelStride;
        int32_t* o = dst + size_t(k) * 3;
        if (order == kPZOrderYCC) {
            o[0] = p[0];
            // Brings the chroma to the scale that the RGB and BGR branch below produces: 12963 /
            // 16384 is 1.402 / 1.772 and 5177 / 4096 is 1.772 / 1.402, so both routes agree up to
            // rounding.
            o[1] = roundAway(1.402 * (p[1] - 128));
            o[2] = roundAway(1.772 * (p[2] - 128));
            return;
        }
        int32_t r, g, b;
        rgbOf(p, order, r, g, b);
        // The weights add up to 16384, so a grey pixel keeps its value exactly and gets zero
        // chroma.
        const int32_t y = (4899 * r + 9617 * g + 1868 * b) >> 14;
        o[0] = y;
        if (order == kPZOrderCMY) {
            o[1] = b - y;
            o[2] = r - y;
        } else {
            o[1] = ((b - y) * 12963) >> 14;
            o[2] = ((r - y) * 5177) >> 12;
        }
    });
    return 0;
}

// A nonzero standard gives the half-range chroma that ExecuteImageCorrection works with; zero
// gives the plain differences B - Y and R - Y. A bad argument returns -1 before dst is touched.
int32_t Transform_AdobeRGB8toPZYCC(const PZPXLFORM* form, const uint8_t* src, int32_t* dst, uint32_t count,
                                   uint32_t outCount, uint8_t reduce, uint8_t standard) {
    if (!src || !dst || !is8bitForm(form) || form->colorSpace != kPZSpaceAdobeRGB ||
        (reduce && count < outCount))
        return -1;
    const uint8_t order = form->order;
    // An order the tables cannot read is refused rather than left unconverted.
    if (order < 1 || order > 4)
        return -1;
    const auto& lin = adobeLinear();
    const auto& enc = srgbEncodeTable();
    auto toSrgb = [&](int64_t sum) {
        // The 14-bit weights times 15-bit light make 1.0 equal 2^29, and the shift brings that to
        // 256. Full red alone reaches 22903 * 32768 >> 21 = 357, and full green with blue reaches
        // -102, which are the ends of the table.
        const int64_t k = std::clamp<int64_t>(sum >> 21, kSrgbTableLow, kSrgbTableLow + 459);
        return int64_t(enc[static_cast<size_t>(k - kSrgbTableLow)]);
    };
    forEachUsed(count, outCount, reduce, [&](uint32_t i, uint32_t k) {
        const uint8_t* p = src + size_t(i) * form->pixelStride;
        int32_t r, g, b;
        if (order == kPZOrderYCC) {
            int32_t rgb[3];
            hueforge::decodeYcc(p, rgb);
            // Decoded YCC can leave 0..255, and these values index the 256-entry linear table.
            r = std::clamp(rgb[0], 0, 255), g = std::clamp(rgb[1], 0, 255), b = std::clamp(rgb[2], 0, 255);
        } else {
            rgbOf(p, order, r, g, b);
        }
        const int64_t lr = lin[r], lg = lin[g], lb = lin[b];
        const int64_t sR = toSrgb(22903 * lr - 6523 * lg - 1 * lb);
        const int64_t sG = toSrgb(6 * lr + 16383 * lg + 1 * lb);
        const int64_t sB = toSrgb(0 * lr - 703 * lg + 17083 * lb);
        int32_t* o = dst + size_t(k) * 3;
        o[0] = static_cast<int32_t>(std::clamp<int64_t>((4899 * sR + 9617 * sG + 1868 * sB) >> 21, 0, 255));
        if (standard) {
            o[1] = static_cast<int32_t>((-2763 * sR - 5425 * sG + 8192 * sB) >> 21);
            o[2] = static_cast<int32_t>((8192 * sR - 6859 * sG - 1331 * sB) >> 21);
        } else {
            o[1] = static_cast<int32_t>((-4897 * sR - 9615 * sG + 14516 * sB) >> 21);
            o[2] = static_cast<int32_t>((11485 * sR - 9617 * sG - 1866 * sB) >> 21);
        }
    });
    return 0;
}

// Two passes over one line: the first fills dst with luminance and centred chroma, the second
// corrects dst in place. dst must hold 3 * count values.
int32_t ExecuteImageCorrection(const PZCONTENTS* c, const PZPXLFORM* form, const uint8_t* src, int32_t* dst,
                               uint32_t count) {
    if (!c || !src || !dst || !is8bitForm(form))
        return -1;
    if (form->colorSpace == kPZSpaceAdobeRGB) {
        if (Transform_AdobeRGB8toPZYCC(form, src, dst, count, count, 0, 1) != 0)
            return -1;
    } else if (form->colorSpace == kPZSpaceSRGB) {
        if (form->order < 1 || form->order > 4)
            return -1;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* p = src + size_t(i) * form->pixelStride;
            int32_t* o = dst + size_t(i) * 3;
            if (form->order == kPZOrderYCC) {
                o[0] = p[0], o[1] = p[1] - 128, o[2] = p[2] - 128;
                continue;
            }
            int32_t r, g, b;
            rgbOf(p, form->order, r, g, b);
            o[0] = (4899 * r + 9617 * g + 1868 * b) >> 14;
            o[1] = (-2763 * r - 5425 * g + 8192 * b) >> 14;
            o[2] = (8192 * r - 6859 * g - 1331 * b) >> 14;
        }
    } else {
        return -1;
    }

    const int32_t HT = gainOf(GainHalfTone(), c->hues[0]);
    const int32_t HL = gainOf(GainHL(), c->hues[1]);
    const int32_t SD = gainOf(GainSD(), c->hues[2]);
    // Chroma gain by luminance: SD at 0, HT at 128 and HL at 255, with straight lines between. For
    // SD = 461 and HT = 100, T[64] is 461 - 180 = 281.
    int32_t T[256];
    for (int i = 0; i <= 128; ++i)
        T[i] = SD + i * (HT - SD) / 128;
    for (int i = 1; i <= 127; ++i)
        T[128 + i] = HT + i * (HL - HT) / 127;

    const int32_t* m = c->matrix;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t* o = dst + size_t(i) * 3;
        const int32_t Y = o[0];
        // Pixels at full luminance become neutral whatever the matrix or anchors say, so white
        // picks up no tint.
        if (Y > 254) {
            o[1] = o[2] = 0;
            continue;
        }
        const int32_t dY = Y - c->anchorSrcY, da = o[1] - c->anchorSrcC1, db = o[2] - c->anchorSrcC2;
        const int32_t Yp = ((m[0] * dY + m[1] * da + m[2] * db) >> 10) + c->anchorDstY;
        // Luminance after the matrix, measured from the source anchor and moved to the destination
        // anchor. Results outside 1..254 are set to 0 or 255 and skip the gains, so they never
        // reach the lookups in T and toneCurve.
        if (Yp > 254) {
            o[0] = 255, o[1] = da, o[2] = db;
            continue;
        }
        if (Yp < 1) {
            o[0] = 0, o[1] = da, o[2] = db;
            continue;
        }
        const int64_t t = T[Yp];
        // c1 and c2 hold how far the matrix moves the chroma away from da and db; t decides how
        // much of that is applied. With da = 20, a matrix result of 30 and t = 512, the chroma is
        // (10 * 512 + 20 * 1024) >> 10 = 25 before chromaGain.
        const int64_t c1 = ((m[3] * dY + m[4] * da + m[5] * db) >> 10) + c->anchorDstC1 - da;
        const int64_t c2 = ((m[6] * dY + m[7] * da + m[8] * db) >> 10) + c->anchorDstC2 - db;
        o[1] = static_cast<int32_t>(((((c1 * t) + (int64_t(da) * 1024)) >> 10) * c->chromaGain) >> 10);
        o[2] = static_cast<int32_t>(((((c2 * t) + (int64_t(db) * 1024)) >> 10) * c->chromaGain) >> 10);
        o[0] = c->toneCurve[Yp];
    }
    return 0;
}

// grid is read as the source rows and table receives the output rows. Unsupported formats are
// refused before anything is written, but a failure during the loop leaves the rows already done
// in table.
int32_t TransformXRGBtoDstColor(const void* grid, void* table, const PZCPINFO* from, const PZCPINFO* to,
                                const PZEXTINFO* ext, const PZCONTENTS* contents, uint32_t mode) {
    if (!grid || !table || !from || !to)
        return -1;
    if (from->width != to->width || from->height != to->height)
        return -1;
    const PZPXLFORM& sf = from->form;
    const PZPXLFORM& df = to->form;
    if (sf.channels != 3 || df.channels != 3 || sf.bits < 8 || sf.bits > 16 || df.bits < 8 || df.bits > 16)
        return -1;
    const uint16_t srcSpace = sourceSpace(sf, contents != nullptr);
    uint16_t dstSpace = 0;
    Out out{};
    if (!srcSpace || !destination(df, ext, dstSpace, out))
        return -1;
    const bool src16 = sf.bits > 8, dst16 = df.bits > 8;
    const double srcMax = double((1u << sf.bits) - 1), dstMax = double((1u << df.bits) - 1);
    const int srcSample = src16 ? 2 : 1, dstSample = dst16 ? 2 : 1;
    if (sf.pixelStride < 3 * srcSample || df.pixelStride < 3 * dstSample)
        return -1;
    // Zero chroma sits at the middle code: 128 for 8 bits, 512 for 10 bits, 32768 for 16 bits.
    const double chromaOffset = sf.bits == 8 ? 128 : double(((1u << sf.bits) - 1) >> 1) + 1;

    std::vector<int32_t> corrected;
    if (contents)
        corrected.resize(size_t(from->width) * 3);

    auto* srcRow = static_cast<const uint8_t*>(grid);
    auto* dstRow = static_cast<uint8_t*>(table);
    for (uint32_t y = 0; y < from->height; ++y, srcRow += from->rowBytes, dstRow += to->rowBytes) {
        if (contents && ExecuteImageCorrection(contents, &sf, srcRow, corrected.data(), from->width) != 0)
            return -1;
        for (uint32_t x = 0; x < from->width; ++x) {
            double in[3];
            if (contents) {
                for (int k = 0; k < 3; ++k)
                    in[k] = corrected[size_t(x) * 3 + k] / 255.0;
            } else {
                const uint8_t* p = srcRow + size_t(x) * sf.pixelStride;
                double v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = src16 ? load16(p + 2 * k) : p[k];
                if (sf.order == kPZOrderBGR)
                    std::swap(v[0], v[2]);
                if (sf.order == kPZOrderYCC) {
                    v[1] -= chromaOffset;
                    v[2] -= chromaOffset;
                }
                for (int k = 0; k < 3; ++k)
                    in[k] = v[k] / srcMax;
            }
            double res[3];
            if (TransformColorSpace(in, res, srcSpace, dstSpace) != 0)
                return -1;
            uint8_t* q = dstRow + size_t(x) * df.pixelStride;
            double outv[3];
            double limit[3] = {dstMax, dstMax, dstMax};
            switch (out) {
            case Out::RGB:
            case Out::BGR:
                for (int k = 0; k < 3; ++k)
                    outv[k] = roundHalfUp(res[k] * dstMax);
                if (out == Out::BGR)
                    std::swap(outv[0], outv[2]);
                break;
            case Out::Lab: {
                double L = res[0], a = res[1], b = res[2];
                if (mode != 0)
                    LabtoLabforVIVID(mode, 1, &L, &a, &b, nullptr);
                // a and b are stored with an offset so that negative values fit: at 8 bits a = -20
                // becomes 108, and at 16 bits one unit takes 256 steps around 32768.
                if (dst16) {
                    outv[0] = roundHalfUp(L * dstMax / 100);
                    outv[1] = roundHalfUp(a * 256 + 32768);
                    outv[2] = roundHalfUp(b * 256 + 32768);
                } else {
                    outv[0] = roundHalfUp(L * 255 / 100);
                    outv[1] = roundHalfUp(a + 128);
                    outv[2] = roundHalfUp(b + 128);
                }
                break;
            }
            case Out::Ext:
                for (int k = 0; k < 3; ++k) {
                    outv[k] = roundHalfUp(ext->scale[k] * res[k] + ext->offset[k]);
                    limit[k] = std::min<double>(ext->limit[k], dstMax);
                }
                break;
            }
            for (int k = 0; k < 3; ++k) {
                // Colours outside the output range arrive here below 0 or above the limit;
                // clamping must come before the cast, because converting an out-of-range double to
                // an integer type is undefined.
                const double v = std::clamp(outv[k], 0.0, limit[k]);
                if (dst16)
                    store16(q + 2 * k, static_cast<uint16_t>(v));
                else
                    q[k] = static_cast<uint8_t>(v);
            }
        }
    }
    return 0;
}

} // extern "C"
