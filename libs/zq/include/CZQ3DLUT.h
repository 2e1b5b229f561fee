#pragma once

#include "ZQAlloc.h"

#include <algorithm>
#include <type_traits>

// A cubic grid of RGB output triples over R, G and B, plus the tables that turn a channel value
// directly into a grid index and a 10-bit fraction. It stores and prepares; its users interpolate.
// Grid point (i, j, k), i red (slowest), j green, k blue (fastest), is at element (i N^2 + j N + k) * 3.
template <typename E, int N, int STEP, int IN_MAX, int IN_MIN, int FRAC_BITS> class CZQ3DLUT {
public:
    static constexpr int kGridPoints = N;
    static constexpr int kGridElements = N * N * N * 3;
    static constexpr int kCellWidth = STEP << FRAC_BITS;
    static constexpr int kEntries = (IN_MAX - IN_MIN) * (1 << FRAC_BITS) + 1;

    CZQ3DLUT() = default;
    CZQ3DLUT(const CZQ3DLUT&) = delete;
    CZQ3DLUT& operator=(const CZQ3DLUT&) = delete;
    virtual ~CZQ3DLUT() {
        try {
            Delete();
        } catch (...) {
        }
    }

    // Allocates the grid (contents undefined) and fills the offsets and the index and fraction tables.
    // Earlier tables are released first; a failed allocation (code 2) leaves the table empty.
    void SetUpLUT() {
        Delete();
        E* g = nullptr;
        int* f = nullptr;
        int* ix = nullptr;
        try {
            g = static_cast<E*>(ZQAlloc(sizeof(E) * kGridElements));
            f = static_cast<int*>(ZQAlloc(sizeof(int) * kEntries));
            ix = static_cast<int*>(ZQAlloc(sizeof(int) * kEntries));
        } catch (...) {
            ZQFree(ix);
            ZQFree(f);
            ZQFree(g);
            throw;
        }
        grid = g;
        fractionTable = f;
        indexTable = ix;
        const int n2 = 3 * N * N, n1 = 3 * N;
        const int offsets[7] = {3, n2 + 3, n2, n1 + 3, n1, n2 + n1, n2 + n1 + 3};
        std::copy(offsets, offsets + 7, cornerOffset);
        for (int t = 0; t < kEntries; ++t) {
            indexTable[t] = t / kCellWidth;
            fractionTable[t] = ((t % kCellWidth) * 1024) / kCellWidth;
        }
        setUp = 1;
    }

    // Frees the grid and both tables. The pointers and flags are reset as well, so a later Delete or
    // the destructor cannot free them twice.
    void Delete() {
        ZQFree(grid);
        ZQFree(fractionTable);
        ZQFree(indexTable);
        grid = nullptr;
        fractionTable = nullptr;
        indexTable = nullptr;
        setUp = 0;
        filled = 0;
    }

    // Identity mapping (8.8 outputs): grid point (i, j, k) = (min(16i, 255), min(16j, 255), min(16k, 255)) *
    // 256.
    void SetStraightTable() requires std::is_same_v<E, unsigned short> {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j)
                for (int k = 0; k < N; ++k) {
                    E* p = grid + ((i * N + j) * N + k) * 3;
                    p[0] = static_cast<E>(std::min(STEP * i, IN_MAX) * 256);
                    p[1] = static_cast<E>(std::min(STEP * j, IN_MAX) * 256);
                    p[2] = static_cast<E>(std::min(STEP * k, IN_MAX) * 256);
                }
        filled = 1;
    }

    // Writes the current grid point from Y and centred chroma (8-bit scale) as 8.8 RGB, each clamped
    // to 0 ... 0xFF00. The current point does not move.
    void SetCurrentsYCC(double y, double cb, double cr) requires std::is_same_v<E, unsigned short> {
        E* p = grid + ((currentR * N + currentG) * N + currentB) * 3;
        p[0] = To88(y + 1.401978 * cr);
        p[1] = To88(y - 0.34412 * cb - 0.71411 * cr);
        p[2] = To88(y + 1.771973 * cb);
    }

    E* grid = nullptr;
    int cornerOffset[7] = {}; // +B, +R+B, +R, +G+B, +G, +R+G, +R+G+B, in elements
    int* fractionTable = nullptr;
    int* indexTable = nullptr;
    int setUp = 0;
    int filled = 0;
    int currentR = 0;
    int currentG = 0;
    int currentB = 0;

private:
    static E To88(double v) {
        const double scaled = v * 256.0 + 0.5;
        if (!(scaled > 0.0))
            return 0;
        if (scaled >= 65280.0)
            return static_cast<E>(0xFF00);
        return static_cast<E>(static_cast<int>(scaled));
    }
};

// 17 points per axis over 0 ... 255; the table position is the 16-bit working value itself.
using CZQ3DsRGB = CZQ3DLUT<unsigned short, 17, 16, 255, 0, 8>;
// 33 points per axis over -128 ... 383, signed outputs; one lives in every working image.
using CZQ3DexsRGB = CZQ3DLUT<short, 33, 16, 383, -128, 6>;
