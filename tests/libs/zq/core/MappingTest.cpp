/*
 * Checks the two classes that convert coordinates. CZQPositionTransducer scales between the face
 * detection, source and temporary image sizes, which have to be set before a conversion.
 * CZQTransPosition maps points and circles from an old picture into a cut and scaled one, as
 * described by a CZQTransInfo. Both truncate fractions toward zero and report bad input through a
 * CZQException code, which codeOf turns into a value to compare.
 */
#include "CZQException.h"
#include "CZQPositionTransducer.h"
#include "CZQTransPosition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Returns the code of the CZQException thrown by the call, or 0 if it returns normally. Other
// exception types pass through.
int codeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const CZQException& e) {
        return e.code;
    }
    return 0;
}

CZQFacePosition face(int x, int y) {
    CZQFacePosition f;
    for (CZQPoint& p : f.pt)
        p = {x, y};
    f.eye1 = {x, y};
    f.reserved = 4;
    return f;
}

// A 200 x 200 cut with its corners in the order top left, top right, bottom left, bottom right.
// The new size stays 100 x 100 whatever the scale, so it matches the cut only at 0.5.
CZQTransInfo cut(double scale) {
    CZQTransInfo info;
    info.oldWidth = 400;
    info.oldHeight = 300;
    info.cut.pt[0] = {100, 50};
    info.cut.pt[1] = {300, 50};
    info.cut.pt[2] = {100, 250};
    info.cut.pt[3] = {300, 250};
    info.scale = scale;
    info.newWidth = 100;
    info.newHeight = 100;
    return info;
}

} // namespace

TEST(ZQPositionTransducer, FacesBetweenDetectionAndSourceSizes) {
    CZQPositionTransducer t;
    t.setFaceDetSize(640, 480);
    t.setSrcImageSize(1600, 1200);
    t.setTempImageSize(800, 600);
    CZQFaceArray faces;
    faces.InsertAt(0, face(100, 479));
    faces.InsertAt(2, face(-1, -1)); // slot 1 stays empty
    t.transToSrcImageSize(faces);
    // 1600 / 640 and 1200 / 480 are both 2.5, so 100 becomes 250, and 479 becomes 1197.5, cut to
    // 1197.
    EXPECT_EQ(faces[0].pt[0].x, 250);
    EXPECT_EQ(faces[0].pt[0].y, 1197);
    EXPECT_EQ(faces[0].eye1.x, 250);
    EXPECT_EQ(faces[0].reserved, 4);
    EXPECT_EQ(faces[1].pt[0].x, -2); // the empty slot became a default face, -1 x 2.5 truncated
    EXPECT_EQ(faces[2].pt[0].x, -2);

    CZQFaceArray back;
    t.transToFaceDetectSize(faces, back);
    EXPECT_EQ(back[0].pt[0].x, 100);
    EXPECT_EQ(faces[0].pt[0].x, 250); // the input is left alone
    CZQFaceArray one;
    one.InsertAt(0, face(251, 0));
    t.transToFaceDetectSize(one, back);
    // The output is replaced, not extended: it held three faces after the previous call.
    EXPECT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].pt[0].x, 100); // precision is lost on the way back

    CZQFaceArray empty, temp;
    temp.InsertAt(0, face(1, 1));
    // An empty input also empties the output, so no face from earlier stays behind.
    t.transToTempImageSize(empty, temp);
    EXPECT_EQ(temp.GetSize(), 0);

    CZQPoint p{};
    t.transToTempImageSize(CZQPoint{-1, 301}, p);
    EXPECT_EQ(p.x, 0); // -1 x 0.5 truncates toward zero
    EXPECT_EQ(p.y, 150);
    int radius = 0;
    t.transToTempImageSize(41, radius);
    EXPECT_EQ(radius, 20);
    CZQRect r{};
    t.transToTempImageSize(CZQRect{10, 20, 30, 41}, r);
    EXPECT_EQ(r.bottom, 20);
}

TEST(ZQPositionTransducer, MissingSizesAreRefused) {
    CZQPositionTransducer t;
    CZQFaceArray faces, out;
    CZQPoint p{};
    // The sizes are required even when there is no face to convert.
    EXPECT_EQ(codeOf([&] { t.transToSrcImageSize(faces); }), 3);
    EXPECT_EQ(codeOf([&] { t.transToTempImageSize(CZQPoint{1, 1}, p); }), 3);
    EXPECT_EQ(codeOf([&] { t.setSrcImageSize(0, 100); }), 3);
    EXPECT_EQ(codeOf([&] { t.setTempImageSize(10, -1); }), 3);
    int w = -1, h = -1;
    t.getSrcImageSize(w, h);
    EXPECT_EQ(w, 0);
    t.setSrcImageSize(200, 100);
    CZQQuadrangle q;
    EXPECT_EQ(codeOf([&] { t.resizeQuadrangle(q, 0, 10); }), 3);
    q.pt[3] = {200, 100};
    // Each axis has its own factor: 100 / 200 for x and 300 / 100 for y.
    t.resizeQuadrangle(q, 100, 300);
    EXPECT_EQ(q.pt[3].x, 100);
    EXPECT_EQ(q.pt[3].y, 300);
    int level = 15;
    // A level follows the width alone: 15 x 300 / 200 = 22.5, cut to 22.
    t.resizeLevel(level, 300);
    EXPECT_EQ(level, 22);
}

TEST(ZQTransPosition, CutAndScale) {
    const CZQTransPosition transform(cut(0.5));
    transform.checkTransParam();
    // (300, 250) maps to 100, which equals the new width and is therefore outside, while (298,
    // 248) lands on the last pixel, 99. (99, 50) gives x = -0.5, which truncates to 0.
    const struct {
        CZQPoint in;
        CZQPoint out;
        int inside;
    } cases[] = {
        {{200, 150}, {50, 50}, 1}, {{99, 50}, {0, 0}, 1},     {{300, 250}, {100, 100}, 0},
        {{100, 50}, {0, 0}, 1},    {{298, 248}, {99, 99}, 1}, {{0, 0}, {-50, -25}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y));
        CZQPoint p = c.in;
        EXPECT_EQ(transform.transPosition(p), c.inside);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
    }
    CZQCircle circle{200, 150, 10};
    CZQTransPosition big(cut(1.5));
    big.transPosition(circle);
    EXPECT_EQ(circle.radius, 15);
    circle.radius = 10;
    // The radius 10 x 0.33 = 3.3 is cut to 3.
    CZQTransPosition small(cut(0.33));
    small.transPosition(circle);
    EXPECT_EQ(circle.radius, 3);
}

TEST(ZQTransPosition, InvalidDescriptionsAreCodeEight) {
    const struct {
        const char* name;
        std::function<void(CZQTransInfo&)> spoil;
    } cases[] = {
        {"corner 1 on corner 0", [](CZQTransInfo& i) { i.cut.pt[1] = i.cut.pt[0]; }},
        {"corner 3 on corner 2", [](CZQTransInfo& i) { i.cut.pt[3] = i.cut.pt[2]; }},
        {"scale 0", [](CZQTransInfo& i) { i.scale = 0.0; }},
        {"negative scale", [](CZQTransInfo& i) { i.scale = -1.0; }},
        {"new width 0", [](CZQTransInfo& i) { i.newWidth = 0; }},
        {"old height 0", [](CZQTransInfo& i) { i.oldHeight = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a valid description and spoils one part of it, so code 8 can only
        // come from that part.
        CZQTransInfo info = cut(0.5);
        c.spoil(info);
        EXPECT_EQ(codeOf([&] { CZQTransPosition(info).checkTransParam(); }), 8);
    }
    // A transform without a description does not pass the check either.
    EXPECT_EQ(codeOf([] { CZQTransPosition().checkTransParam(); }), 8);
}
