// Set-image of a 4000 x 3000 picture into the correction engine, sRGB against wide-gamut (AdobeRGB
// EXIF), run in turn after one warm-up each. Prints milliseconds per call and the ratio wide / sRGB.

#include "CZQ.h"
#include "ZQExifFace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRuns = 5;

void markAdobeRgb(CZQParam& param) {
    const stCzqRational white[2] = {{313, 1000}, {329, 1000}};
    const stCzqRational primaries[6] = {{64, 100}, {33, 100}, {21, 100}, {71, 100}, {15, 100}, {6, 100}};
    CZQ_SetExifVersion(&param, 221);
    CZQ_SetExifColorSpace(&param, 65535);
    CZQ_SetExifWhitePoint(&param, white, 2);
    CZQ_SetExifPrimaryChroma(&param, primaries, 6);
    CZQ_SetExifGamma(&param, {22, 10});
}

// One set-image on fresh handles; returns milliseconds, or -1 when the call or its result is wrong.
double setImageOnce(CZQImagesDIB8_0& picture, bool wideGamut) {
    CZQ zq;
    CZQParam param;
    if (wideGamut)
        markAdobeRgb(param);
    // The clock covers SetImage alone: the handles and EXIF tags are set up before it, and the
    // result checks run after it, so neither adds to the figure.
    const auto start = std::chrono::steady_clock::now();
    const bool ok = zq.SetImage(&param, &picture);
    const auto end = std::chrono::steady_clock::now();
    if (!ok || zq.GetWidth() != kWidth || zq.GetHeight() != kHeight)
        return -1.0;
    int w = 0, h = 0;
    CZQ_GetFaceDetectImageSize(&param, w, h);
    // The face image keeps the 4:3 shape at a height of 640: 640 * 4000 / 3000 = 853.3, cut to
    // 853. Changing kWidth or kHeight can mean changing these numbers too.
    if (w != 853 || h != 640)
        return -1.0;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty; with
// kRuns = 5 the result is element 2, and an even count would give the upper of the two middle
// values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    const int rowBytes = (kWidth * 3 + 3) / 4 * 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(rowBytes) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &pixels[static_cast<std::size_t>(y) * rowBytes + 3 * x];
            p[0] = static_cast<unsigned char>(x * 255 / kWidth);
            p[1] = static_cast<unsigned char>(y * 255 / kHeight);
            p[2] = static_cast<unsigned char>((x + y) & 0xFF);
        }
    CZQImagesDIB8_0 picture;
    // The picture borrows the vector's memory, which is why its buffer pointer is cleared on both
    // ways out of main.
    picture.SetBufferWithoutCopy(pixels.data(), kWidth, kHeight, -rowBytes);

    setImageOnce(picture, false);
    setImageOnce(picture, true);
    std::vector<double> srgb, wide, ratios;
    for (int i = 0; i < kRuns; ++i) {
        const double a = setImageOnce(picture, false);
        const double b = setImageOnce(picture, true);
        if (a < 0 || b < 0) {
            std::printf("FAILED: set-image gave a wrong result\n");
            picture.buffer = nullptr;
            return 1;
        }
        std::printf("run %d: sRGB %.1f ms, wide-gamut %.1f ms\n", i + 1, a, b);
        srgb.push_back(a);
        wide.push_back(b);
        ratios.push_back(b / a);
    }
    picture.buffer = nullptr;
    // The ratio is the median of the per-run ratios, not the quotient of the two medians, so a
    // slowdown that hits both halves of one run largely cancels out.
    std::printf("ratio %.2f (wide-gamut %.1f ms, sRGB %.1f ms per call, 4000x3000, median of %d; sizes ok)\n",
                median(ratios), median(wide), median(srgb), kRuns);
    return 0;
}
