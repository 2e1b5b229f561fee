/*
 * Checks size, capacity, copying and failure in the three array classes. CZQArray hands out its
 * elements directly, while CZQClassArray and CZQFaceArray give pointers through GetAt(), with null
 * for a slot that is counted but empty. The tests insert or create elements, then compare the
 * count, the capacity and where the old elements ended up. The step of 256 in the template
 * arguments drives the expected capacities.
 */
#include "CZQArray.h"
#include "CZQClassArray.h"
#include "CZQException.h"
#include "CZQFaceArray.h"
#include "CZQRect.h"

#include <gtest/gtest.h>

namespace {

CZQRect rect(int v) {
    return {v, v, v + 1, v + 1};
}

// An element too large for any heap once a few billion are asked for.
struct Huge {
    // At 1 MiB per element, a first insert with step 256 already asks for 256 MiB.
    char bytes[1 << 20];
};

} // namespace

TEST(ZQContainers, ArrayInsertAtGrowsByTheStep) {
    // When an index needs room past the capacity, the new capacity is index + 256: 10 gives 266.
    // An insert inside a full array adds 256 to the capacity, and with room left it stays.
    const struct {
        const char* name;
        int prefill;
        int index;
        int count, capacity;
    } cases[] = {
        {"index 10 of an empty array", 0, 10, 11, 266},     {"append to an empty array", 0, 0, 1, 256},
        {"append to a full array", 256, 256, 257, 512},     {"insert inside a full array", 256, 3, 257, 512},
        {"insert inside an array with room", 5, 2, 6, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZQArray<int, 256> a;
        for (int i = 0; i < c.prefill; ++i)
            a.InsertAt(i, i);
        a.InsertAt(c.index, -7);
        EXPECT_EQ(a.GetSize(), c.count);
        EXPECT_EQ(a.GetCapacity(), c.capacity);
        EXPECT_EQ(a[c.index], -7);
        // Elements from the insertion index on move up by one; those before it stay.
        for (int i = 0; i < c.prefill; ++i)
            EXPECT_EQ(a[i < c.index ? i : i + 1], i) << i;
    }
}

TEST(ZQContainers, ArrayCreateAndInsertOfItsOwnElement) {
    CZQArray<int, 256> a;
    a.Create(3);
    EXPECT_EQ(a.GetSize(), 3);
    // Create() allocates exactly the count asked for, without rounding up to the step.
    EXPECT_EQ(a.GetCapacity(), 3);
    a[0] = 1;
    a[1] = 2;
    a[2] = 3;
    a.InsertAt(0, a[2]); // grows while the element lives in the block
    EXPECT_EQ(a.GetSize(), 4);
    // The value must be taken before the elements shift: 1, 2, 3 becomes 3, 1, 2, 3.
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[3], 3);
    a.Create(0);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(ZQContainers, ArrayAllocationFailureKeepsTheArray) {
    CZQArray<Huge, 256> a;
    a.InsertAt(0, Huge{});
    try {
        // 0x7FFFF000 + 256 still fits an int, so here it is the allocation of about 2 PiB that
        // fails; 0x7FFFFFF0 + 256 below does not fit.
        a.InsertAt(0x7FFFF000, Huge{});
        FAIL() << "no exception";
    } catch (const CZQException& e) {
        EXPECT_EQ(e.code, CZQException::ZQEX_MEMORY);
    }
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a.GetCapacity(), 256);
    EXPECT_THROW(a.InsertAt(0x7FFFFFF0, Huge{}), CZQException); // index + step past an int
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(ZQContainers, ClassArrayGrowthKeepsElementsAndNullsNewSlots) {
    const struct {
        const char* name;
        int index;
        int movedBy;
    } cases[] = {{"append at count", 256, 0}, {"insert at 0", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZQClassArray<CZQRect, 256> b;
        for (int i = 0; i < 256; ++i)
            b.InsertAt(i, rect(i));
        ASSERT_EQ(b.GetSize(), 256);
        ASSERT_EQ(b.GetCapacity(), 256);
        const CZQRect extra = rect(1000);
        b.InsertAt(c.index, extra);
        EXPECT_EQ(b.GetSize(), 257);
        EXPECT_EQ(b.GetCapacity(), 512);
        for (int i = 257; i < 512; ++i)
            EXPECT_EQ(b.GetAt(i), nullptr) << i;
        EXPECT_EQ(b[c.index].left, 1000);
        // The array keeps its own copy, not the caller's object.
        EXPECT_NE(b.GetAt(c.index), &extra);
        for (int i = 0; i < 256; ++i) {
            const int at = i < c.index ? i : i + c.movedBy;
            EXPECT_EQ(b[at].left, i) << i;
        }
    }
}

TEST(ZQContainers, ClassArrayCreateGivesEmptySlots) {
    CZQClassArray<CZQRect, 256> a;
    a.Create(256);
    EXPECT_EQ(a.GetSize(), 256);
    EXPECT_EQ(a.GetCapacity(), 256);
    EXPECT_EQ(a.GetAt(255), nullptr);
    a.InsertAt(256, rect(5));
    EXPECT_EQ(a.GetSize(), 257);
    EXPECT_EQ(a.GetCapacity(), 512);
    EXPECT_EQ(a.GetAt(300), nullptr);
    EXPECT_EQ(a[256].left, 5);
}

TEST(ZQContainers, ClassArrayInsertPastTheEndLeavesEmptySlots) {
    CZQClassArray<CZQRect, 256> a;
    a.InsertAt(3, rect(3));
    EXPECT_EQ(a.GetSize(), 4);
    // 3 + 256 = 259; slots 0 to 2 count in the size but hold no object.
    EXPECT_EQ(a.GetCapacity(), 259);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.GetAt(i), nullptr);
    EXPECT_EQ(a[3].left, 3);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    a.Create(-1);
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(ZQContainers, FaceArrayCopyFromCopiesEveryFaceAndLeavesTheSourceAlone) {
    CZQFaceArray source;
    CZQFacePosition face;
    face.eye1 = {1, 2};
    face.reserved = 9;
    source.InsertAt(0, face);
    source.InsertAt(2, face); // slot 1 stays empty

    CZQFaceArray copy;
    // CopyFrom() must replace this element, not append to it.
    copy.InsertAt(0, CZQFacePosition());
    EXPECT_TRUE(copy.CopyFrom(source));
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy[0].eye1.y, 2);
    EXPECT_EQ(copy[0].reserved, 9);
    EXPECT_EQ(copy[1].eye1.x, -1); // an empty slot becomes a default face
    EXPECT_EQ(copy[2].eye1.x, 1);
    EXPECT_NE(copy.GetAt(0), source.GetAt(0));
    EXPECT_EQ(source.GetAt(1), nullptr);

    CZQFaceArray empty;
    EXPECT_TRUE(copy.CopyFrom(empty));
    EXPECT_EQ(copy.GetSize(), 0);
    // Copying onto itself must keep the three faces, so the array can't be emptied before the
    // source is read.
    EXPECT_TRUE(source.CopyFrom(source));
    EXPECT_EQ(source.GetSize(), 3);
}
