/*
 * Runs document type recognition on pictures made in memory and checks the result code and the
 * type. rgb() and fromImage() produce a Picture, a description with matching pixels, and
 * recognize() passes it with a built parameter image to the entry function. The test of the
 * description checks also calls the inner step directly, and there it allocates and releases the
 * work buffers itself. Tests change fields of the description after the picture is made, without
 * touching the pixels.
 */
#include "ParamImage.h"
#include "TondraState.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace tondratest;

namespace {

const char kDevice[] = "RZ-61520W       ";

struct Picture {
    tagTONDRA_IMAGE_INFO info{};
    std::vector<uint8_t> pixels;
};

Picture rgb(uint32_t w, uint32_t h, const std::function<void(uint32_t, uint32_t, uint8_t*)>& fill) {
    Picture p;
    p.info.imageKind = 0x1080;
    p.info.channels = 3;
    p.info.bitsPerSample = 8;
    p.info.byteOrder = 1;
    p.info.colorOrder = 1;
    p.info.width = w;
    // Rows are rounded up to a multiple of 4 bytes: 50 pixels take 150 bytes and get 152, while
    // 100 pixels take 300 and need no padding.
    p.info.rowBytes = (w * 24 + 31) / 32 * 4;
    p.info.height = h;
    p.info.xResolution = p.info.yResolution = 75;
    p.info.areaWidth = w;
    p.info.areaHeight = h;
    p.info.curveInputBits = p.info.curveOutputBits = 16;
    p.pixels.assign(size_t(p.info.rowBytes) * h, 0);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            fill(x, y, &p.pixels[size_t(y) * p.info.rowBytes + 3 * x]);
    return p;
}

Picture fromImage(const QImage& image) {
    const QImage q = image.convertToFormat(QImage::Format_RGB888);
    return rgb(uint32_t(q.width()), uint32_t(q.height()), [&](uint32_t x, uint32_t y, uint8_t* px) {
        // QImage has its own row padding, so the source is read by scan line instead of as one
        // block.
        const uint8_t* s = q.constScanLine(int(y)) + 3 * x;
        px[0] = s[0], px[1] = s[1], px[2] = s[2];
    });
}

uint8_t recognize(const Picture& p, uint16_t& type, const std::vector<uint8_t>& params, uint8_t mode = 0) {
    // Cleared before the call so a type left by an earlier call can't satisfy a later check.
    type = 0;
    return DocumentTypeRecognize(mode, kDevice, &p.info, p.pixels.data(), &type, uint32_t(params.size()),
                                 params.data());
}

std::vector<uint8_t> shipped() {
    return build(shippedSource());
}

} // namespace

TEST(Recognition, DescriptionChecksInOrder) {
    const auto params = shipped();
    struct Case {
        const char* name;
        std::function<void(tagTONDRA_IMAGE_INFO&)> change;
        uint8_t code;
    };
    // The width is 100, so 299 row bytes are too few and 304 are refused as too many. A left edge
    // of 100 gives 24 although the area also runs outside the image; a left edge of 10 starts
    // inside but ends at 110 and gives 33.
    const Case cases[] = {
        {"image kind", [](auto& i) { i.imageKind = 0x1234; }, 34},
        {"channels", [](auto& i) { i.channels = 2; }, 16},
        {"bits", [](auto& i) { i.bitsPerSample = 12; }, 17},
        {"8-bit byte order 0", [](auto& i) { i.byteOrder = 0; }, 35},
        {"colour order", [](auto& i) { i.colorOrder = 7; }, 31},
        {"row bytes short", [](auto& i) { i.rowBytes = 3 * i.width - 1; }, 19},
        {"row bytes 4 over", [](auto& i) { i.rowBytes = 3 * i.width + 4; }, 19},
        {"x resolution", [](auto& i) { i.xResolution = 24; }, 21},
        {"y resolution", [](auto& i) { i.yResolution = 19201; }, 22},
        {"area left", [](auto& i) { i.areaLeft = i.width; }, 24},
        {"area top", [](auto& i) { i.areaTop = i.height; }, 25},
        {"area outside", [](auto& i) { i.areaLeft = 10; }, 33},
        {"curve input bits", [](auto& i) { i.curveInputBits = 10; }, 28},
        {"curve output bits", [](auto& i) { i.curveOutputBits = 9; }, 29},
    };
    const Picture base =
        rgb(100, 80, [](uint32_t x, uint32_t y, uint8_t* p) { p[0] = p[1] = p[2] = uint8_t(x * y); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = base;
        c.change(p.info);
        uint16_t type = 0, channels = 0;
        const uint8_t mode = 0;
        ASSERT_EQ(tondra::allocate_ImageProcessingBufferStrage(), 0);
        EXPECT_EQ(
            tondra::AdaptiveImageOptimize_DocType(&mode, kDevice, &p.info, p.pixels.data(), &type, &channels),
            c.code);
        tondra::release_ImageProcessingBufferStrage();
    }
    // Through the entry, the parameters are loaded first: an unknown kind has no sub-block and a
    // resolution outside every row has no thresholds.
    Picture p = base;
    p.info.imageKind = 0x1234;
    uint16_t type = 1;
    // In the table above the same kind gives 34 and the same resolution 21.
    EXPECT_EQ(recognize(p, type, params), 214);
    p = base;
    p.info.xResolution = 24;
    EXPECT_EQ(recognize(p, type, params), 82);
    EXPECT_EQ(recognize(base, type, params, 5), 30);
}

TEST(Recognition, SizesOutOfRangeGiveNoDecision) {
    const auto params = shipped();
    Picture narrow = rgb(40, 80, [](uint32_t, uint32_t, uint8_t* p) { p[0] = 9; });
    narrow.info.areaWidth = 40;
    uint16_t type = 0x1234;
    // A picture too small to judge is not an error: the call succeeds and the type is 0.
    EXPECT_EQ(recognize(narrow, type, params), 0);
    EXPECT_EQ(type, 0);
}

TEST(Recognition, DeclaredTypesAndShortcuts) {
    Picture p = rgb(60, 60, [](uint32_t x, uint32_t, uint8_t* px) { px[0] = px[1] = px[2] = uint8_t(x); });
    uint16_t type = 0;
    for (uint16_t kind : {0x3000, 0x3100, 0x3200}) {
        p.info.imageKind = kind;
        EXPECT_EQ(recognize(p, type, {}), 0); // no parameters needed
        EXPECT_EQ(type, 0x3000);
    }
    p.info.imageKind = 0x1080;
    for (uint8_t mode : {12, 14}) {
        type = 0x1234;
        EXPECT_EQ(recognize(p, type, {}, mode), 0);
        EXPECT_EQ(type, 0);
    }
    // The same empty parameters fail once mode 0 needs them, so the calls above returned without
    // loading any.
    EXPECT_EQ(recognize(p, type, {}), 210); // a missing parameter file
    const auto params = shipped();
    // Modes 3 and 4 both give type 0x3000 and differ in GammaAlgorithmPhoto, which must be read
    // before the next call changes it.
    ASSERT_EQ(recognize(p, type, params, 3), 0);
    EXPECT_EQ(type, 0x3000);
    EXPECT_EQ(tondra::GammaAlgorithmPhoto, 1);
    ASSERT_EQ(recognize(p, type, params, 4), 0);
    EXPECT_EQ(tondra::GammaAlgorithmPhoto, 2);
    ASSERT_EQ(recognize(p, type, params, 1), 0);
    EXPECT_EQ(type, 0x1000);
}

TEST(Recognition, FlatChannelsAreUnknown) {
    const auto params = shipped();
    uint16_t type = 0;
    const Picture uniform = rgb(80, 80, [](uint32_t, uint32_t, uint8_t* p) { p[0] = p[1] = p[2] = 128; });
    ASSERT_EQ(recognize(uniform, type, params), 0);
    EXPECT_EQ(type, 0xF000);
    // A fixed seed gives the same picture on each run. Red and green vary, so the constant blue
    // alone must be enough for 0xF000.
    std::mt19937 rng(5);
    const Picture flatBlue = rgb(80, 80, [&](uint32_t, uint32_t, uint8_t* p) {
        p[0] = uint8_t(rng());
        p[1] = uint8_t(rng());
        p[2] = 40;
    });
    ASSERT_EQ(recognize(flatBlue, type, params), 0);
    EXPECT_EQ(type, 0xF000);
}

TEST(Recognition, TextPageIsText) {
    // A page of black text on white at 75 dpi, as the index hands it over.
    QImage page(620, 877, QImage::Format_RGB888);
    page.fill(Qt::white);
    // Qt needs a QGuiApplication to exist while text is drawn.
    QPainter painter(&page);
    QFont font("DejaVu Serif");
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int line = 0; line < 60; ++line)
        painter.drawText(40, 60 + line * 13,
                         "The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs.");
    painter.end();
    Picture p = fromImage(page);
    // A margin of 14 pixels is cut from each side, leaving 592 × 849; the last baseline, 60 + 59 ×
    // 13 = 827, stays inside.
    p.info.areaLeft = p.info.areaTop = 14;
    p.info.areaWidth = p.info.width - 28;
    p.info.areaHeight = p.info.height - 28;
    uint16_t type = 0;
    ASSERT_EQ(recognize(p, type, shipped()), 0);
    // Only the top four bits are compared, so 0x1000 to 0x1FFF pass.
    EXPECT_EQ(type & 0xF000, 0x1000) << std::hex << type;
}
