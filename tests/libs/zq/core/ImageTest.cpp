/*
 * Checks how the image kinds store, limit and address pixels. Values have two scales: raw is what
 * memory holds, and int is the 0 to 255 view, which for 16-bit kinds is raw divided by 256. Writes
 * are limited to the range of the kind before they are stored. An image either owns its buffer
 * through `Create` or borrows one, and this decides what `Create` and `Delete` may do. Row order
 * and padding are hidden behind coordinates and a movable cursor, so tests also look at the bytes
 * themselves.
 */
#include "CZQImageKinds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Reads without scaling, so the result shows what was stored, including any limiting on the way
// in.
template <typename Image> Rgb raw(Image& image, int x, int y) {
    Rgb p{};
    image.GetPixelRaw(x, y, p.r, p.g, p.b);
    return p;
}

} // namespace

// An int is stored times 256: 128 becomes 0x8000. Reading as int drops the low byte, so raw 0x80
// reads as 0. Limiting must come before narrowing: int 256 would be 0x10000, which wraps to 0 in
// 16 bits, but full white is expected.
TEST(ZQImage, SixteenBitValueScales) {
    CZQImagesRAW8_8 image;
    image.Create(2, 1);
    // Two pixels of three 2-byte channels: the stride counts bytes.
    EXPECT_EQ(image.GetStride(), 12);
    const struct {
        const char* name;
        Rgb written;
        bool asInt;
        Rgb storedRaw;
        Rgb readInt;
    } cases[] = {
        {"int 255, 0, 128", {255, 0, 128}, true, {0xFF00, 0, 0x8000}, {255, 0, 128}},
        {"raw 0x1FF00 is clamped", {0x1FF00, 0x100, 0x80}, false, {0xFF00, 0x100, 0x80}, {255, 1, 0}},
        {"raw above 0xFF00", {0xFFFF, 0xFF01, 0xFF00}, false, {0xFF00, 0xFF00, 0xFF00}, {255, 255, 255}},
        {"raw below 0", {-1, -70000, 5}, false, {0, 0, 5}, {0, 0, 0}},
        {"int out of range", {300, -4, 256}, true, {0xFF00, 0, 0xFF00}, {255, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asInt)
            image.SetPixelInt(1, 0, c.written.r, c.written.g, c.written.b);
        else
            image.SetPixelRaw(1, 0, c.written.r, c.written.g, c.written.b);
        EXPECT_EQ(raw(image, 1, 0), c.storedRaw);
        Rgb i{};
        image.GetPixelInt(1, 0, i.r, i.g, i.b);
        EXPECT_EQ(i, c.readInt);
        EXPECT_EQ(image.GetPixelRawR(1, 0), c.storedRaw.r);
        EXPECT_EQ(image.GetPixelIntB(1, 0), c.readInt.b);
    }
    unsigned short r = 0xFFFF, g = 1, b = 2;
    image.SetPixelRaw(0, 0, r, g, b); // element values are limited too
    EXPECT_EQ(raw(image, 0, 0), (Rgb{0xFF00, 1, 2}));
}

TEST(ZQImage, BottomUpRowsAreReadInImageOrder) {
    // Width 4, 3 bytes per pixel: 12 bytes per row; memory row 0 holds the bottom image row.
    std::vector<unsigned char> memory(24, 0);
    memory[0] = 1;  // B of memory row 0, pixel 0
    memory[1] = 2;  // G
    memory[2] = 3;  // R
    memory[12] = 4; // B of memory row 1, pixel 0
    memory[13] = 5;
    memory[14] = 6;
    memory[21] = 9; // B of memory row 1, pixel 3
    CZQImagesDIB8_0 image;
    image.width = 4;
    image.height = 2;
    // A negative stride marks bottom-up rows, while `buffer` still points to the lowest address.
    // Image row y starts at (height - 1 - y) * 12, so pixel (3, 0) is at 12 + 9 = 21.
    image.stride = -12;
    image.buffer = memory.data();
    EXPECT_EQ(raw(image, 0, 0), (Rgb{6, 5, 4}));
    EXPECT_EQ(raw(image, 0, 1), (Rgb{3, 2, 1}));
    EXPECT_EQ(raw(image, 3, 0), (Rgb{0, 0, 9}));
    // The getter returns the size of a row without the sign; the direction is visible only in the
    // field.
    EXPECT_EQ(image.GetStride(), 12);
    EXPECT_EQ(image.GetImageBufSize(), 24u);
    // One row down in the image is one row up in memory.
    image.SetCurrentPointer(0, 0);
    image.SetLowerCurrentPointer();
    EXPECT_EQ(image.GetCurrentPointer(), memory.data());
    image.buffer = nullptr; // lent memory: the image must not free it
}

TEST(ZQImage, ChannelOrderOfTheFourByteKinds) {
    unsigned char pixel[4] = {10, 20, 30, 40};
    CZQImagesBGRA8_0 bgra;
    bgra.SetBufferWithoutCopy(pixel, 1, 1, 4);
    EXPECT_EQ(raw(bgra, 0, 0), (Rgb{30, 20, 10}));
    CZQImagesRGBA8_0 rgba;
    rgba.SetBufferWithoutCopy(pixel, 1, 1, 4);
    EXPECT_EQ(raw(rgba, 0, 0), (Rgb{10, 20, 30}));
    // The image borrows `pixel`, so the write shows directly in the array.
    rgba.SetPixelRaw(0, 0, 1, 2, 300);
    EXPECT_EQ(pixel[2], 255); // 8-bit stores are limited to 255
    EXPECT_EQ(pixel[3], 40);  // the fourth byte is never written
}

TEST(ZQImage, WrappingCreateDeleteAndClear) {
    std::vector<unsigned char> memory(10, 7);
    CZQImageY8 image;
    image.Clear(); // empty: nothing to do
    image.SetBufferWithoutCopy(memory.data(), 5, 2, 5);
    // On a borrowed buffer `Create` has no effect: pointer, size and contents stay. The caller's
    // memory is neither replaced nor resized.
    image.Create(100, 100);
    EXPECT_EQ(image.GetImagePtr(), memory.data());
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetStride(), 5);
    EXPECT_EQ(image.GetPixelIntY(4, 1), 7);
    image.SetPixelRaw(4, 1, 300);
    EXPECT_EQ(memory[9], 255);
    image.Delete();
    EXPECT_EQ(image.GetImagePtr(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(memory[0], 7); // the caller's memory is untouched

    // `Delete` dropped the borrowed buffer, so this call allocates memory that the image owns.
    image.Create(3, 2);
    EXPECT_EQ(image.ownsBuffer, 1);
    EXPECT_EQ(image.GetImageBufSize(), 6u);
    image.Clear();
    // Starts at -1 so that a read which stores nothing cannot pass as a cleared pixel.
    int v = -1;
    image.GetPixelRaw(2, 1, v);
    EXPECT_EQ(v, 0);
    image.SetErrorCode(ZQ_ERR_OTHER);
    image.Delete();
    // `Delete` resets the error code along with the buffer, so an earlier error does not stick to
    // a reused image.
    EXPECT_EQ(image.errorCode, ZQ_SUCCESS);
    EXPECT_EQ(image.ownsBuffer, 0);
}

TEST(ZQImage, CreateRefusesBadSizesAndPadsBottomUpRows) {
    CZQImagesRAW8_0 image;
    EXPECT_THROW(image.Create(-1, 5), CZQException);
    try {
        // 2^30 pixels of 3 bytes need 3221225472 bytes per row, above the int maximum of
        // 2147483647. The failed call must leave the image empty.
        image.Create(1 << 30, 2); // more bytes per row than a stride can hold
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.code, CZQException::ZQEX_MEMORY);
    }
    EXPECT_EQ(image.GetImagePtr(), nullptr);
    // Zero by zero is accepted and allocates nothing, unlike a negative size.
    image.Create(0, 0);
    EXPECT_EQ(image.GetImagePtr(), nullptr);

    CZQImagesDIB8_0 dib;
    dib.Create(5, 3);
    EXPECT_EQ(dib.stride, -16); // 15 bytes padded to 4
    dib.SetPixelRaw(4, 0, 1, 2, 3);
    // Image row 0 is memory row 2, at 32. Pixel 4 starts 12 bytes further, and its first byte is
    // blue, hence 3.
    EXPECT_EQ(dib.GetImagePtr()[16 * 2 + 12], 3); // the top row is the last in memory
}

TEST(ZQImage, CursorMovesOverTheWorkingKind) {
    CZQImagesRAW8_8 image;
    image.Create(3, 2);
    image.SetCurrentPointer(0, 0);
    for (int x = 0; x < 3; ++x) {
        image.SetPixelIntCurrent(x, x + 10, x + 20);
        image.SetNextCurrentPointer();
    }
    // After three steps the cursor is past the last pixel of the row. One step back puts it on x =
    // 2, and one row down on (2, 1).
    image.SetBeforeCurrentPointer();
    image.SetLowerCurrentPointer();
    image.SetPixelRawCurrent(1, 2, 3);
    EXPECT_EQ(raw(image, 2, 1), (Rgb{1, 2, 3}));
    int r, g, b;
    image.SetCurrentPointer(0, 0);
    // Offsets are in bytes from the cursor: 6 is one 16-bit pixel, so this reads x = 1, written as
    // the ints 1, 11 and 21.
    image.GetPixelRawCurrentOffset(6, r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{1 << 8, 11 << 8, 21 << 8}));
    // Writing at an offset applies the same limit as a normal write and leaves the cursor in
    // place; 12 bytes is x = 2.
    image.SetPixelRawCurrentOffset(12, 0x1FF00, 0, 0);
    EXPECT_EQ(image.GetPixelRawR(2, 0), 0xFF00);
    // Every working image carries its set-up extended-range table.
    EXPECT_EQ(image.lut3Dex.setUp, 1);
}

TEST(ZQImage, SumMatrixHoldsFullThirtyTwoBitCells) {
    CZQMatrixY32 m;
    m.Create(2, 1);
    // The value exceeds the signed maximum of 2147483647, so it survives only if cells are stored
    // and read as unsigned and are not limited like pixel channels.
    m.SetPixelRaw(1, 0, 4000000000u);
    unsigned int u = 0;
    m.GetPixelRaw(1, 0, u);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(m.GetStride(), 8);
}
