/*
 * Pins down the edge cases of the capsule geometry with tables of shapes and expected answers.
 * Both tests are strict: shapes whose distance exactly equals the radius, or the sum of the radii,
 * do not touch. Symmetry and extreme radii are checked separately.
 */
#include <gtest/gtest.h>

#include "world/CapsuleTests.h"

namespace {

Capsule MakeCapsule(float ax, float ay, float bx, float by, int radius) {
    Capsule c;
    c.AX = ax;
    c.AY = ay;
    c.BX = bx;
    c.BY = by;
    c.Radius = radius;
    return c;
}

struct SegmentCase {
    const char* Name;
    Capsule Shape;
    Segment Edge;
    bool Touches;
};

TEST(CapsuleHitsSegmentTest, Cases) {
    // With radius 0 no distance is small enough, so only a proper crossing touches. For the floor,
    // the axis ends at y 101 and the radius reaches 147: a floor at 147 is missed, one at 146.9 is
    // 45.9 away and touched. Past the segment's end at x 192, an axis at 250 is 58 away, beyond
    // radius 40, while one at 230 is 38 away.
    const SegmentCase cases[] = {
        {"proper crossing touches even with radius 0", MakeCapsule(0, -10, 0, 10, 0), {-10, 0, 10, 0}, true},
        {"radius 0 lying on the axis does not", MakeCapsule(0, 0, 0, 100, 0), {0, 20, 0, 80}, false},
        {"end point on the other line is no crossing", MakeCapsule(0, 0, 0, 100, 0), {0, 50, 10, 50}, false},
        {"grazing a floor at exactly the radius", MakeCapsule(100, 100, 100, 101, 46), {0, 147, 192, 147}, false},
        {"floor a tenth closer touches", MakeCapsule(100, 100, 100, 101, 46), {0, 146.9F, 192, 146.9F}, true},
        {"segment end inside the body", MakeCapsule(0, 0, 0, 100, 10), {5, 50, 200, 50}, true},
        {"beside the extension is measured to the end point", MakeCapsule(250, 0, 250, 1, 40), {0, 0, 192, 0}, false},
        {"the end point within reach", MakeCapsule(230, 0, 230, 1, 40), {0, 0, 192, 0}, true},
        {"zero-length segment measures to its point", MakeCapsule(0, 0, 0, 100, 10), {5, 50, 5, 50}, true},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_EQ(CapsuleHitsSegment(c.Shape, c.Edge), c.Touches) << c.Name;
    }
}

TEST(CapsulesOverlapTest, ParallelAxesFiftyApart) {
    struct Case {
        int First;
        int Second;
        bool Touch;
    };
    // The axes are 50 apart: 25 + 26 = 51 touches, 25 + 25 = 50 does not.
    const Case cases[] = {{25, 26, true}, {25, 25, false}, {0, 51, true}, {50, 0, false}};
    for (const Case& c : cases) {
        const Capsule a = MakeCapsule(0, 0, 0, 100, c.First);
        const Capsule b = MakeCapsule(50, 0, 50, 100, c.Second);
        EXPECT_EQ(CapsulesOverlap(a, b), c.Touch) << c.First << " + " << c.Second;
        EXPECT_EQ(CapsulesOverlap(b, a), c.Touch) << "swapped " << c.First << " + " << c.Second;
    }
}

TEST(CapsulesOverlapTest, SymmetricForAssortedCapsules) {
    const Capsule shapes[] = {
        MakeCapsule(0, 0, 0, 95, 48),         MakeCapsule(60, 40, 61, 40, 40),  MakeCapsule(-95, 0, 0, 0, 48),
        MakeCapsule(200, 200, 201, 201, 100), MakeCapsule(30, -50, 30, 150, 1), MakeCapsule(100, 60, 100, 60.1F, 96),
    };
    // Runs through all ordered pairs, each shape with itself included, and compares only the two
    // answers with each other.
    for (const Capsule& a : shapes) {
        for (const Capsule& b : shapes) {
            EXPECT_EQ(CapsulesOverlap(a, b), CapsulesOverlap(b, a));
        }
    }
}

TEST(CapsulesOverlapTest, HugeRadiiStayDefined) {
    // Adding two such radii as int would overflow, and squaring 1e30 exceeds the range of float.
    // The answers must still be right: 1e30 is far beyond the radii's sum of about 4.3e9, 1000
    // well within it.
    const Capsule a = MakeCapsule(0, 0, 0, 1, INT32_MAX);
    const Capsule b = MakeCapsule(1e30F, 0, 1e30F, 1, INT32_MAX);
    EXPECT_FALSE(CapsulesOverlap(a, b));
    const Capsule c = MakeCapsule(1000, 0, 1000, 1, INT32_MAX);
    EXPECT_TRUE(CapsulesOverlap(a, c));
}

}  // namespace
