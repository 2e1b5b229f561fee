// A 33-node colour table applied to a 4000×3000 RGB picture (8 and 16 bit, tetrahedral), against
// lcms2 applying a device link made of the same table to the same buffer, in turn, same thread.
// Prints megapixels per second for both, the median ratio, and the largest difference between
// the two outputs.

#include "Hueforge.h"

#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// The same colour function, mapChannel, is sampled into two tables, one at the interpolator's own
// node positions and one at even spacing for lcms2. run() handles one sample depth: it builds both
// tables, sets up both engines, fills one source buffer, times the two in alternation and compares
// their outputs sample by sample. main() calls it for 8 and 16 bits and takes a negative result as
// failure. A ratio below 1 means hueforge took less time.
constexpr uint32_t kWidth = 4000, kHeight = 3000, kNodes = 33;
constexpr int kRuns = 7;

// A smooth, clearly non-identity table: a warm tone curve with a channel mix.
double mapChannel(int k, double r, double g, double b) {
    // Each row of weights adds up to 1, so a grey input stays grey until the power curves: 0.5 in
    // all three channels gives about 0.54, 0.54 and 0.47.
    const double v[3] = {0.9 * r + 0.1 * g, 0.05 * r + 0.9 * g + 0.05 * b, 0.1 * g + 0.9 * b};
    return std::pow(std::clamp(v[k], 0.0, 1.0), k == 2 ? 1.1 : 0.9);
}

template <typename T> double seconds(T&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Sorts its own copy, so the caller's order stays. The middle element is the median only for an
// odd count; with kRuns at 7 it is v[3].
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Sample must match bits (uint8_t for 8, uint16_t for 16): the buffers are typed by Sample, but
// the lcms2 format is chosen from bits.
template <typename Sample> double run(int bits) {
    const uint32_t max = (1u << bits) - 1;
    // Our table: node positions as the interpolator's uniform grid places them.
    tagPTRHDL grid = NULLPH;
    MakeUniformGridData(&grid, kNodes, max);
    const auto* pos = static_cast<const uint32_t*>(MyLockPH(&grid));
    std::vector<Sample> table;
    std::vector<uint16_t> lcmsTable; // lcms2 wants 16-bit samples on an evenly spaced grid
    // The first channel varies slowest and the output channel fastest, as lcms2 expects, so node
    // (i, j, k) starts at sample ((i * 33 + j) * 33 + k) * 3.
    for (uint32_t i = 0; i < kNodes; ++i)
        for (uint32_t j = 0; j < kNodes; ++j)
            for (uint32_t k = 0; k < kNodes; ++k)
                for (int c = 0; c < 3; ++c) {
                    // Node positions are whole numbers, while even spacing at 8 bits would be 255
                    // / 32 = 7.97. The function is therefore evaluated at the real position, not
                    // at i / 32 as for lcms2 below.
                    const double v =
                        mapChannel(c, pos[i] / double(max), pos[j] / double(max), pos[k] / double(max));
                    table.push_back(static_cast<Sample>(std::lround(v * max)));
                    const double e =
                        mapChannel(c, i / double(kNodes - 1), j / double(kNodes - 1), k / double(kNodes - 1));
                    lcmsTable.push_back(static_cast<uint16_t>(std::lround(e * 65535)));
                }
    DeleteUniformGridData(&grid);

    IPLINFO info{};
    info.inputBits = static_cast<uint8_t>(bits);
    info.outputBits = static_cast<uint8_t>(bits);
    info.gridCount[0] = info.gridCount[1] = info.gridCount[2] = kNodes;
    tagPTRHDL ipl = NULLPH;
    if (IPLAlloc(&ipl, &info) != 0) {
        std::printf("cannot prepare the interpolator\n");
        return -1;
    }

    cmsContext ctx = cmsCreateContext(nullptr, nullptr);
    cmsPipeline* pipe = cmsPipelineAlloc(ctx, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, kNodes, 3, 3, lcmsTable.data());
    cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    cmsHPROFILE link = cmsCreateProfilePlaceholder(ctx);
    cmsSetProfileVersion(link, 4.3);
    cmsSetDeviceClass(link, cmsSigLinkClass);
    cmsSetColorSpace(link, cmsSigRgbData);
    cmsSetPCS(link, cmsSigRgbData);
    // The profile gets its own copy of the pipeline, so pipe still has to be freed at the end; the
    // stage is freed with it.
    cmsWriteTag(link, cmsSigAToB0Tag, pipe);
    const cmsUInt32Number format = bits == 8 ? TYPE_RGB_8 : TYPE_RGB_16;
    cmsHTRANSFORM xf = cmsCreateTransformTHR(ctx, link, format, nullptr, format, INTENT_PERCEPTUAL, 0);
    if (!xf) {
        std::printf("lcms2 refused the device link\n");
        return -1;
    }

    const size_t pixels = size_t(kWidth) * kHeight;
    std::vector<Sample> src(pixels * 3), ours(pixels * 3), theirs(pixels * 3);
    std::mt19937 rng(11);
    for (size_t i = 0; i < pixels; ++i) {
        // A smooth gradient with noise, like a photograph rather than random bytes.
        const double x = double(i % kWidth) / kWidth, y = double(i / kWidth) / kHeight;
        const double base[3] = {x, y, 1 - 0.5 * (x + y)};
        // The noise is -4 to 4 levels at either depth, and the clamp keeps the ends in range: base
        // 0 with noise -4 is stored as 0.
        for (int c = 0; c < 3; ++c)
            src[i * 3 + c] = static_cast<Sample>(
                std::clamp<long>(std::lround(base[c] * max) + long(rng() % 9) - 4, 0, long(max)));
    }

    auto oursOnce = [&] {
        for (uint32_t row = 0; row < kHeight; ++row)
            IPLCorrectionTetra(&ipl, table.data(), src.data() + size_t(row) * kWidth * 3,
                               ours.data() + size_t(row) * kWidth * 3, kWidth, 3, 3);
    };
    auto theirsOnce = [&] {
        cmsDoTransform(xf, src.data(), theirs.data(), static_cast<cmsUInt32Number>(pixels));
    };
    // One untimed pass each, so that first-touch page faults and cold caches stay out of the
    // figures.
    oursOnce();
    theirsOnce();
    std::vector<double> a, b, ratio;
    for (int i = 0; i < kRuns; ++i) {
        a.push_back(seconds(oursOnce));
        b.push_back(seconds(theirsOnce));
        ratio.push_back(a.back() / b.back());
    }
    long worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::labs(long(ours[i]) - long(theirs[i])));
    const double mp = pixels / 1e6;
    std::printf("%2d-bit tetrahedral: hueforge %.1f MP/s, lcms2 %.1f MP/s, largest difference %ld of %u\n",
                bits, mp / median(a), mp / median(b), worst, max);
    std::printf("%2d-bit: ours %.3f s, lcms2 %.3f s (median of %d)\n", bits, median(a), median(b), kRuns);

    cmsDeleteTransform(xf);
    cmsCloseProfile(link);
    cmsPipelineFree(pipe);
    cmsDeleteContext(ctx);
    IPLFree(&ipl);
    // The limit is one 8-bit level at either depth: 255 / 255 = 1 for 8 bits, 65535 / 255 = 257
    // for 16.
    return worst <= long(max / 255) ? median(ratio) : -1;
}

} // namespace

int main() {
    const double r8 = run<uint8_t>(8);
    const double r16 = run<uint16_t>(16);
    if (r8 < 0 || r16 < 0) {
        std::printf("FAILED: the outputs of the two differ by more than one level\n");
        return 1;
    }
    std::printf("ratio %.2f (8-bit) and %.2f (16-bit) (hueforge / lcms2, 33-node table on 4000x3000 RGB, "
                "tetrahedral, "
                "median of %d; outputs within one level)\n",
                r8, r16, kRuns);
    return 0;
}
