#include <gtest/gtest.h>

#include <cmath>

#include "MapBuilder.h"
#include "actors/Object.h"
#include "stage/MapLegend.h"
#include "world/CapsuleTests.h"
#include "world/FastInverseSqrt.h"
#include "world/TerrainCollision.h"

namespace {

using worldtest::BuildMap;

// A round body of radius 46 whose capsule runs from (X, Y) to (X, Y + 1):
// "lower end" means (X, Y + 1). It counts its capsule updates.
class Ball : public Object {
public:
    explicit Ball(float x, float y, float length = 1.0F) : Length(length) {
        X = x;
        Y = y;
        Hit.Radius = 46;
        UpdateHitbox();
        HitboxCalls = 0;
    }
    void UpdateHitbox() override {
        ++HitboxCalls;
        Hit.AX = X;
        Hit.AY = Y;
        Hit.BX = X;
        Hit.BY = Y + Length;
    }
    void Update() override {}
    void Draw() override {}

    float Length;
    int HitboxCalls = 0;
};

constexpr float PushStep = 0.9988596F;

TEST(FastInverseSqrtTest, PushStepIsJustUnderAPixel) {
    for (const float length : {48.0F, 96.0F, 192.0F}) {
        EXPECT_NEAR(FastInverseSqrt(length * length) * length, PushStep, 1e-7F) << length;
    }
    // A zero sum must not move anything: the estimate stays finite.
    EXPECT_TRUE(std::isfinite(FastInverseSqrt(0.0F)));
    EXPECT_EQ(FastInverseSqrt(0.0F) * 0.0F, 0.0F);
}

// Floor, ceiling or neither for each outline segment, in table order. The
// flat tops and the 1-in-2 slopes are floor; 45-degree and 2-in-1 slopes,
// sides and undersides are not.
TEST(ContactClassTest, EveryTileSegment) {
    struct Case {
        int Kind;
        const char* Classes;  // F floor, C ceiling, - neither
    };
    const Case cases[] = {
        {2, "F-C-"},  {3, "F-C-"}, {4, "F-C-"}, {5, "F-C-"},  {6, "F-C-"},  {7, "-C-"},  {8, "--C"},  {9, "F-C-"},
        {10, "F-C-"}, {11, "FC-"}, {12, "F-C"}, {13, "F-C-"}, {14, "F-C-"}, {15, "-C-"}, {16, "-C-"},
    };
    const TileShapeTable table;
    for (const Case& c : cases) {
        const auto segments = table.SegmentsOf(c.Kind);
        ASSERT_EQ(segments.size(), std::string(c.Classes).size()) << c.Kind;
        for (size_t i = 0; i < segments.size(); ++i) {
            const Segment& s = segments[i];
            const float x = s.Y2 - s.Y1;
            const float y = s.X1 - s.X2;
            const char expected = c.Classes[i];
            EXPECT_EQ(IsFloorVector(x, y), expected == 'F') << "kind " << c.Kind << " segment " << i;
            EXPECT_EQ(IsCeilingVector(x, y), expected == 'C') << "kind " << c.Kind << " segment " << i;
        }
    }
    // Exactly 45 degrees is neither.
    EXPECT_FALSE(IsFloorVector(96, -96));
    EXPECT_FALSE(IsCeilingVector(-96, 96));
}

TEST(CollideWithTerrainTest, NothingNearbyLeavesTheActorAloneButAirborne) {
    StageMap map;
    BuildMap(map, {"#.......", "........", "........", "........", "........", ".......#"});
    Ball probe(384, 288);
    probe.Vy = 5;
    CollideWithTerrain(probe, map);
    EXPECT_EQ(probe.X, 384);
    EXPECT_EQ(probe.Y, 288);
    EXPECT_EQ(probe.Vy, 5);
    EXPECT_TRUE(probe.Airborne);
    EXPECT_EQ(probe.HitboxCalls, 1);
}

// Sinking 9 pixels into a flat floor: ten steps up clear it, one step back
// leaves it touching. The same holds on the seam of two blocks, whose side
// edges cancel and whose doubled top sum still gives the same step.
TEST(CollideWithTerrainTest, LandsOnAFlatFloorAndOnASeam) {
    StageMap map;
    BuildMap(map, {".....", ".....", ".....", "#####", "#####"});
    for (const float x : {240.0F, 192.0F}) {
        Ball probe(x, 250);  // lower end at 251, floor top at 288: 9 pixels deep
        probe.Vy = 12;
        CollideWithTerrain(probe, map);
        EXPECT_EQ(probe.X, x);
        EXPECT_NEAR(probe.Y, 250.0F - 9 * PushStep, 1e-3F) << x;
        EXPECT_EQ(probe.Vy, 0);
        EXPECT_FALSE(probe.Airborne);
        EXPECT_TRUE(CapsuleHitsSegment(probe.Hit, Segment{0, 288, 480, 288})) << x;
    }
}

// A lone slope tile, the body's lower end 40 pixels out from the middle of
// the sloped edge along its outward normal (6 pixels into it).
TEST(CollideWithTerrainTest, SlopesLandOnlyWhenGentle) {
    struct Case {
        int Kind;
        size_t SlopeSegment;
        bool Lands;
    };
    const Case cases[] = {
        {9, 0, true},  {10, 0, true},  {11, 0, true},  {12, 0, true},  {7, 0, false},
        {8, 0, false}, {13, 1, false}, {14, 3, false}, {15, 0, false}, {16, 2, false},
    };
    const TileShapeTable table;
    for (const Case& c : cases) {
        StageMap map;
        const char cell = legend::CharacterOf(c.Kind);
        BuildMap(map, {".....", ".....", std::string("..") + cell + "..", ".....", "....."});
        const Segment s = table.SegmentsOf(c.Kind)[c.SlopeSegment];
        const float nx = s.Y2 - s.Y1;
        const float ny = s.X1 - s.X2;
        const float length = std::sqrt(nx * nx + ny * ny);
        const float px = 192 + (s.X1 + s.X2) / 2 + 40 * nx / length;
        const float py = 192 + (s.Y1 + s.Y2) / 2 + 40 * ny / length;
        Ball probe(px, py - 1);
        probe.Vy = 3;
        CollideWithTerrain(probe, map);
        EXPECT_EQ(probe.Airborne, !c.Lands) << "kind " << c.Kind;
        EXPECT_LT(probe.Y, py - 1) << "kind " << c.Kind;
        if (c.Lands) {
            EXPECT_EQ(probe.X, px) << "kind " << c.Kind;  // floors push straight up
            EXPECT_EQ(probe.Vy, 0) << "kind " << c.Kind;
        } else {
            EXPECT_GT((probe.X - px) * nx, 0) << "kind " << c.Kind;  // along the outward normal
            EXPECT_EQ(probe.Vy, 3) << "kind " << c.Kind;
        }
    }
}

TEST(CollideWithTerrainTest, CeilingStopsARiseButNotAFasterFall) {
    StageMap map;
    BuildMap(map, {".....", "#####", ".....", ".....", "....."});
    struct Case {
        float Vy;
        float After;
    };
    for (const Case c : {Case{-20, 0.1F}, Case{0, 0.1F}, Case{5, 5}}) {
        Ball probe(240, 232);  // upper end 6 pixels into the underside at 192
        probe.Vy = c.Vy;
        CollideWithTerrain(probe, map);
        EXPECT_FLOAT_EQ(probe.Vy, c.After) << c.Vy;
        EXPECT_TRUE(probe.Airborne);
        EXPECT_GT(probe.Y, 232);
        EXPECT_EQ(probe.X, 240);
    }
}

TEST(CollideWithTerrainTest, WallPushesSidewaysOnly) {
    StageMap map;
    BuildMap(map, {"...#.", "...#.", "...#.", "...#.", "...#."});
    Ball probe(250, 240);  // 38 pixels left of the wall at 288
    probe.Vy = 3;
    CollideWithTerrain(probe, map);
    EXPECT_NEAR(probe.X, 250 - 8 * PushStep, 1e-3F);
    EXPECT_EQ(probe.Y, 240);
    EXPECT_EQ(probe.Vy, 3);
    EXPECT_TRUE(probe.Airborne);
}

// A long body reaching 200 pixels below the surface: the push gives up after
// 100 steps and settles back one, with the 99th iteration's floor sum.
TEST(CollideWithTerrainTest, DeepBurialStopsAfterAHundredSteps) {
    StageMap map;
    BuildMap(map, {".......", ".......", "#######", "#######", "#######", "#######", "#######"});
    Ball probe(336, 392, -300);  // axis from 392 up to 92; surface at 192
    CollideWithTerrain(probe, map);
    EXPECT_EQ(probe.X, 336);
    EXPECT_NEAR(probe.Y, 392 - 99 * PushStep, 0.01F);  // float sums drift a little over 100 steps
    EXPECT_FALSE(probe.Airborne);
}

TEST(CollideWithTerrainTest, OutsideTheMapIsFree) {
    StageMap map;
    BuildMap(map, {"...", "..#", "..#"});
    // Half over the right edge: the cells beyond it read free, so the block's
    // own right side pushes the body out of the map, not back in.
    Ball probe(300, 130);
    CollideWithTerrain(probe, map);
    EXPECT_GT(probe.X, 300);
    EXPECT_TRUE(probe.Airborne);
}

}  // namespace
