/*
 * Assigns a document type to a picture, either straight from the mode or by measuring how steeply
 * its edge histograms fall. After the description passes its checks the histograms are counted
 * into shared heaps; the recognizers get no pixels and read only those heaps, so counting has to
 * come first. Each channel's heaps are cut into percentile segments on a logarithmic scale, a line
 * is fitted through the middle segments, and decide compares the slopes with the Ratio thresholds.
 * The type finally sets SecondBaseGammaSelected, which the gamma service reads later. All of this
 * state is shared, so pictures are handled one at a time.
 */
#include "TondraState.h"

#include <cmath>

namespace tondra {

namespace {

// Slopes of the latest recognition. Both recognizers reset them at the start, while modes with a
// fixed type leave the earlier values in place.
EdgeSlopes slopes;

struct Check {
    uint8_t code;
    bool refused;
};

uint8_t checkDescription(uint8_t mode, const tagTONDRA_IMAGE_INFO* i) {
    // Computed in 64 bits so that large dimensions cannot wrap. Three 8-bit channels at width 101
    // need 303 bytes, and rowBytes may then be 303 to 306, which allows padding to a multiple of
    // four.
    const uint64_t packed = uint64_t(i->channels) * i->width * i->bitsPerSample / 8;
    // Every condition is evaluated while the array is built, so none may rely on an earlier row
    // having passed. That is why the sums and products of the area fields are widened to 64 bits
    // here.
    const Check checks[] = {
        {34, !isImageKind(i->imageKind)},
        {16, i->channels != 1 && i->channels != 3},
        {17, i->bitsPerSample != 8 && i->bitsPerSample != 16},
        {35, i->byteOrder != 1 && i->byteOrder != 2},
        {31, i->colorOrder < 1 || i->colorOrder > 6},
        {18, i->width < 50 || i->width > 10200},
        {19, i->rowBytes < packed || i->rowBytes > packed + 3},
        {20, i->height < 50 || i->height > 16800},
        {21, i->xResolution < 25 || i->xResolution > 19200},
        {22, i->yResolution < 25 || i->yResolution > 19200},
        {24, i->areaLeft >= i->width},
        {25, i->areaTop >= i->height},
        {26, i->areaWidth < 50 || i->areaWidth > 10200 || i->areaWidth > i->width},
        {27, i->areaHeight < 50 || i->areaHeight > 16800 || i->areaHeight > i->height},
        {33,
         uint64_t(i->areaLeft) + i->areaWidth > i->width || uint64_t(i->areaTop) + i->areaHeight > i->height},
        {32, uint64_t(i->areaWidth) * i->areaHeight < 2500},
        {30, !(mode <= 4 || mode == 8 || mode == 10 || mode == 12 || mode == 14)},
        {28, !(i->curveInputBits == 8 || i->curveInputBits == 12 || i->curveInputBits == 14 ||
               i->curveInputBits == 16)},
        {29, !(i->curveOutputBits == 8 || i->curveOutputBits == 12 || i->curveOutputBits == 14 ||
               i->curveOutputBits == 16)},
    };
    // The first refused row decides, so table order is precedence: a picture with two channels and
    // a height of 20 reports 16, not 20.
    for (const Check& c : checks)
        if (c.refused)
            return c.code;
    return 0;
}

// Relies on checkDescription having passed: any channel count other than 1 is counted as RGB, and
// any byte order other than 1 as the Lower variant.
void countHeaps(const tagTONDRA_IMAGE_INFO* info, const uint8_t* pixels) {
    const bool wide = info->bitsPerSample == 16;
    if (info->channels == 1) {
        if (!wide)
            AdaptiveGammaCountHeap_MONO_8bit(info, pixels);
        else if (info->byteOrder == 1)
            AdaptiveGammaCountHeap_MONO_Upper16bit(info, pixels);
        else
            AdaptiveGammaCountHeap_MONO_Lower16bit(info, pixels);
    } else {
        if (!wide)
            AdaptiveGammaCountHeap_RGB_24bit(info, pixels);
        else if (info->byteOrder == 1)
            AdaptiveGammaCountHeap_RGB_Upper48bit(info, pixels);
        else
            AdaptiveGammaCountHeap_RGB_Lower48bit(info, pixels);
    }
}

// The falling edge slopes of one channel, scaled by the width of its density range.
bool channelSlopes(const uint32_t* density, uint32_t densitySamples, const uint32_t* ex, uint32_t exSamples,
                   const uint32_t* ey, uint32_t eySamples, double& kx, double& ky) {
    // Returns false, with kx and ky untouched, when one of the three heaps has fewer than two
    // filled bins or its shares cannot be placed.
    tagHEAP_LOG_INFO d{}, x{}, y{};
    if (CharacterizeHeapOnLog(density, densitySamples, &d) != 0 ||
        CharacterizeHeapOnLog(ex, exSamples, &x) != 0 || CharacterizeHeapOnLog(ey, eySamples, &y) != 0)
        return false;
    // Mean of the two edge levels weighted by sample count, so the direction with more edge
    // samples counts for more.
    const double edgeLevel = (double(exSamples) * x.meanLog + double(eySamples) * y.meanLog) /
                             (double(exSamples) + double(eySamples));
    // Capping the level at the density heap's own mean ensures that at least one density bin
    // reaches the threshold, so the range below is never empty.
    const double level = edgeLevel <= d.meanLog ? edgeLevel : d.meanLog;
    SeekRangeOverHeap(density, level, &d);
    const double w = double(int64_t(d.highest) - int64_t(d.lowest) + 1);
    // Scales the slope by the share of the 256 levels the picture uses: a full range multiplies it
    // by 64, a range of 128 levels by 32. This makes low-contrast pictures comparable with the
    // fixed thresholds.
    kx = EstimeteLine_K(&x, 3) * 64 * w / 256;
    ky = EstimeteLine_K(&y, 3) * 64 * w / 256;
    return true;
}

// Tests run from the steepest slopes to the flattest and the first match wins, so moving one
// changes the result. The comparisons are strict; a slope equal to a threshold is neither above
// nor below it.
uint16_t decide(int n, const double* kx, const double* ky) {
    const tagTONDRA_PARAMS& p = IPPforTONDRA;
    double Kx = 0, Ky = 0;
    for (int c = 0; c < n; ++c) {
        Kx += kx[c];
        Ky += ky[c];
    }
    Kx /= n;
    Ky /= n;
    // Holds when both directions of every channel satisfy the predicate.
    auto all = [&](auto pred) {
        for (int c = 0; c < n; ++c)
            if (!pred(kx[c]) || !pred(ky[c]))
                return false;
        return true;
    };
    const double strong = p.Ratio[1], text = p.Ratio[2], photo3 = p.Ratio[3], photo4 = p.Ratio[4],
                 flat = p.Ratio[5];
    if (all([&](double k) { return k > strong; }))
        return kTondraTypeStrongText;
    if (all([&](double k) { return k > text; }))
        return kTondraTypeText;
    bool everyChannelOne = true, someChannelBoth = false, allKxLow = true, allKyLow = true,
         someBelow4 = false;
    for (int c = 0; c < n; ++c) {
        everyChannelOne = everyChannelOne && (kx[c] > text || ky[c] > text);
        someChannelBoth = someChannelBoth || (kx[c] > text && ky[c] > text);
        allKxLow = allKxLow && kx[c] < photo3;
        allKyLow = allKyLow && ky[c] < photo3;
        someBelow4 = someBelow4 || kx[c] < photo4 || ky[c] < photo4;
    }
    const bool aboveP3 = all([&](double k) { return k > photo3; });
    // Accepts text when one direction is weaker. If text were 10 and photo3 6, a single channel
    // with slopes 13 and 8 would pass: the sum 21 exceeds 20, one slope exceeds 10 and both exceed
    // 6.
    if (Kx + Ky > 2 * text && everyChannelOne && aboveP3)
        return kTondraTypeText;
    // Adds to the previous test just the case where some channel has neither slope above text but
    // the averages do, carried by another channel that is steep in both directions.
    if (Kx > text && Ky > text && someChannelBoth && aboveP3)
        return kTondraTypeText;
    if (all([&](double k) { return k < flat; }))
        return kTondraTypeFlatPhoto;
    // The k < text condition keeps a picture with even one steep slope out of the photo type; it
    // falls through to illustration.
    if ((allKxLow || allKyLow || someBelow4) && all([&](double k) { return k < text; }))
        return kTondraTypePhoto;
    return kTondraTypeIllustration;
}

} // namespace

// The reference is to the shared record, so the next recognition overwrites what it shows.
const EdgeSlopes& lastEdgeSlopes() {
    return slopes;
}

// Returns 0 when the segments are filled, 1 when fewer than two bins hold counts, and 129 when a
// share was not reached. The start, last, nonEmpty and meanLog results are set in all three cases.
uint8_t CharacterizeHeapOnLog(const uint32_t* heap, uint32_t samples, tagHEAP_LOG_INFO* info) {
    *info = tagHEAP_LOG_INFO{};
    const double lN = samples ? std::log10(double(samples)) : 0;
    // Bins far below the sample total are treated as noise. If Ratio[0] were 4, a million samples
    // would give a cut of 2, and a bin of 1000 would contribute 3 - 2 = 1.
    const double cut = std::fmax(0, lN - IPPforTONDRA.Ratio[0]);
    // An empty heap keeps start and last at 255, which the equality test below reports as 1.
    int start = 255;
    for (int i = 0; i < 256; ++i)
        if (heap[i]) {
            start = i;
            break;
        }
    int last = 255;
    uint32_t nonEmpty = 0;
    double logSum = 0, total = 0;
    double work[256] = {};
    for (int i = start; i < 256; ++i) {
        const double l = heap[i] ? std::log10(double(heap[i])) : 0;
        if (heap[i]) {
            logSum += l;
            ++nonEmpty;
            last = i;
        }
        work[i] = std::fmax(0, l - cut);
        total += work[i];
    }
    info->start = start;
    info->seg90_last.end = last;
    info->nonEmpty = nonEmpty;
    info->meanLog = nonEmpty ? logSum / nonEmpty : 0;
    if (start == last)
        return 1;

    static constexpr double shares[7] = {0.1, 0.2, 0.4, 0.5, 0.6, 0.8, 0.9};
    double pos[7], reached[7];
    bool met[7] = {};
    double median = 0;
    double prev = 0;
    // Finds where the running sum crosses each share of the total. With weights 1 and 3 in bins 10
    // and 11, the half share is 2, reached a third of the way into bin 11, so pos is 11.33. If the
    // cut removed everything, the total is 0 and all shares are met in the first bin.
    for (int i = start; i <= last; ++i) {
        const double cum = prev + work[i];
        for (int t = 0; t < 7; ++t) {
            if (met[t])
                continue;
            const double q = total * shares[t];
            if (cum == q) {
                met[t] = true;
                pos[t] = i + 1;
                reached[t] = cum;
                if (t == 3)
                    median = work[i];
            } else if (prev < q && q < cum) {
                met[t] = true;
                pos[t] = i + (q - prev) / work[i];
                reached[t] = q;
                if (t == 3)
                    median = q - prev;
            }
        }
        prev = cum;
    }
    // Must come before pos and reached are read, because an unmet share leaves its slots unset.
    for (bool m : met)
        if (!m)
            return 129;
    // Maps bin edges 0 to 256 onto levels 0 to 255.
    for (double& p : pos)
        p = p * 255 / 256;
    // Segments: start → 10 %, → 20 %, → 40 %, → 60 % (with the median between), → 80 %, → 90 %, → last.
    tagHEAP_LOG_SEGMENT* segs[7] = {&info->seg0_10,  &info->seg10_20, &info->seg20_40,  &info->seg40_60,
                                    &info->seg60_80, &info->seg80_90, &info->seg90_last};
    // Index 3, the 50 % share, is skipped because the median lies inside the 40 to 60 % segment.
    const double ends[7] = {pos[0], pos[1], pos[2], pos[4], pos[5], pos[6], double(last)};
    const double values[7] = {reached[0], reached[1], reached[2], reached[4], reached[5], reached[6], total};
    double begin = start, beginValue = 0;
    for (int s = 0; s < 7; ++s) {
        segs[s]->begin = begin;
        segs[s]->end = ends[s];
        segs[s]->width = ends[s] - begin;
        // Subtracting lN makes heights relative to the sample count, so pictures of different
        // sizes compare. A segment of no width would divide by zero and gets -lN.
        segs[s]->meanHeight = segs[s]->width != 0 ? (values[s] - beginValue) / segs[s]->width - lN : -lN;
        begin = ends[s];
        beginValue = values[s];
    }
    info->medianPosition = pos[3];
    info->medianValue = median - lN;
    return 0;
}

void SeekRangeOverHeap(const uint32_t* heap, double level, tagHEAP_LOG_INFO* info) {
    // Truncation lowers the threshold slightly: level 2.5 gives 316.2, so bins of 316 or more
    // count.
    const uint32_t threshold = static_cast<uint32_t>(std::pow(10.0, level));
    int lowest = -1, highest = -1;
    for (int i = 0; i < 256; ++i) {
        if (heap[i] >= threshold) {
            if (lowest < 0)
                lowest = i;
            highest = i;
        }
    }
    info->meanLog = level;
    info->threshold = threshold;
    // With no bin at the threshold, -1 becomes the largest 32-bit value in both fields.
    info->highest = static_cast<uint32_t>(highest);
    info->lowest = static_cast<uint32_t>(lowest);
}

// Fits a line through the centres and mean heights of the three segments from 20 to 80 %, which
// keeps the sparse tails out of the slope. Higher values of points are capped at 3, the size of
// the arrays.
double EstimeteLine_K(const tagHEAP_LOG_INFO* info, int points) {
    const tagHEAP_LOG_SEGMENT* segs[3] = {&info->seg20_40, &info->seg40_60, &info->seg60_80};
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = (segs[i]->begin + segs[i]->end) / 2;
        y[i] = segs[i]->meanHeight;
    }
    double slope = 0;
    LinearMatching(x, y, points < 3 ? points : 3, &slope, nullptr);
    return slope;
}

uint8_t AdaptiveImageOptimize_DocType(const uint8_t* mode, const char*, const tagTONDRA_IMAGE_INFO* info,
                                      const void* pixels, uint16_t* type, uint16_t* channels) {
    if (!mode || !info || !pixels || !type)
        return 240;
    const uint8_t refused = checkDescription(*mode, info);
    // Written before the refusal returns, so the caller gets 15 for an unusable channel count even
    // when an earlier check supplied the code.
    if (channels)
        *channels = refused == 16 || (info->channels != 1 && info->channels != 3) ? 15 : info->channels;
    if (refused)
        return refused;
    countHeaps(info, static_cast<const uint8_t*>(pixels));

    uint16_t t = 0;
    switch (*mode) {
    case 1:
        t = kTondraTypeText;
        break;
    case 2:
        t = kTondraTypeIllustration;
        break;
    case 3:
        t = kTondraTypePhoto;
        GammaAlgorithmPhoto = 1;
        break;
    case 4:
        t = kTondraTypePhoto;
        GammaAlgorithmPhoto = 2;
        break;
    case 8:
        t = kTondraTypeThru;
        break;
    case 10:
        t = kTondraTypeSecondBase;
        break;
    case 12:
        t = kTondraTypeCMM;
        break;
    case 14:
        t = kTondraTypeIdentity;
        break;
    // After the mode check this is mode 0, automatic recognition.
    default:
        if (info->channels == 1)
            AdaptiveGammaDocumentRecognize_MONO(info, &t);
        else
            AdaptiveGammaDocumentRecognize_RGB(info, &t);
        break;
    }
    const tagTONDRA_PARAMS& p = IPPforTONDRA;
    switch (t) {
    case 0:
        SecondBaseGammaSelected = 0;
        break;
    case kTondraTypeThru:
    case kTondraTypeSecondBase:
        SecondBaseGammaSelected = p.SecondBaseSelector[3];
        break;
    case kTondraTypeCMM:
    case kTondraTypeIdentity:
        SecondBaseGammaSelected = p.SecondBaseSelector[4];
        break;
    default:
        // The top four bits name the family, so a type such as 0x2001 uses the selector for
        // 0x2000. The special types are matched whole before this.
        switch (t & 0xF000) {
        case 0x1000:
            SecondBaseGammaSelected = p.SecondBaseSelector[1];
            break;
        case 0x2000:
            SecondBaseGammaSelected = p.SecondBaseSelector[2];
            break;
        case 0x3000:
            SecondBaseGammaSelected = p.SecondBaseSelector[0];
            break;
        default:
            SecondBaseGammaSelected = 0;
            break;
        }
    }
    *type = t;
    return 0;
}

} // namespace tondra

using namespace tondra;

extern "C" {

uint8_t AdaptiveGammaDocumentRecognize_MONO(const tagTONDRA_IMAGE_INFO*, uint16_t* type) {
    slopes = EdgeSlopes{};
    slopes.channels = 1;
    // Kept local until both are known, so a failed measurement leaves the shared slopes at zero.
    double kx, ky;
    if (!channelSlopes(HeapDensityM, SampleOfDensityMONO, HeapEdgeMx, SampleOfEdgeMx, HeapEdgeMy,
                       SampleOfEdgeMy, kx, ky)) {
        *type = kTondraTypeUnknown;
        return 0;
    }
    slopes.Kx[0] = kx;
    slopes.Ky[0] = ky;
    slopes.characterized = true;
    *type = decide(1, slopes.Kx, slopes.Ky);
    return 0;
}

uint8_t AdaptiveGammaDocumentRecognize_RGB(const tagTONDRA_IMAGE_INFO*, uint16_t* type) {
    slopes = EdgeSlopes{};
    slopes.channels = 3;
    const uint32_t* density[3] = {HeapDensityR, HeapDensityG, HeapDensityB};
    const uint32_t* ex[3] = {HeapEdgeRx, HeapEdgeGx, HeapEdgeBx};
    const uint32_t* ey[3] = {HeapEdgeRy, HeapEdgeGy, HeapEdgeBy};
    const uint32_t exN[3] = {SampleOfEdgeRx, SampleOfEdgeGx, SampleOfEdgeBx};
    const uint32_t eyN[3] = {SampleOfEdgeRy, SampleOfEdgeGy, SampleOfEdgeBy};
    bool ok = true;
    // The call stands before ok so that short-circuiting does not skip the remaining channels once
    // one has failed; their slopes are still recorded.
    for (int c = 0; c < 3; ++c)
        ok = channelSlopes(density[c], SampleOfDensityRGB, ex[c], exN[c], ey[c], eyN[c], slopes.Kx[c],
                           slopes.Ky[c]) &&
             ok;
    if (!ok) {
        *type = kTondraTypeUnknown;
        return 0;
    }
    slopes.characterized = true;
    *type = decide(3, slopes.Kx, slopes.Ky);
    return 0;
}

} // extern "C"
