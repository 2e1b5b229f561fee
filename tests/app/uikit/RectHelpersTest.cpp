/*
 * Checks the rectangle helpers against worked values in a coordinate system where y grows
 * downwards, so the top edge is y and the bottom edge is y plus height. A table pairs a deferred
 * call with the expected rectangle, and one loop runs the calls and compares the four numbers.
 */
#include "RectHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RectCase {
    const char* name;
    std::function<QRectF()> compute;
    QRectF expected;
};

// The edge that is not moved must stay put. With the right edge at 110, moving the left one by 5
// gives x 15 and width 95, and a width of 30 gives x 80.
TEST(RectHelpers, MoveAndFit) {
    const QRectF r(10, 20, 100, 50);
    const RectCase cases[] = {
        {"moveRectLeft moves the left edge only", [&] { return moveRectLeft(r, 5); }, {15, 20, 95, 50}},
        {"moveRectLeft negative widens leftwards", [&] { return moveRectLeft(r, -5); }, {5, 20, 105, 50}},
        {"moveRectRight", [&] { return moveRectRight(r, 7); }, {10, 20, 107, 50}},
        {"moveRectTop keeps the bottom edge", [&] { return moveRectTop(r, 8); }, {10, 28, 100, 42}},
        {"moveRectBottom", [&] { return moveRectBottom(r, -10); }, {10, 20, 100, 40}},
        {"moveRectLeftToWidth keeps the right edge",
         [&] { return moveRectLeftToWidth(r, 30); },
         {80, 20, 30, 50}},
        {"moveRectTopToHeight keeps the bottom edge",
         [] {
             return moveRectTopToHeight({0, 0, 100, 128}, 41);
         },
         {0, 87, 100, 41}},
        {"fitRect wide content",
         [] {
             // The smaller of the two scales wins, here 200/400 = 0.5 against 200/300. The content
             // becomes 200 by 150 and is centred, so y is (200 - 150) / 2 = 25.
             return fitRect({200, 200}, {400, 300});
         },
         {0, 25, 200, 150}},
        {"fitRect tall content",
         [] {
             return fitRect({200, 200}, {50, 100});
         },
         {50, 0, 100, 200}},
        {"fitRect scales small content up",
         [] {
             return fitRect({100, 50}, {10, 10});
         },
         {25, 0, 50, 50}},
        {"fitRect zero-width box",
         [] {
             return fitRect({0, 200}, {50, 100});
         },
         {}},
        {"fitRect zero-height box",
         [] {
             return fitRect({200, 0}, {50, 100});
         },
         {}},
        {"fitRect empty content",
         [] {
             // Empty content has no scale to compute, so the answer is an empty rectangle rather
             // than a division by zero.
             return fitRect({200, 200}, {0, 0});
         },
         {}},
        {"intRect truncates towards zero",
         [] {
             // Truncation differs from rounding down for negative values: -1.9 becomes -1, not -2.
             return intRect({1.9, -1.9, 10.5, 0.2});
         },
         {1, -1, 10, 0}},
        {"intRect of whole values",
         [] {
             return intRect({3, 4, 5, 6});
         },
         {3, 4, 5, 6}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF got = c.compute();
        EXPECT_FLOAT_EQ(got.x(), c.expected.x());
        EXPECT_FLOAT_EQ(got.y(), c.expected.y());
        EXPECT_FLOAT_EQ(got.width(), c.expected.width());
        EXPECT_FLOAT_EQ(got.height(), c.expected.height());
    }
}

TEST(RectHelpers, LeftBottomOfRectIsTheCornerAtLargestY) {
    EXPECT_EQ(leftBottomOfRect({10, 20, 100, 50}), QPointF(10, 70));
}

} // namespace
