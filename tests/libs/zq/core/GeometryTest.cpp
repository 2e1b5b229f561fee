/*
 * Checks the integer geometry of quadrangles, rectangles and face positions. Corners are listed
 * row by row, top-left, top-right, bottom-left, bottom-right, so the outline runs 0, 1, 3, 2. Y
 * grows downward. The functions change a quadrangle in place or fill an output one, and results
 * are compared as text, so a failure prints the coordinates. A face position is a quadrangle with
 * eyes and mouth added, so the same helpers take it.
 */
#include "CZQRect.h"
#include "ZQGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Corners = std::array<CZQPoint, 4>;

CZQQuadrangle quad(const Corners& c) {
    CZQQuadrangle q;
    for (int i = 0; i < 4; ++i)
        q.pt[i] = c[i];
    return q;
}

// Sees only the four corners, also when given a face position.
std::string text(const CZQQuadrangle& q) {
    std::string s;
    for (const CZQPoint& p : q.pt)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

const Corners kSquare{{{0, 0}, {10, 0}, {0, 10}, {10, 10}}};

} // namespace

// The area is half open: points on the left and top edges are inside, those on the right and
// bottom edges outside. Neighbouring quadrangles therefore do not both claim a point on a shared
// upright edge.
TEST(ZQGeometry, PtInQuadrangleOfTheSquare) {
    const struct {
        CZQPoint p;
        int inside;
    } cases[] = {
        {{5, 5}, 1}, {{10, 5}, 0}, {{5, 0}, 1},  {{5, 10}, 0},
        {{0, 5}, 1}, {{0, 0}, 1},  {{-1, 5}, 0}, {{5, -1}, 0},
    };
    const CZQQuadrangle q = quad(kSquare);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(q.PtInQuadrangle(c.p), c.inside);
    }
}

TEST(ZQGeometry, PtInRotatedQuadrangle) {
    // A diamond around (10, 10): the sloped edges use the integer line tests.
    const CZQQuadrangle q = quad({{{10, 0}, {20, 10}, {0, 10}, {10, 20}}});
    // The diamond contains points whose distances to (10, 10) in x and y sum to less than 10. (10,
    // 2) gives 8 and is inside; (3, 3) gives 14 and is outside, although the bounding box contains
    // it.
    const struct {
        CZQPoint p;
        int inside;
    } cases[] = {{{10, 10}, 1}, {{10, 2}, 1}, {{3, 3}, 0}, {{17, 17}, 0}, {{18, 10}, 1}, {{21, 10}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(q.PtInQuadrangle(c.p), c.inside);
    }
}

// Corner coordinates may equal the width or height, so 10 passes in a 10 x 10 image and fails at
// width 9. Accepted corners come out in the standard order whatever corner the input starts with.
TEST(ZQGeometry, IsValidChecksAndReordersCorners) {
    const struct {
        const char* name;
        Corners in;
        int width, height;
        int valid;
        Corners out;
    } cases[] = {
        {"square as given", kSquare, 10, 10, 1, kSquare},
        {"square bottom-right first", {{{10, 10}, {0, 10}, {10, 0}, {0, 0}}}, 10, 10, 1, kSquare},
        {"square listed by columns", {{{0, 10}, {0, 0}, {10, 10}, {10, 0}}}, 10, 10, 1, kSquare},
        {"square listed by columns, right first", {{{10, 0}, {10, 10}, {0, 0}, {0, 10}}}, 10, 10, 1, kSquare},
        {"new quadrangle", {{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}}, 100, 100, 0, {}},
        {"outside the image", kSquare, 9, 10, 0, {}},
        {"degenerate", {{{0, 0}, {0, 0}, {0, 10}, {0, 10}}}, 10, 10, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CZQQuadrangle q = quad(c.in);
        CZQQuadrangle out;
        EXPECT_EQ(ZQQuadrangle_IsValid(&q, c.width, c.height, &out), c.valid);
        // The output is optional: null asks for the verdict alone, which must be the same.
        EXPECT_EQ(ZQQuadrangle_IsValid(&q, c.width, c.height, nullptr), c.valid);
        // On refusal the output must still equal a new quadrangle.
        EXPECT_EQ(text(out), c.valid ? text(quad(c.out)) : text(CZQQuadrangle()));
    }
}

// Right and bottom may reach the image size, but the rectangle needs a positive width and height.
// Equal edges such as 5 and 5 are refused, as are reversed ones such as 6 and 5.
TEST(ZQGeometry, RectIsValid) {
    const struct {
        CZQRect r;
        int valid;
    } cases[] = {
        {{0, 0, 10, 10}, 1},  {{0, 0, 11, 10}, 0}, {{5, 0, 5, 10}, 0}, {{0, 5, 10, 5}, 0},
        {{-1, 0, 10, 10}, 0}, {{0, 0, 10, 11}, 0}, {{6, 0, 5, 10}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r.left) + "," + std::to_string(c.r.top) + "," +
                     std::to_string(c.r.right) + "," + std::to_string(c.r.bottom));
        EXPECT_EQ(c.r.IsValid(10, 10), c.valid);
    }
}

TEST(ZQGeometry, RotateSquareSetEyeQuadrangle) {
    CZQQuadrangle q = quad(kSquare);
    // The expected corners are unchanged for this negative angle and for the tiny one after it, so
    // the 90 degree turn still starts from the original square.
    ZQQuadrangle_Rotate(&q, -30.0);
    EXPECT_EQ(text(q), text(quad(kSquare)));
    ZQQuadrangle_Rotate(&q, 0.0005);
    EXPECT_EQ(text(q), text(quad(kSquare)));
    ZQQuadrangle_Rotate(&q, 90.0);
    // The turn is about the centre (5, 5) and clockwise on screen: corner 0 goes from (0, 0) to
    // (10, 0). Corners keep their index, so the list is no longer in top-left order.
    EXPECT_EQ(text(q), text(quad({{{10, 0}, {10, 10}, {0, 0}, {0, 10}}})));

    CZQQuadrangle s;
    ZQQuadrangle_SetSquare(&s, {0, 0}, {10, 10});
    EXPECT_EQ(text(s), text(quad(kSquare)));

    CZQQuadrangle e;
    ZQQuadrangle_SetEyeQuadrangle(&e, {0, 0}, {100, 0});
    // The eyes become the middle of the left and right sides. The box reaches a quarter of the eye
    // distance to either side of their line: 100 / 4 = 25.
    EXPECT_EQ(text(e), text(quad({{{0, -25}, {100, -25}, {0, 25}, {100, 25}}})));
}

// The calls build on each other, so their order matters to the expected numbers.
TEST(ZQGeometry, InflateMoveAndMultiply) {
    CZQQuadrangle q = quad(kSquare);
    // The centre (5, 5) stays fixed: corner (0, 0) is 5 away on each axis, becomes 10 away and
    // lands on (-5, -5).
    ZQQuadrangle_Inflate(&q, 2.0); // each diagonal grows by half its length at both ends
    EXPECT_EQ(text(q), text(quad({{{-5, -5}, {15, -5}, {-5, 15}, {15, 15}}})));
    ZQQuadrangle_Move(&q, 5, 5);
    EXPECT_EQ(text(q), text(quad({{{0, 0}, {20, 0}, {0, 20}, {20, 20}}})));
    ZQQuadrangle_Multiply(&q, 0.55); // truncated toward zero
    EXPECT_EQ(text(q), text(quad({{{0, 0}, {11, 0}, {0, 11}, {11, 11}}})));
    q.Multiply(2.0, 0.5);
    // X and y have separate factors: 11 * 2 = 22, while 11 * 0.5 = 5.5 is cut to 5.
    EXPECT_EQ(text(q), text(quad({{{0, 0}, {22, 0}, {0, 5}, {22, 5}}})));

    CZQFacePosition f;
    f.eye1 = {10, 20};
    f.eye2 = {30, 20};
    f.mouth = {20, 41};
    f.reserved = 7;
    CZQQuadrangle& asQuad = f;
    // Eyes and mouth scale although the call goes through the base reference, so `Multiply` must
    // be virtual. `reserved` is not a coordinate and stays.
    asQuad.Multiply(0.5, 0.5); // through the base: the face's own scaling
    EXPECT_EQ(f.eye1.x, 5);
    EXPECT_EQ(f.eye2.x, 15);
    EXPECT_EQ(f.mouth.y, 20);
    // Scaling does not preserve the unset marker: a corner at -1 looks like a real 0 afterwards.
    EXPECT_EQ(f.pt[0].x, 0); // -1 * 0.5 truncates to 0
    EXPECT_EQ(f.reserved, 7);
}

// The box comes from the eyes: half their distance is added beyond each eye and above them, and
// one and a half below. Eyes at x 100 and 200 on y 100 give x 50 to 250 and y 50 to 250. A mouth
// below the bottom edge pushes that edge to one past it, so 300 gives 301. A mouth outside another
// side returns 3, with the box still filled in.
TEST(ZQGeometry, PartsToFacePosition) {
    const struct {
        const char* name;
        CZQPoint e1, e2, mouth;
        int result;
        Corners corners;
    } cases[] = {
        {"mouth inside",
         {100, 100},
         {200, 100},
         {150, 180},
         0,
         {{{50, 50}, {250, 50}, {50, 250}, {250, 250}}}},
        {"mouth below the box",
         {100, 100},
         {200, 100},
         {150, 300},
         0,
         {{{50, 50}, {250, 50}, {50, 301}, {250, 301}}}},
        {"mouth above the eyes",
         {100, 100},
         {200, 100},
         {150, 50},
         3,
         {{{50, 50}, {250, 50}, {50, 250}, {250, 250}}}},
        {"mouth left of the face",
         {100, 100},
         {200, 100},
         {20, 180},
         3,
         {{{50, 50}, {250, 50}, {50, 250}, {250, 250}}}},
        {"mouth right of the face",
         {100, 100},
         {200, 100},
         {260, 180},
         3,
         {{{50, 50}, {250, 50}, {50, 250}, {250, 250}}}},
        // Eyes on a vertical line (face turned by 90 degrees): the bottom edge is vertical and moves
        // just past the mouth, so the mouth ends inside the box on both turns.
        {"turned face, mouth past the edge",
         {100, 100},
         {100, 200},
         {-60, 150},
         0,
         {{{150, 50}, {150, 250}, {-61, 50}, {-61, 250}}}},
        {"face turned the other way",
         {100, 200},
         {100, 100},
         {260, 150},
         0,
         {{{50, 250}, {50, 50}, {261, 250}, {261, 50}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZQFacePosition f;
        f.eye1 = c.e1;
        f.eye2 = c.e2;
        f.mouth = c.mouth;
        EXPECT_EQ(ZQFacePosition_PartsToFacePosition(&f), c.result);
        EXPECT_EQ(text(f), text(quad(c.corners)));
    }
}

TEST(ZQGeometry, PartsToFacePositionTiltedBottomEdgeStaysParallel) {
    CZQFacePosition f;
    f.eye1 = {100, 100};
    f.eye2 = {200, 120};
    f.mouth = {140, 330};
    // Stops the test on failure, since the checks below describe an edge that has been moved.
    ASSERT_EQ(ZQFacePosition_PartsToFacePosition(&f), 0);
    // The bottom edge keeps its direction and now has the mouth inside it.
    // Before the move the bottom edge runs from (20, 240) to (220, 280).
    EXPECT_EQ(f.pt[3].x - f.pt[2].x, 200);
    EXPECT_EQ(f.pt[3].y - f.pt[2].y, 40);
    EXPECT_GT(f.pt[2].y, 240);
    // The edge is passed from right to left; in that direction the inside of the box is the side
    // for which the function returns 1.
    EXPECT_EQ(ZQQuadrangle_IsPointRightSide(f.mouth, f.pt[3], f.pt[2]), 1);
}

// An array is valid only with at least one face and no empty slot. Eyes and mouth are not set
// here, so the corners alone are enough for a face to pass.
TEST(ZQGeometry, FaceArrayValidity) {
    CZQFaceArray faces;
    EXPECT_EQ(ZQFaceArray_IsValidFacePositions(&faces, 100, 100), 0);
    CZQFacePosition f;
    for (int i = 0; i < 4; ++i)
        f.pt[i] = kSquare[i];
    faces.InsertAt(0, f);
    EXPECT_EQ(ZQFaceArray_IsValidFacePositions(&faces, 100, 100), 1);
    // The array holds one face, so inserting at index 2 extends it and leaves a null entry that
    // the validity check must handle.
    faces.InsertAt(2, f); // leaves slot 1 empty
    EXPECT_EQ(ZQFaceArray_IsValidFacePositions(&faces, 100, 100), 0);
    EXPECT_EQ(faces.GetAt(1), nullptr);
}
