/*
 * Converts one colour between sRGB, YCbCr, Adobe RGB, a wide-gamut RGB, Lab and XYZ in double
 * precision. TransformColorSpace copies equal spaces and hands the rest to convert, which works in
 * two steps: the source is decoded to linear light and paired with its matrices, then the
 * destination picks one matrix and its encoding. sRGB to YCbCr and back skip linear light, and XYZ
 * D50 has its own direct routes. Lab and XYZ D65 can be reached but not converted from. No state
 * is kept between calls.
 */
#include "Hueforge.h"

#include <array>
#include <cmath>

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

Vec mul(const Mat& m, const Vec& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The row sums of a matrix to XYZ are the white point used for Lab: for M1 they are 0.9643, 1 and
// 0.8251, the same as white50 for sRGB. Change both together, or white no longer gives L = 100
// with a = b = 0.
constexpr Mat M1{{{0.4361, 0.3851, 0.1431}, {0.2225, 0.7169, 0.0606}, {0.0139, 0.0971, 0.7141}}};
constexpr Mat M2{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
constexpr Mat M3{{{0.7152, 0.2848, 0}, {0, 1, -0.0001}, {0, 0.0412, 0.9591}}};
constexpr Mat M4{{{0.5929, 0.4043, 0.0029}, {0.0951, 0.8433, 0.0616}, {0.0117, 0.0697, 0.9189}}};
constexpr Mat M5{{{0.6097, 0.2053, 0.1492}, {0.3111, 0.6257, 0.0632}, {0.0195, 0.0609, 0.7446}}};
constexpr Mat M6{{{1.3978, -0.3982, -0.0001}, {0.0004, 1, 0}, {0.0001, -0.0429, 1.0427}}};
constexpr Mat M7{{{0.8288, 0.1681, 0.003}, {0.133, 0.8028, 0.0642}, {0.0164, 0.0256, 0.9582}}};
constexpr Mat M8{{{0.5767, 0.1856, 0.1882}, {0.2974, 0.6274, 0.0753}, {0.027, 0.0706, 0.991}}};
constexpr Mat M9{{{0.7165, 0.101, 0.1467}, {0.2587, 0.7247, 0.0166}, {0, 0.0512, 0.7737}}};
constexpr Mat M10{{{1.8267, -0.8802, 0.0531}, {-0.2051, 1.2913, -0.0858}, {-0.0077, -0.0867, 1.0941}}};
constexpr Mat M11{{{1.2481, -0.2618, 0.0136}, {-0.2056, 1.2915, -0.0859}, {-0.0158, -0.03, 1.0458}}};
constexpr Mat M12{{{0.6786, 0.083, 0.1888}, {0.241, 0.7302, 0.0289}, {0.0035, 0.0544, 1.0307}}};
constexpr Mat M13{{{1.9625, -0.6107, -0.3414}, {-0.9788, 1.9162, 0.0334}, {0.0287, -0.1407, 1.3493}}};

double srgbDecode(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The YCbCr source may step outside 0..1; the curve continues by symmetry.
double srgbDecodeSymmetric(double v) {
    // Near zero, small negative values go on to the linear part of srgbDecode; beyond that the
    // power is taken of the magnitude and the sign put back.
    if (v < -0.04045)
        return -std::pow((0.055 - v) / 1.055, 2.4);
    return srgbDecode(v);
}

// Keeps out-of-range results instead of clipping them, since the matrices can yield negative or
// above-1 values; the caller must clamp before storing.
double srgbEncode(double v) {
    if (std::fabs(v) <= 0.0031308)
        return 12.92 * v;
    if (v > 0)
        return 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return -(1.055 * std::pow(-v, 1 / 2.4) - 0.055);
}

// Clips to 0..1, unlike srgbEncode. The lower check also keeps a negative base out of pow, which
// would return NaN.
double gammaEncode(double v) {
    if (v >= 1)
        return 1;
    if (v <= 0)
        return 0;
    return std::pow(v, 1 / 2.2);
}

double gammaDecode(double v) {
    return std::pow(v, 2.2);
}

Vec map(const Vec& v, double (*f)(double)) {
    return {f(v[0]), f(v[1]), f(v[2])};
}

// Works on encoded RGB and leaves the chroma centred on 0, with no offset added.
Vec toYCbCr(const Vec& c) {
    return {0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2], -0.1687 * c[0] - 0.3312 * c[1] + 0.5 * c[2],
            0.5 * c[0] - 0.4187 * c[1] - 0.0813 * c[2]};
}

Vec fromYCbCr(const Vec& y) {
    return {y[0] + 1.402 * y[2], y[0] - 0.3441 * y[1] - 0.7141 * y[2], y[0] + 1.772 * y[1]};
}

// The two parts meet at the threshold: both give about 0.207 at t = 0.008856.
double labF(double t) {
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

// clip limits the white-relative values to 0..1; it is set for YCbCr sources, whose decoded
// colours can lie outside that range.
Vec toLab(const Vec& xyz, const Vec& white, bool clip) {
    Vec r{xyz[0] / white[0], xyz[1] / white[1], xyz[2] / white[2]};
    if (clip)
        for (double& v : r)
            v = v < 0 ? 0 : v > 1 ? 1 : v;
    const double fx = labF(r[0]), fy = labF(r[1]), fz = labF(r[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

enum Space : uint16_t {
    sRGB = kTCS_sRGB,
    YCC = kTCS_YCbCr,
    Adobe = kTCS_AdobeRGB,
    Wide = kTCS_WideGamut,
    LabD50 = kTCS_LabD50,
    LabD65 = kTCS_LabD65,
    XYZD50 = kTCS_XYZD50,
    XYZD65 = kTCS_XYZD65,
};

// A linear-light source: its linear values and the matrices and Lab whites that apply to it.
struct Linear {
    Vec value;
    // The two XYZ matrices are used without a null check, so a new source must set both.
    const Mat* toXYZ50;
    const Mat* toXYZ65;
    const Mat* toSRGB;  // null when the source is linear sRGB itself
    const Mat* toAdobe; // null when the source is Adobe RGB itself
    const Mat* toWide;  // null when the source is wide gamut itself
    Vec white50;
    Vec white65;
    bool clipLab;
};

// On false, out has not been written, and TransformColorSpace reports -1.
bool convert(const Vec& in, Vec& out, uint16_t from, uint16_t to) {
    Linear lin{};
    switch (from) {
    case sRGB:
        if (to == YCC) {
            out = toYCbCr(in);
            return true;
        }
        lin = {map(in, srgbDecode), &M1,  &M2, nullptr, &M3, &M4, {0.9643, 1, 0.8251},
               {0.9505, 1, 1.089},  false};
        break;
    case YCC:
        if (to == sRGB) {
            out = fromYCbCr(in);
            return true;
        }
        lin = {map(fromYCbCr(in), srgbDecodeSymmetric),
               &M1,
               &M2,
               nullptr,
               &M3,
               &M4,
               {0.9643, 1, 0.8251},
               {0.9505, 1, 1.089},
               true};
        break;
    case Adobe:
        lin = {map(in, gammaDecode),     &M5,  &M8, &M6, nullptr, &M7, {0.9642, 1, 0.825},
               {0.9505, 1.0001, 1.0886}, false};
        break;
    case Wide:
        lin = {map(in, gammaDecode),     &M9,  &M12, &M10, &M11, nullptr, {0.9642, 1, 0.8249},
               {0.9504, 1.0001, 1.0886}, false};
        break;
    case XYZD50:
        if (to == Adobe) {
            out = mul(M13, in); // linear Adobe RGB, not encoded
            return true;
        }
        if (to == LabD50) {
            out = toLab(in, {0.9642, 1, 0.8249}, false);
            return true;
        }
        return false;
    default:
        return false;
    }
    switch (to) {
    case sRGB:
    case YCC: {
        if (!lin.toSRGB)
            return false; // sRGB and YCbCr sources were handled above
        const Vec s = map(mul(*lin.toSRGB, lin.value), srgbEncode);
        // YCbCr is derived from the encoded sRGB values, so it matches the direct sRGB route.
        out = to == YCC ? toYCbCr(s) : s;
        return true;
    }
    case Adobe:
        if (!lin.toAdobe)
            return false;
        out = map(mul(*lin.toAdobe, lin.value), gammaEncode);
        return true;
    case Wide:
        if (!lin.toWide)
            return false;
        out = map(mul(*lin.toWide, lin.value), gammaEncode);
        return true;
    case XYZD50:
        out = mul(*lin.toXYZ50, lin.value);
        return true;
    case XYZD65:
        out = mul(*lin.toXYZ65, lin.value);
        return true;
    case LabD50:
        out = toLab(mul(*lin.toXYZ50, lin.value), lin.white50, lin.clipLab);
        return true;
    case LabD65:
        out = toLab(mul(*lin.toXYZ65, lin.value), lin.white65, lin.clipLab);
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int32_t TransformColorSpace(const double in[3], double out[3], uint16_t from, uint16_t to) {
    if (!in || !out)
        return -1;
    if (from == to) {
        out[0] = in[0], out[1] = in[1], out[2] = in[2];
        // XYZ D50 is only a source on the way to Adobe RGB or Lab.
        return from == XYZD50 ? -1 : 0;
    }
    // The result is built apart and copied last, so in and out may be the same array, and out
    // stays unchanged when convert fails.
    Vec result;
    if (!convert({in[0], in[1], in[2]}, result, from, to))
        return -1;
    out[0] = result[0], out[1] = result[1], out[2] = result[2];
    return 0;
}
