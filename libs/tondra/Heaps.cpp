/*
 * Builds the histograms, called heaps, from which a picture's document type is judged: pixel
 * values per channel in 256 coarse and 65,536 fine bins, and absolute differences between
 * neighbouring pixels across and down. The heaps are global arrays, so
 * allocate_ImageProcessingBufferStrage must succeed before counting starts, and
 * release_ImageProcessingBufferStrage ends their life. The counting functions share one template
 * pass and leave their totals in the SampleOf globals. An UpdateHeapDensity call then derives the
 * working heaps W and W2 from those counts, directly or through a base curve, so it has to follow
 * the count of the same colour form. LinearMatching is an independent least-squares line fit.
 */
#include "TondraState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tondra {

// Owned by the allocate and release pair below. A copy of one of these pointers must not outlive
// the release, which frees the array and sets the global back to null.
uint32_t *HeapDensityR, *HeapDensityG, *HeapDensityB, *HeapDensityM, *HeapDensityW;
uint32_t *HeapDensityR2, *HeapDensityG2, *HeapDensityB2, *HeapDensityM2, *HeapDensityW2;
uint32_t *HeapEdgeRx, *HeapEdgeGx, *HeapEdgeBx, *HeapEdgeMx;
uint32_t *HeapEdgeRy, *HeapEdgeGy, *HeapEdgeBy, *HeapEdgeMy;
double* LogHeap;
// Plain totals that release does not reset: after it they still describe the last picture counted.
uint32_t SampleOfDensityMONO, SampleOfDensityRGB;
uint32_t SampleOfEdgeRx, SampleOfEdgeGx, SampleOfEdgeBx, SampleOfEdgeMx;
uint32_t SampleOfEdgeRy, SampleOfEdgeGy, SampleOfEdgeBy, SampleOfEdgeMy;
uint32_t SampleOfDensityW, SampleOfDensityW2;

namespace {

// Allocation and release both walk these tables of pointer addresses, so a new heap has to be
// listed in one of them to be allocated and freed. The table chosen also decides its size: 256
// bins for coarse and edge heaps, 65,536 for fine ones.
uint32_t** const kCoarse[] = {&HeapDensityR, &HeapDensityG, &HeapDensityB, &HeapDensityM, &HeapDensityW};
uint32_t** const kFine[] = {&HeapDensityR2, &HeapDensityG2, &HeapDensityB2, &HeapDensityM2, &HeapDensityW2};
uint32_t** const kEdges[] = {&HeapEdgeRx, &HeapEdgeGx, &HeapEdgeBx, &HeapEdgeMx,
                             &HeapEdgeRy, &HeapEdgeGy, &HeapEdgeBy, &HeapEdgeMy};

// The previous row's 8-bit values, one buffer per channel.
uint8_t rowBuffer[3][kMaxAreaWidth];

uint32_t sum(const uint32_t* heap, size_t bins) {
    uint64_t s = 0;
    for (size_t i = 0; i < bins; ++i)
        s += heap[i];
    return static_cast<uint32_t>(s);
}

// Edge sample counts count bin 0 twice; the heap's bin 0 is doubled to match.
uint32_t finishEdge(uint32_t* heap) {
    // The order matters, because the sum must see bin 0 before it is doubled. With 5 in bin 0 and
    // 3 elsewhere the result is 8 + 5 = 13, and the heap then holds 10 + 3 = 13. A second call on
    // the same heap would double bin 0 again.
    const uint32_t samples = sum(heap, 256) + heap[0];
    heap[0] *= 2;
    return samples;
}

// The heaps one channel is counted into; it borrows the global arrays and frees nothing.
struct Channel {
    uint32_t* density;
    uint32_t* fine; // null: filled by spreading afterwards
    uint32_t* edgeX;
    uint32_t* edgeY;
};

// One pass over the area. value8(row, x, c) is the 8-bit value of channel c of pixel x, and
// value16 the 16-bit one for the fine heaps.
template <typename Value8, typename Value16>
void count(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels, int channels, Channel ch[3],
           Value8 value8, Value16 value16) {
    // Each count starts from zero, so pictures do not add up. A null fine heap is left alone here
    // and is overwritten as a whole by the later expansion.
    for (int c = 0; c < channels; ++c) {
        std::memset(ch[c].density, 0, 256 * sizeof(uint32_t));
        std::memset(ch[c].edgeX, 0, 256 * sizeof(uint32_t));
        std::memset(ch[c].edgeY, 0, 256 * sizeof(uint32_t));
        if (ch[c].fine)
            std::memset(ch[c].fine, 0, 65536 * sizeof(uint32_t));
    }
    // Three channels of 16 bits give 3 * 16 / 8 = 6 bytes.
    const uint32_t bytesPerPixel = info->channels * info->bitsPerSample / 8;
    // rowBuffer holds kMaxAreaWidth values per channel, so pixels to the right of that limit are
    // not counted.
    const uint32_t width = std::min(info->areaWidth, kMaxAreaWidth);
    for (uint32_t y = 0; y < info->areaHeight; ++y) {
        // The casts widen the operands first, so that with a 64-bit size_t the products do not
        // wrap at 32 bits on a large picture.
        const uint8_t* row =
            pixels + size_t(info->rowBytes) * (info->areaTop + y) + size_t(bytesPerPixel) * info->areaLeft;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* px = row + size_t(bytesPerPixel) * x;
            for (int c = 0; c < channels; ++c) {
                const uint8_t v = value8(px, c);
                ++ch[c].density[v];
                if (ch[c].fine)
                    ++ch[c].fine[value16(px, c)];
                // The first column has no left neighbour, so a row of n counted pixels adds n - 1
                // differences. Both values are 8-bit, which keeps the index within 0 to 255.
                if (x > 0)
                    ++ch[c].edgeX[std::abs(int(v) - int(value8(px - bytesPerPixel, c)))];
                // Skipping row 0 also keeps values left in rowBuffer by an earlier picture out of
                // the heap.
                if (y > 0)
                    ++ch[c].edgeY[std::abs(int(rowBuffer[c][x]) - int(v))];
                // Must come after the vertical comparison, which still needs the value from the
                // row above.
                rowBuffer[c][x] = v;
            }
        }
    }
}

void countMono(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels, int bytes, int valueByte,
               bool highFirst) {
    // Only the first entry is filled, which suffices because count is told to visit one channel.
    Channel ch[3] = {{HeapDensityM, bytes == 2 ? HeapDensityM2 : nullptr, HeapEdgeMx, HeapEdgeMy}};
    count(
        info, pixels, 1, ch, [&](const uint8_t* p, int) { return p[valueByte]; },
        [&](const uint8_t* p, int) { return highFirst ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]); });
    // 8-bit data has no fine counts of its own, so they are spread from the finished coarse heap.
    if (bytes == 1)
        ExpandHeap256_to_65536(HeapDensityM, HeapDensityM2);
    SampleOfDensityMONO = sum(HeapDensityM, 256);
    SampleOfEdgeMx = finishEdge(HeapEdgeMx);
    SampleOfEdgeMy = finishEdge(HeapEdgeMy);
}

void countRgb(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels, int bytes, int valueByte,
              bool highFirst) {
    const bool wide = bytes == 2;
    Channel ch[3] = {{HeapDensityR, wide ? HeapDensityR2 : nullptr, HeapEdgeRx, HeapEdgeRy},
                     {HeapDensityG, wide ? HeapDensityG2 : nullptr, HeapEdgeGx, HeapEdgeGy},
                     {HeapDensityB, wide ? HeapDensityB2 : nullptr, HeapEdgeBx, HeapEdgeBy}};
    // valueByte selects the high byte of a 16-bit sample and has to agree with highFirst, so that
    // a sample's coarse bin is its fine bin divided by 256.
    count(
        info, pixels, 3, ch, [&](const uint8_t* p, int c) { return p[c * bytes + valueByte]; },
        [&](const uint8_t* p, int c) {
            const uint8_t* s = p + c * 2;
            return highFirst ? (s[0] << 8 | s[1]) : (s[1] << 8 | s[0]);
        });
    if (!wide) {
        ExpandHeap256_to_65536(HeapDensityR, HeapDensityR2);
        ExpandHeap256_to_65536(HeapDensityG, HeapDensityG2);
        ExpandHeap256_to_65536(HeapDensityB, HeapDensityB2);
    }
    // One channel is enough: every counted pixel adds one to each of R, G and B, so their totals
    // are equal.
    SampleOfDensityRGB = sum(HeapDensityR, 256);
    SampleOfEdgeRx = finishEdge(HeapEdgeRx);
    SampleOfEdgeGx = finishEdge(HeapEdgeGx);
    SampleOfEdgeBx = finishEdge(HeapEdgeBx);
    SampleOfEdgeRy = finishEdge(HeapEdgeRy);
    SampleOfEdgeGy = finishEdge(HeapEdgeGy);
    SampleOfEdgeBy = finishEdge(HeapEdgeBy);
}

// The source position on the base curve g of a 16-bit target value: lo is the last entry below
// T, [first, last] the entries equal to it, hi the first entry above. For a non-decreasing curve
// (the usual case) a binary search finds the same indices the left-to-right scan would.
double inversePosition(const uint16_t* g, bool monotone, uint32_t T) {
    // A target below the curve's first entry has no source; -1 tells the caller to skip it.
    if (T < g[0])
        return -1;
    int64_t lo = -1, first = -1, last = -1, hi = -1;
    if (monotone) {
        // Searching for the upper bound from b onward is enough, since equal entries start there.
        // An empty range b to e means that T is not on the curve.
        const uint16_t* b = std::lower_bound(g, g + 65536, T);
        const uint16_t* e = std::upper_bound(b, g + 65536, T);
        lo = b == g ? -1 : (b - g) - 1;
        if (e != b) {
            first = b - g;
            last = (e - g) - 1;
        }
        hi = e == g + 65536 ? -1 : e - g;
    } else {
        // A falling or uneven curve cannot be searched by halves. The scan ends at the first entry
        // above T, so matches behind that point are ignored.
        for (int64_t i = 0; i < 65536; ++i) {
            if (g[i] < T) {
                lo = i;
            } else if (g[i] == T) {
                if (first < 0)
                    first = i;
                last = i;
            } else {
                hi = i;
                break;
            }
        }
    }
    // A flat stretch maps to its middle: entries 20 to 23 equal to T give 21.5.
    if (first >= 0)
        return (first + last) / 2.0;
    // Without an entry on both sides there is nothing to interpolate between, as when T lies above
    // the whole curve.
    if (lo < 0 || hi < 0)
        return -1;
    if (g[hi] == g[lo])
        return lo + (hi - lo) / 2.0;
    // Linear interpolation: with g[10] = 100, g[11] = 110 and T = 104 the result is 10 + 1 * 4 /
    // 10 = 10.4.
    return lo + double(hi - lo) * (double(T) - g[lo]) / (double(g[hi]) - g[lo]);
}

// Reads a heap at a fractional position by weighting the two bins around it: 10.25 takes three
// quarters of bin 10 and one quarter of bin 11. Positions below zero give 0.
double sampleAt(const uint32_t* heap, size_t bins, double p) {
    const double kf = std::floor(p);
    const double f = p - kf;
    if (kf < 0)
        return 0;
    const size_t k = static_cast<size_t>(kf);
    // Positions in or past the last bin return that bin, which also keeps k + 1 inside the array
    // below.
    if (k >= bins - 1)
        return heap[bins - 1];
    if (f > 0)
        return heap[k] * (1 - f) + heap[k + 1] * f;
    return heap[k];
}

// Rebuilds the working heaps of one channel through the inverse of the base curve g, adding to
// what W and W2 already hold.
void resampleAdd(const uint16_t* g, const uint32_t* coarse, const uint32_t* fine) {
    // One descent anywhere rules out the binary search. The check is made once here because the
    // curve is then queried 65,792 times.
    bool monotone = true;
    for (int i = 1; i < 65536 && monotone; ++i)
        monotone = g[i] >= g[i - 1];
    // A coarse bin v stands for the 16-bit value 257 * v, so 255 becomes 65535. The position found
    // is scaled back to coarse bins: 2570 gives (2570 + 128.5) / 257 = 10.5.
    for (uint32_t v = 0; v < 256; ++v) {
        const double x = inversePosition(g, monotone, 257 * v);
        if (x >= 0)
            HeapDensityW[v] += static_cast<uint32_t>(sampleAt(coarse, 256, (x + 128.5) / 257));
    }
    // Each contribution is cut to a whole number before it is added, so the totals of W and W2 can
    // differ from the source counts and from each other.
    for (uint32_t v = 0; v < 65536; ++v) {
        const double x = inversePosition(g, monotone, v);
        if (x >= 0)
            HeapDensityW2[v] += static_cast<uint32_t>(sampleAt(fine, 65536, x + 0.499));
    }
}

} // namespace

uint8_t allocate_ImageProcessingBufferStrage() {
    // Frees what an earlier call left and nulls the pointers. When an allocation fails, the &&
    // chain skips the rest, and the cleanup can free everything because free accepts null.
    release_ImageProcessingBufferStrage();
    // 0x60000 bytes have room for three tables of 65,536 16-bit entries.
    pBaseGammaBuffer = static_cast<uint8_t*>(std::calloc(0x60000, 1));
    bool ok = pBaseGammaBuffer != nullptr;
    BaseGamma = reinterpret_cast<uint16_t*>(pBaseGammaBuffer);
    for (auto* h : kCoarse)
        ok = ok && (*h = static_cast<uint32_t*>(std::calloc(256, sizeof(uint32_t))));
    ok = ok && (LogHeap = static_cast<double*>(std::calloc(256, sizeof(double))));
    for (auto* h : kFine)
        ok = ok && (*h = static_cast<uint32_t*>(std::calloc(65536, sizeof(uint32_t))));
    for (auto* h : kEdges)
        ok = ok && (*h = static_cast<uint32_t*>(std::calloc(256, sizeof(uint32_t))));
    if (!ok) {
        release_ImageProcessingBufferStrage();
        return 224;
    }
    BaseGammaSize = 0;
    return 0;
}

void release_ImageProcessingBufferStrage() {
    std::free(pBaseGammaBuffer);
    pBaseGammaBuffer = nullptr;
    BaseGamma = nullptr;
    BaseGammaSize = 0;
    // These are cleared without being freed. The null values also make the UpdateHeapDensity
    // functions take their direct path.
    pBaseGammaR = pBaseGammaG = pBaseGammaB = pBaseGammaM = nullptr;
    for (auto* h : kCoarse) {
        std::free(*h);
        *h = nullptr;
    }
    for (auto* h : kFine) {
        std::free(*h);
        *h = nullptr;
    }
    for (auto* h : kEdges) {
        std::free(*h);
        *h = nullptr;
    }
    std::free(LogHeap);
    LogHeap = nullptr;
}

void AdaptiveGammaCountHeap_MONO_8bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    countMono(info, pixels, 1, 0, false);
}
// Low byte first: the second byte of a sample is its high byte and gives the 8-bit value.
void AdaptiveGammaCountHeap_MONO_Upper16bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    countMono(info, pixels, 2, 1, false);
}
// High byte first: the first byte of a sample gives the 8-bit value.
void AdaptiveGammaCountHeap_MONO_Lower16bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    countMono(info, pixels, 2, 0, true);
}
void AdaptiveGammaCountHeap_RGB_24bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    countRgb(info, pixels, 1, 0, false);
}
void AdaptiveGammaCountHeap_RGB_Upper48bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    countRgb(info, pixels, 2, 1, false);
}
void AdaptiveGammaCountHeap_RGB_Lower48bit(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    countRgb(info, pixels, 2, 0, true);
}

void ExpandHeap256_to_65536(const uint32_t* coarse, uint32_t* fine) {
    for (uint32_t i = 0; i < 256; ++i) {
        // The total is kept: a count of 515 gives q = 2 and r = 3, so all 256 bins get 2 and bins
        // 127, 128 and 126 get one more.
        const uint32_t c = coarse[i], q = c / 256, r = c % 256;
        uint32_t* bins = fine + 256 * i;
        for (uint32_t k = 0; k < 256; ++k)
            bins[k] = q;
        // The remainder goes to the bins nearest the middle: 127, 128, 126, 129, ...
        for (uint32_t k = 0; k < r; ++k) {
            // r is at most 255, so the offsets run from -127 to 127 and the index stays within 0
            // to 254.
            const int32_t offset = (k % 2 == 0) ? -int32_t(k / 2) : int32_t(k / 2) + 1;
            ++bins[127 + offset];
        }
    }
}

void UpdateHeapDensity_With2ndBase_MONO(uint8_t algorithmClass) {
    // Resampling needs both class 0x11 and a loaded curve; otherwise the working heaps are exact
    // copies.
    if (algorithmClass != 0x11 || !pBaseGammaM) {
        std::memcpy(HeapDensityW, HeapDensityM, 256 * sizeof(uint32_t));
        std::memcpy(HeapDensityW2, HeapDensityM2, 65536 * sizeof(uint32_t));
    } else {
        std::memset(HeapDensityW, 0, 256 * sizeof(uint32_t));
        std::memset(HeapDensityW2, 0, 65536 * sizeof(uint32_t));
        resampleAdd(pBaseGammaM, HeapDensityM, HeapDensityM2);
    }
    // Summed again from the result, since resampling can change the totals.
    SampleOfDensityW = sum(HeapDensityW, 256);
    SampleOfDensityW2 = sum(HeapDensityW2, 65536);
}

void UpdateHeapDensity_With2ndBase_RGB(uint8_t algorithmClass) {
    // Only the R curve is tested, so G and B must be set whenever R is.
    if (algorithmClass != 0x11 || !pBaseGammaR) {
        for (size_t i = 0; i < 256; ++i)
            HeapDensityW[i] = HeapDensityR[i] + HeapDensityG[i] + HeapDensityB[i];
        for (size_t i = 0; i < 65536; ++i)
            HeapDensityW2[i] = HeapDensityR2[i] + HeapDensityG2[i] + HeapDensityB2[i];
    } else {
        // Cleared once before the three channels, because resampleAdd accumulates into the same
        // two heaps.
        std::memset(HeapDensityW, 0, 256 * sizeof(uint32_t));
        std::memset(HeapDensityW2, 0, 65536 * sizeof(uint32_t));
        resampleAdd(pBaseGammaR, HeapDensityR, HeapDensityR2);
        resampleAdd(pBaseGammaG, HeapDensityG, HeapDensityG2);
        resampleAdd(pBaseGammaB, HeapDensityB, HeapDensityB2);
    }
    SampleOfDensityW = sum(HeapDensityW, 256);
    SampleOfDensityW2 = sum(HeapDensityW2, 65536);
}

// Fits y = slope * x + intercept; either output may be null. Returns 0 without writing when there
// are no points or an array is null.
int LinearMatching(const double* x, const double* y, int n, double* slope, double* intercept) {
    if (n < 1 || !x || !y)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    // The points (0, 1) and (1, 3) give d = 2 * 1 - 1 = 1, slope (2 * 3 - 1 * 4) / 1 = 2 and
    // intercept (4 * 1 - 1 * 3) / 1 = 1. A line needs at least two different x values.
    const double d = n * sxx - sx * sx;
    if (slope)
        *slope = (n * sxy - sx * sy) / d;
    if (intercept)
        *intercept = (sy * sxx - sx * sxy) / d;
    return 1;
}

} // namespace tondra
