/*
 * Checks the table of collision outlines for terrain kinds 2 to 16: how many segments each has,
 * how they lie in memory, where they start and which way they face. Coordinates are tile-local,
 * from 0 to 96, with y growing downwards. InsideOutline is an independent point test that
 * OutwardVectorsLeaveTheSolid uses to tell solid from free.
 */
#include "stage/TileShapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Even-odd point-in-polygon over a kind's outline (tile-local pixels).
bool InsideOutline(std::span<const Segment> outline, float x, float y) {
    bool inside = false;
    for (const Segment& s : outline) {
        // One end must lie above y and the other not, so a corner shared by two segments is not
        // counted twice. Horizontal segments never pass, which also keeps the division below away
        // from zero.
        if ((s.Y1 > y) != (s.Y2 > y)) {
            // For the slope (0,0)-(96,96) and y = 24 the crossing is at 0 + 24 * 96 / 96 = 24.
            const float crossX = s.X1 + (y - s.Y1) * (s.X2 - s.X1) / (s.Y2 - s.Y1);
            // Counts crossings to the right of the point; an odd number means it is inside.
            if (x < crossX) inside = !inside;
        }
    }
    return inside;
}

// Six triangles of 3 segments and nine four-sided kinds of 4 make 18 + 36 = 54. Kinds without an
// outline, including those out of range, must give an empty span.
TEST(TileShapesTest, TableHoldsFiftyFourSegmentsInKindOrder) {
    const TileShapeTable table;
    EXPECT_TRUE(table.SegmentsOf(0).empty());
    EXPECT_TRUE(table.SegmentsOf(1).empty());
    EXPECT_TRUE(table.SegmentsOf(17).empty());
    EXPECT_TRUE(table.SegmentsOf(-1).empty());
    std::size_t total = 0;
    const Segment* expectedNext = table.SegmentsOf(2).data();
    for (int kind = 2; kind <= 16; ++kind) {
        const auto segments = table.SegmentsOf(kind);
        const bool triangle = kind == 7 || kind == 8 || kind == 11 || kind == 12 || kind == 15 || kind == 16;
        EXPECT_EQ(SegmentCount(kind), triangle ? 3 : 4) << kind;
        EXPECT_EQ(segments.size(), static_cast<std::size_t>(SegmentCount(kind))) << kind;
        // Compares addresses, not values: the spans must be neighbours in one array, without gaps
        // or reordering.
        EXPECT_EQ(segments.data(), expectedNext) << "kind " << kind << " follows the previous kind";
        expectedNext = segments.data() + segments.size();
        total += segments.size();
        // A closed chain: each segment starts where the previous one ended.
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const Segment& a = segments[i];
            // The index wraps, so the last segment has to end where the first begins.
            const Segment& b = segments[(i + 1) % segments.size()];
            EXPECT_EQ(a.X2, b.X1) << kind;
            EXPECT_EQ(a.Y2, b.Y1) << kind;
        }
    }
    EXPECT_EQ(total, 54u);
}

TEST(TileShapesTest, FirstSegmentsAsTheCollisionCodeExpects) {
    const TileShapeTable table;
    struct Expected {
        int Kind;
        Segment First;
    };
    // Kind 2 starts with its top edge at y = 0, kind 4 with an edge halfway down at 48. The
    // coordinates are whole numbers that a float holds exactly, so plain equality is enough.
    const Expected cases[] = {
        {2, {0, 0, 96, 0}},    {3, {0, 0, 96, 0}},   {4, {0, 48, 96, 48}},  {7, {0, 0, 96, 96}}, {8, {0, 96, 96, 0}},
        {12, {0, 96, 96, 48}}, {14, {48, 0, 96, 0}}, {16, {96, 0, 96, 96}},  // the right edge, not the slope
    };
    for (const Expected& e : cases) {
        const Segment s = table.SegmentsOf(e.Kind)[0];
        EXPECT_EQ(s.X1, e.First.X1) << e.Kind;
        EXPECT_EQ(s.Y1, e.First.Y1) << e.Kind;
        EXPECT_EQ(s.X2, e.First.X2) << e.Kind;
        EXPECT_EQ(s.Y2, e.First.Y2) << e.Kind;
    }
}

// (Y2 - Y1, X1 - X2) must point out of the solid for every segment: a step
// along it from the segment's midpoint leaves the outline, a step against it
// enters.
TEST(TileShapesTest, OutwardVectorsLeaveTheSolid) {
    const TileShapeTable table;
    for (int kind = 2; kind <= 16; ++kind) {
        for (const Segment& s : table.SegmentsOf(kind)) {
            const float nx = s.Y2 - s.Y1;
            const float ny = s.X1 - s.X2;
            const float mx = (s.X1 + s.X2) / 2;
            const float my = (s.Y1 + s.Y2) / 2;
            // The vector is not normalised, so the step grows with the segment: 0.96 pixels for an
            // edge of 96, 0.48 for one of 48. That is small enough to stay near the edge being
            // tested.
            const float step = 0.01f;
            EXPECT_FALSE(InsideOutline(table.SegmentsOf(kind), mx + nx * step, my + ny * step))
                << "kind " << kind << " segment (" << s.X1 << "," << s.Y1 << ")-(" << s.X2 << "," << s.Y2 << ")";
            EXPECT_TRUE(InsideOutline(table.SegmentsOf(kind), mx - nx * step, my - ny * step))
                << "kind " << kind << " segment (" << s.X1 << "," << s.Y1 << ")-(" << s.X2 << "," << s.Y2 << ")";
        }
    }
    // Fixes sign and length with one known case: the top edge (0,0)-(96,0) gives (0, -96),
    // straight up and as long as the edge.
    const Segment top = table.SegmentsOf(2)[0];
    EXPECT_EQ(top.Y2 - top.Y1, 0.0f);
    EXPECT_EQ(top.X1 - top.X2, -96.0f);
}

}  // namespace
