/*
 * Converts three-channel pixels through a 3D colour table, by tetrahedral or by eight-corner
 * interpolation. IPLAlloc must come first: it builds a record with two tables per input axis, one
 * giving the lower grid node for a sample value and one giving the fraction within that cell in
 * 1/1024 steps. Axes with the same grid share one pair. IPLCorrectionTetra and IPLCorrectionCubic
 * then pick a routine by sample width and run it over the pixels, and IPLFree releases the tables
 * together with the record.
 */
#include "Hueforge.h"

#include <cstring>

namespace {

const uint16_t* tableOf(tagPTRHDL& ph) {
    return static_cast<const uint16_t*>(MyLockPH(&ph));
}

// The fraction and node tables of an axis, following the sharing bytes.
struct Axis {
    // Indexed by sample value; runs from 0 to 1024, where 1024 means fully on the upper node.
    const uint16_t* fraction;
    // Lower node of the cell, at most gridCount - 2, so a node above it exists.
    const uint16_t* node;
};

// Finds the slot that owns each axis's tables, since IPLAlloc leaves the slot of a sharing axis
// empty. False means an owner has no tables, which stops the routines before they index through
// null.
bool axes(IPLCTRL* c, Axis out[3]) {
    for (int i = 0; i < 3; ++i) {
        int owner = i;
        if (i == 1 && c->axis1Sharing == 1)
            owner = 0;
        if (i == 2 && c->axis2Sharing == 1)
            owner = 0;
        // Axis 1 may itself borrow from axis 0, so the link is followed one step further:
        // axis1Sharing 1 with axis2Sharing 2 ends at slot 0.
        if (i == 2 && c->axis2Sharing == 2)
            owner = c->axis1Sharing == 1 ? 0 : 1;
        out[i].fraction = tableOf(c->fraction[owner]);
        out[i].node = tableOf(c->node[owner]);
        if (!out[i].fraction || !out[i].node)
            return false;
    }
    return true;
}

// Blends the four nodes of the tetrahedron that holds the colour. Strides count samples, not
// bytes. A sample must not exceed the max its axis was built with, because it directly indexes
// tables of max + 1 entries. Returns -1 before any write if a pointer or an axis table is null.
template <typename In, typename Out>
int32_t tetra(IPLCTRL* c, const void* srcV, void* dstV, const void* tableV, uint32_t count, int16_t srcStride,
              int16_t dstStride) {
    if (!c || !srcV || !dstV || !tableV)
        return -1;
    Axis ax[3];
    if (!axes(c, ax))
        return -1;
    const auto* src = static_cast<const In*>(srcV);
    auto* dst = static_cast<Out*>(dstV);
    const auto* table = static_cast<const Out*>(tableV);
    const uint32_t X = c->stride0, Y = c->stride1, Z = 1;
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride) {
        const uint32_t x = src[0], y = src[1], z = src[2];
        const uint32_t fx = ax[0].fraction[x], fy = ax[1].fraction[y], fz = ax[2].fraction[z];
        const uint32_t base = ax[0].node[x] * X + ax[1].node[y] * Y + ax[2].node[z];
        uint32_t a, b, fa, fb, fc;
        // Sorts the fractions so that fa >= fb >= fc; a and b are the node steps along the axes of
        // the largest and the middle one. Ties may go either way, because the node where the two
        // paths differ then has weight 0.
        if (fx < fy) {
            if (fy < fz) {
                a = Z, b = Y, fa = fz, fb = fy, fc = fx;
            } else if (fx > fz) {
                a = Y, b = X, fa = fy, fb = fx, fc = fz;
            } else {
                a = Y, b = Z, fa = fy, fb = fz, fc = fx;
            }
        } else if (fy < fz) {
            if (fx > fz) {
                a = X, b = Z, fa = fx, fb = fz, fc = fy;
            } else {
                a = Z, b = X, fa = fz, fb = fx, fc = fy;
            }
        } else {
            a = X, b = Y, fa = fx, fb = fy, fc = fz;
        }
        // Sorting keeps these differences from wrapping, and they add up to 1024. With fx = 512,
        // fy = 256 and fz = 0 they are 512, 256, 256 and 0; node values 100, 200 and 220 then give
        // (51200 + 51200 + 56320) >> 10 = 155.
        const uint32_t w0 = 1024 - fa, w1 = fa - fb, w2 = fb - fc, w3 = fc;
        const Out* e0 = table + 3 * base;
        const Out* e1 = table + 3 * (base + a);
        const Out* e2 = table + 3 * (base + a + b);
        const Out* e3 = table + 3 * (base + X + Y + Z);
        // Weights totalling 1024 times a 16-bit value stay below 2^26, so 32-bit sums are enough.
        for (int k = 0; k < 3; ++k)
            dst[k] = static_cast<Out>((w0 * e0[k] + w1 * e1[k] + w2 * e2[k] + w3 * e3[k]) >> 10);
    }
    return 0;
}

// Weights all eight corners by the product of their per-axis shares. The table comes before src
// here, unlike in tetra, and swapping the two still compiles because both are untyped pointers.
template <typename In, typename Out>
int32_t cubic(IPLCTRL* c, const void* tableV, const void* srcV, void* dstV, uint32_t count, int16_t srcStride,
              int16_t dstStride) {
    if (!c || !srcV || !dstV || !tableV)
        return -1;
    Axis ax[3];
    if (!axes(c, ax))
        return -1;
    const auto* src = static_cast<const In*>(srcV);
    auto* dst = static_cast<Out*>(dstV);
    const auto* table = static_cast<const Out*>(tableV);
    const uint32_t step[3] = {c->stride0, c->stride1, 1};
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride) {
        uint32_t f[3], base = 0;
        for (int k = 0; k < 3; ++k) {
            f[k] = ax[k].fraction[src[k]];
            base += ax[k].node[src[k]] * step[k];
        }
        // The corner weights keep all 30 fractional bits until the end: shifting each product
        // down first makes the weights sum to less than 1.0 and darkens every pixel.
        uint64_t sum[3] = {0, 0, 0};
        for (int corner = 0; corner < 8; ++corner) {
            uint64_t weight = 1;
            uint32_t offset = 0;
            for (int k = 0; k < 3; ++k) {
                // Value 4 in corner selects the upper node on axis 0, 2 on axis 1 and 1 on axis 2.
                // Corner 5 is thus upper on axes 0 and 2, stride0 + 1 nodes from base.
                const bool upper = corner & (4 >> k);
                weight *= upper ? f[k] : 1024 - f[k];
                if (upper)
                    offset += step[k];
            }
            if (weight == 0)
                continue; // corners without weight are never read
            const Out* e = table + 3 * (base + offset);
            for (int k = 0; k < 3; ++k)
                sum[k] += weight * e[k];
        }
        // The eight weights add up to 1024 cubed, or 2^30, so this shift restores the scale. With
        // all fractions at 512, each corner weighs 2^27. A 16-bit table needs up to 46 bits here,
        // hence the 64-bit sums.
        for (int k = 0; k < 3; ++k)
            dst[k] = static_cast<Out>(sum[k] >> 30);
    }
    return 0;
}

using Routine = int32_t (*)(IPLCTRL*, const void*, void*, const void*, uint32_t, int16_t, int16_t);

// Returns -2 only when the handle yields no record; a failure inside a routine becomes -1.
int32_t dispatch(tagPTRHDL* interpolator, const void* table, const void* src, void* dst, uint32_t count,
                 int16_t srcStride, int16_t dstStride, bool tetrahedral) {
    auto* c = static_cast<IPLCTRL*>(MyLockPH(interpolator));
    if (!c)
        return -2;
    // Output wider than 16 bits has no routine: refuse rather than report an untouched
    // destination as converted.
    if (c->inputClass > 1 || c->outputClass > 1)
        return -1;
    // 0 is 8 to 8 bits, 1 is 8 to 16, 2 is 16 to 8 and 3 is 16 to 16. Both arrays below must keep
    // this order.
    const int which = c->inputClass * 2 + c->outputClass;
    int32_t r;
    if (tetrahedral) {
        static constexpr Routine routines[4] = {TetraInterpolationStandard, TetraInterpolation8bitTo16bit,
                                                TetraInterpolation16bitTo8bit,
                                                TetraInterpolation16bitTo16bit};
        r = routines[which](c, src, dst, table, count, srcStride, dstStride);
    } else {
        using CubicRoutine =
            int32_t (*)(IPLCTRL*, const void*, const void*, void*, uint32_t, int16_t, int16_t);
        static constexpr CubicRoutine routines[4] = {
            CubicInterpolationStandard, CubicInterpolation8bitTo16bit, CubicInterpolation16bitTo8bit,
            CubicInterpolation16bitTo16bit};
        r = routines[which](c, table, src, dst, count, srcStride, dstStride);
    }
    MyUnLockPH(interpolator);
    return r == 0 ? 0 : -1;
}

// 1 when axis a may use axis b's tables, 0 when it needs its own, -1 when it names b's positions
// but differs in count or bits.
int shareState(const IPLINFO* info, const uint8_t bits[3], int a, int b) {
    const bool same = info->gridCount[a] == info->gridCount[b] && bits[a] == bits[b];
    // Given lists are matched by pointer, not by content: equal lists at different addresses get
    // separate tables.
    if (info->gridPositions[a] && info->gridPositions[a] == info->gridPositions[b])
        return same ? 1 : -1;
    return !info->gridPositions[a] && !info->gridPositions[b] && same ? 1 : 0;
}

// Builds the two tables of one axis into the record's slot.
int32_t buildAxis(IPLCTRL* c, int slot, const uint32_t* given, uint32_t gridCount, uint32_t max) {
    // Stays null when positions were given, so the cleanup below does nothing and the caller's
    // list is left alone.
    tagPTRHDL uniform = NULLPH;
    const uint32_t* positions = given;
    if (!positions) {
        const int32_t r = MakeUniformGridData(&uniform, gridCount, max);
        if (r != 0)
            return r;
        positions = static_cast<const uint32_t*>(MyLockPH(&uniform));
    }
    int32_t r = MakeFLINormTable(&c->fraction[slot], positions, max);
    if (r == 0)
        r = MakeFLIGridTable(&c->node[slot], positions, gridCount, max);
    DeleteUniformGridData(&uniform);
    return r;
}

} // namespace

extern "C" {

uint32_t GetMaxValueForElementBits(uint8_t bits) {
    return bits >= 8 && bits <= 16 ? (1u << bits) - 1 : 0;
}

int32_t MakeUniformGridData(tagPTRHDL* positions, uint32_t gridCount, uint32_t max) {
    if (!positions || gridCount < 2)
        return -1;
    if (MyNewPH(sizeof(uint32_t) * gridCount, positions) != 0)
        return -2;
    auto* p = static_cast<uint32_t*>(MyLockPH(positions));
    // Spreads the nodes over max + 1 steps, then pins the last one to max. With 17 nodes and max
    // 255 this gives 0, 16, 32 and so on to 240, then 255, so the last cell is one step shorter.
    for (uint32_t k = 0; k + 1 < gridCount; ++k)
        p[k] = static_cast<uint32_t>(uint64_t(k) * (uint64_t(max) + 1) / (gridCount - 1));
    p[gridCount - 1] = max;
    return 0;
}

// Stores a fraction for each sample value from 0 to max. It receives no count, so the list must
// end at max or the walk would run past it. The handle must be null on entry, which keeps a live
// table from being overwritten.
int32_t MakeFLINormTable(tagPTRHDL* table, const uint32_t* positions, uint32_t max) {
    if (!table || !MyNullPHCheck(table) || !positions || positions[0] != 0 || max == 0 || max > 65535)
        return -1;
    if (MyNewPH(sizeof(uint16_t) * (size_t(max) + 1), table) != 0)
        return -2;
    auto* t = static_cast<uint16_t*>(MyLockPH(table));
    uint32_t lo = positions[0], hi = positions[1];
    size_t next = 2;
    for (uint32_t v = 0; v < max; ++v) {
        if (v == hi) {
            lo = v;
            hi = positions[next++];
        }
        // A node that is not above the previous one would make the divisor zero or wrap, so the
        // unfinished table is released and the build fails.
        if (hi <= lo) {
            DeleteFLINormTable(table);
            return -1;
        }
        // With the 17-node grid, 8 in cell 0 to 16 gives 8 * 1024 / 16 = 512, and 250 in cell 240
        // to 255 gives 10 * 1024 / 15 = 682.
        t[v] = static_cast<uint16_t>((uint64_t(v) - lo) * 1024 / (hi - lo));
    }
    // The top value is the upper end of the last cell, so full weight there reproduces the last
    // node exactly.
    t[max] = 1024;
    return 0;
}

// Must change cells at the same sample values as MakeFLINormTable, or a fraction would be applied
// to the wrong cell. Nodes are stored in 16 bits, hence the limit on gridCount.
int32_t MakeFLIGridTable(tagPTRHDL* table, const uint32_t* positions, uint32_t gridCount, uint32_t max) {
    if (!table || !MyNullPHCheck(table) || !positions || gridCount < 2 || gridCount > 65535 || max == 0 ||
        max > 65535 || positions[gridCount - 1] != max)
        return -1;
    if (MyNewPH(sizeof(uint16_t) * (size_t(max) + 1), table) != 0)
        return -1;
    auto* t = static_cast<uint16_t*>(MyLockPH(table));
    uint32_t cell = 0;
    for (uint32_t v = 0; v < max; ++v) {
        // The first test holds the cell at gridCount - 2, so its upper node stays inside the grid.
        // At most one cell is passed per value, which relies on rising positions.
        if (cell + 2 < gridCount && v == positions[cell + 1])
            ++cell;
        t[v] = static_cast<uint16_t>(cell);
    }
    t[max] = static_cast<uint16_t>(gridCount - 2);
    return 0;
}

void DeleteUniformGridData(tagPTRHDL* positions) {
    MyDisposePH(positions);
}
void DeleteFLINormTable(tagPTRHDL* table) {
    MyDisposePH(table);
}
void DeleteFLIGridTable(tagPTRHDL* table) {
    MyDisposePH(table);
}

// A failure after the allocation leaves the record in the handle with the tables finished so far;
// IPLFree can release it in that state, since unbuilt slots are null. The position lists are read
// only during the call and stay the caller's.
int32_t IPLAlloc(tagPTRHDL* interpolator, const IPLINFO* info) {
    if (!interpolator || !info || !MyNullPHCheck(interpolator))
        return -1;
    if (MyNewPH(sizeof(IPLCTRL), interpolator) != 0)
        return -2;
    auto* c = static_cast<IPLCTRL*>(MyLockPH(interpolator));
    std::memset(c, 0, sizeof *c);
    c->channels = 3;
    c->entries = 3;
    for (uint32_t n : info->gridCount)
        if (n < 2)
            return -1;
    uint8_t bits[3] = {info->inputBits, info->inputBits, info->inputBits};
    if (const IPLAXISINFO* a = info->axis) {
        if (a->channels < 1 || a->channels > 3 || a->entries == 0)
            return -1;
        bits[0] = a->bits0, bits[1] = a->bits1, bits[2] = a->bits2;
        c->channels = a->channels;
        c->entries = a->entries;
        c->extra = a->extra;
    }
    uint32_t max[3];
    for (int i = 0; i < 3; ++i) {
        // The last entry of a given list sets the range, whatever the bit depth says. The depth
        // matters for uniform grids and for the sharing test.
        max[i] = info->gridPositions[i] ? info->gridPositions[i][info->gridCount[i] - 1]
                                        : GetMaxValueForElementBits(bits[i]);
        if (max[i] == 0 || max[i] > 65535)
            return -1;
    }
    c->inputClass = max[0] < 256 && max[1] < 256 && max[2] < 256 ? 0 : 1;
    if (info->outputBits == 0 || info->outputBits > 32)
        return -1;
    c->outputClass = info->outputBits <= 8 ? 0 : info->outputBits <= 16 ? 1 : 2;

    int32_t r = buildAxis(c, 0, info->gridPositions[0], info->gridCount[0], max[0]);
    if (r != 0)
        return r;
    int share = shareState(info, bits, 1, 0);
    if (share < 0)
        return -1;
    if (share == 1)
        c->axis1Sharing = 1;
    else if ((r = buildAxis(c, 1, info->gridPositions[1], info->gridCount[1], max[1])) != 0)
        return r;
    // Axis 0 is tried before axis 1, so when all three grids match, both sharing bytes are 1 and
    // only slot 0 is filled.
    share = shareState(info, bits, 2, 0);
    if (share < 0)
        return -1;
    if (share == 1) {
        c->axis2Sharing = 1;
    } else {
        share = shareState(info, bits, 2, 1);
        if (share < 0)
            return -1;
        if (share == 1)
            c->axis2Sharing = 2;
        else if ((r = buildAxis(c, 2, info->gridPositions[2], info->gridCount[2], max[2])) != 0)
            return r;
    }
    // Axis 2 varies fastest in the colour table. A grid of 17 per axis has strides 289, 17 and 1,
    // so node (1, 2, 3) is 289 + 34 + 3 = 326 and its values start at index 978.
    c->stride0 = info->gridCount[1] * info->gridCount[2];
    c->stride1 = info->gridCount[2];
    return 0;
}

int32_t IPLCorrectionTetra(tagPTRHDL* interpolator, const void* table, const void* src, void* dst,
                           uint32_t count, int16_t srcStride, int16_t dstStride) {
    return dispatch(interpolator, table, src, dst, count, srcStride, dstStride, true);
}

int32_t IPLCorrectionCubic(tagPTRHDL* interpolator, const void* table, const void* src, void* dst,
                           uint32_t count, int16_t srcStride, int16_t dstStride) {
    return dispatch(interpolator, table, src, dst, count, srcStride, dstStride, false);
}

int32_t IPLFree(tagPTRHDL* interpolator) {
    if (!interpolator || MyNullPHCheck(interpolator))
        return -1;
    auto* c = static_cast<IPLCTRL*>(MyLockPH(interpolator));
    if (!c)
        return -1;
    // A sharing axis has an empty slot, not a copied handle, so each table is released once. The
    // slots live inside the record and must go before it.
    for (int i = 0; i < 3; ++i) {
        MyDisposePH(&c->fraction[i]);
        MyDisposePH(&c->node[i]);
    }
    c->axis1Sharing = c->axis2Sharing = c->inputClass = c->outputClass = 0;
    c->stride0 = c->stride1 = 0;
    MyDisposePH(interpolator);
    return 0;
}

int32_t TetraInterpolationStandard(IPLCTRL* c, const void* src, void* dst, const void* table, uint32_t count,
                                   int16_t srcStride, int16_t dstStride) {
    return tetra<uint8_t, uint8_t>(c, src, dst, table, count, srcStride, dstStride);
}
int32_t TetraInterpolation8bitTo16bit(IPLCTRL* c, const void* src, void* dst, const void* table,
                                      uint32_t count, int16_t srcStride, int16_t dstStride) {
    return tetra<uint8_t, uint16_t>(c, src, dst, table, count, srcStride, dstStride);
}
int32_t TetraInterpolation16bitTo8bit(IPLCTRL* c, const void* src, void* dst, const void* table,
                                      uint32_t count, int16_t srcStride, int16_t dstStride) {
    return tetra<uint16_t, uint8_t>(c, src, dst, table, count, srcStride, dstStride);
}
int32_t TetraInterpolation16bitTo16bit(IPLCTRL* c, const void* src, void* dst, const void* table,
                                       uint32_t count, int16_t srcStride, int16_t dstStride) {
    return tetra<uint16_t, uint16_t>(c, src, dst, table, count, srcStride, dstStride);
}
int32_t CubicInterpolationStandard(IPLCTRL* c, const void* table, const void* src, void* dst, uint32_t count,
                                   int16_t srcStride, int16_t dstStride) {
    return cubic<uint8_t, uint8_t>(c, table, src, dst, count, srcStride, dstStride);
}
int32_t CubicInterpolation8bitTo16bit(IPLCTRL* c, const void* table, const void* src, void* dst,
                                      uint32_t count, int16_t srcStride, int16_t dstStride) {
    return cubic<uint8_t, uint16_t>(c, table, src, dst, count, srcStride, dstStride);
}
int32_t CubicInterpolation16bitTo8bit(IPLCTRL* c, const void* table, const void* src, void* dst,
                                      uint32_t count, int16_t srcStride, int16_t dstStride) {
    return cubic<uint16_t, uint8_t>(c, table, src, dst, count, srcStride, dstStride);
}
int32_t CubicInterpolation16bitTo16bit(IPLCTRL* c, const void* table, const void* src, void* dst,
                                       uint32_t count, int16_t srcStride, int16_t dstStride) {
    return cubic<uint16_t, uint16_t>(c, table, src, dst, count, srcStride, dstStride);
}

} // extern "C"
