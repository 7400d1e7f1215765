// The fast terrain collision against the first one, kept as the reference:
// the same positions, velocities, landing flag and capsule to the last bit,
// and the same capsule updates, over many bodies on a map full of every tile
// kind. Each case family aims at a place where a shortcut could go wrong.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "ReferenceTerrainCollision.h"
#include "actors/CapsuleShapes.h"
#include "actors/Object.h"
#include "stage/StageMap.h"
#include "world/TerrainCollision.h"

namespace {

// A body whose capsule is any axis fixed to (X, Y). It may also drift and
// change its radius with every update, as no real actor does, to catch a
// collision that assumes the capsule only follows the pushes.
class Body : public Object {
public:
    float OffAX = 0, OffAY = 0, OffBX = 0, OffBY = 0;  // axis ends relative to (X, Y)
    int32_t Radius = 0;
    float Drift = 0;     // pixels to the right per update so far
    int32_t Growth = 0;  // radius gained per update so far
    int Updates = 0;

    void UpdateHitbox() override {
        const float shift = Drift * static_cast<float>(Updates);
        Hit.AX = X + OffAX + shift;
        Hit.AY = Y + OffAY;
        Hit.BX = X + OffBX + shift;
        Hit.BY = Y + OffBY;
        Hit.Radius = Radius + Growth * Updates;
        ++Updates;
    }
    void Update() override {}
    void Draw() override {}
};

// Everything the collision may change, as bit patterns, so that -0 and NaN
// count too.
struct Outcome {
    uint32_t X, Y, Vx, Vy, AX, AY, BX, BY;
    int32_t Radius;
    bool Airborne;
    int Updates;

    bool operator==(const Outcome&) const = default;
};

Outcome Observe(const Body& b) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return Outcome{bits(b.X),      bits(b.Y),      bits(b.Vx),   bits(b.Vy), bits(b.Hit.AX), bits(b.Hit.AY),
                   bits(b.Hit.BX), bits(b.Hit.BY), b.Hit.Radius, b.Airborne, b.Updates};
}

std::string Describe(const Body& b) {
    std::ostringstream out;
    out.precision(9);
    out << "X " << b.X << " Y " << b.Y << " Vy " << b.Vy << " axis (" << b.OffAX << ", " << b.OffAY << ") -> ("
        << b.OffBX << ", " << b.OffBY << ") radius " << b.Radius << " drift " << b.Drift << " growth " << b.Growth;
    return out.str();
}

// Runs both collisions on copies of the body and reports any difference.
::testing::AssertionResult SameAsReference(const Body& start, const StageMap& map) {
    Body fast;
    Body slow;
    for (Body* b : {&fast, &slow}) {
        b->X = start.X;
        b->Y = start.Y;
        b->Vx = start.Vx;
        b->Vy = start.Vy;
        b->Airborne = start.Airborne;
        b->OffAX = start.OffAX;
        b->OffAY = start.OffAY;
        b->OffBX = start.OffBX;
        b->OffBY = start.OffBY;
        b->Radius = start.Radius;
        b->Drift = start.Drift;
        b->Growth = start.Growth;
        b->UpdateHitbox();
    }
    CollideWithTerrain(fast, map);
    reference::CollideWithTerrain(slow, map);
    if (Observe(fast) == Observe(slow)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "from " << Describe(start) << "\n  fast ends at X " << fast.X << " Y "
                                         << fast.Y << " Vy " << fast.Vy << " airborne " << fast.Airborne << " updates "
                                         << fast.Updates << "\n  reference at X " << slow.X << " Y " << slow.Y << " Vy "
                                         << slow.Vy << " airborne " << slow.Airborne << " updates " << slow.Updates;
}

constexpr int Columns = 40;
constexpr int Rows = 24;

// Open sky over the top rows, then every kind scattered with gaps, a solid
// band to bury bodies in, and a few values the loader would never store
// (they must read as free space in both).
void BuildDenseMap(StageMap& map, std::mt19937& random) {
    AllocateGrids(map, Columns, Rows);
    std::uniform_int_distribution<int> kind(0, 16);
    std::bernoulli_distribution solid(0.6);
    for (int r = 4; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            int value = solid(random) ? kind(random) : 0;
            if (r >= 16 && r < 20 && c >= 10 && c < 30) {
                value = 2;
            }
            SetGridValue(map, map.TerrainGrid, c, r, value);
        }
    }
    // Every kind once in a row of their own too, so none is left to chance.
    for (int k = 0; k <= 16; ++k) {
        SetGridValue(map, map.TerrainGrid, 2 * k + 2, 6, k);
    }
    SetGridValue(map, map.TerrainGrid, 5, 8, 17);
    SetGridValue(map, map.TerrainGrid, 6, 8, -4);
    SetGridValue(map, map.TerrainGrid, 7, 8, 1000);
}

class Cases {
public:
    explicit Cases(std::mt19937& random) : Random(random) {}

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Random); }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(Random); }

    // An axis from the game's own shapes or any other, and a radius.
    void Shape(Body& b) {
        const Capsule c = [&] {
            switch (Int(0, 5)) {
            case 0:
                return actors::Disc(0, 0, Int(10, 60));
            case 1:
                return actors::Upright(0, 0, 48, Int(20, 48));
            case 2:
                return actors::Lying(0, 0, 48, Int(20, 48));
            case 3: {  // a tipped-over player
                const float d = Uniform(-40, 40);
                const float half = Uniform(10, 46);
                return Capsule{d, half, Int(30, 46), -d, -half};
            }
            default:
                return Capsule{Uniform(-120, 120), Uniform(-120, 120), Int(0, 100), Uniform(-120, 120),
                               Uniform(-120, 120)};
            }
        }();
        b.OffAX = c.AX;
        b.OffAY = c.AY;
        b.OffBX = c.BX;
        b.OffBY = c.BY;
        b.Radius = c.Radius;
    }

    void Motion(Body& b) {
        b.Vx = Uniform(-30, 30);
        b.Vy = Chance(0.2) ? static_cast<float>(Int(-1, 1)) * 0.1F : Uniform(-30, 30);
        b.Airborne = Chance(0.5);
    }

    std::mt19937& Random;
};

class TerrainCollisionEquivalenceTest : public ::testing::Test {
protected:
    void SetUp() override { BuildDenseMap(map, random); }

    std::mt19937 random{20261215};
    StageMap map;
    Cases cases{random};
};

// Anywhere over the map and up to four tiles beyond each edge, any shape.
TEST_F(TerrainCollisionEquivalenceTest, AnywhereOnAndAroundTheMap) {
    for (int i = 0; i < 6000; ++i) {
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        b.X = cases.Uniform(-400, Columns * 96 + 400);
        b.Y = cases.Uniform(-400, Rows * 96 + 400);
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

// Close to the outline of a solid tile, where contacts begin and end: the
// capsule's end within a radius or so of a random edge point.
TEST_F(TerrainCollisionEquivalenceTest, GrazingTheOutlines) {
    const TileShapeTable shapes;
    for (int i = 0; i < 6000; ++i) {
        const int column = cases.Int(0, Columns - 1);
        const int row = cases.Int(4, Rows - 1);
        const auto outline = shapes.SegmentsOf(GridValue(map, map.TerrainGrid, column, row));
        if (outline.empty()) {
            continue;
        }
        const Segment& s = outline[static_cast<size_t>(cases.Int(0, static_cast<int>(outline.size()) - 1))];
        const float t = cases.Uniform(0, 1);
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        const float reach = static_cast<float>(b.Radius) + 4;
        b.X = static_cast<float>(column * 96) + s.X1 + (s.X2 - s.X1) * t - b.OffAX + cases.Uniform(-reach, reach);
        b.Y = static_cast<float>(row * 96) + s.Y1 + (s.Y2 - s.Y1) * t - b.OffAY + cases.Uniform(-reach, reach);
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

// Deep in the solid band, long axes: the push runs all its hundred steps and
// the capsule travels far from where the segments were first chosen.
TEST_F(TerrainCollisionEquivalenceTest, BuriedDeep) {
    for (int i = 0; i < 400; ++i) {
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        if (cases.Chance(0.5)) {
            b.OffBY = b.OffAY - cases.Uniform(100, 300);
        }
        b.X = cases.Uniform(11 * 96, 29 * 96);
        b.Y = cases.Uniform(16 * 96, 20 * 96);
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

// Exactly on tile lines and a hair to either side: the gathered cells, the
// level and upright edge tests and the truncation toward zero at the map's
// left and top edges all turn on these values.
TEST_F(TerrainCollisionEquivalenceTest, OnTileLines) {
    const float nudges[] = {0.0F, 1e-3F, -1e-3F, 0.5F, -0.5F, 46.0F, -46.0F, 48.0F, -95.99F};
    for (int i = 0; i < 4000; ++i) {
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        if (cases.Chance(0.3)) {  // the axis's ends themselves on tile lines
            b.OffAX = static_cast<float>(cases.Int(-1, 1) * 48);
            b.OffBX = static_cast<float>(cases.Int(-1, 1) * 48);
        }
        const float nx = nudges[cases.Int(0, 8)];
        const float ny = nudges[cases.Int(0, 8)];
        b.X = static_cast<float>(cases.Int(-2, Columns + 1) * 96) + nx;
        b.Y = static_cast<float>(cases.Int(-2, Rows + 1) * 96) + ny;
        if (cases.Chance(0.3)) {
            b.X = std::nextafter(b.X, cases.Chance(0.5) ? 1e9F : -1e9F);
        }
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

// An axis lying along the line of a sloped edge, a little or far beyond the
// edge's ends: collinear and nearly collinear segments are where the
// crossing test's rounding decides, and a shortcut must decide the same.
TEST_F(TerrainCollisionEquivalenceTest, AlongSlopedLines) {
    const TileShapeTable shapes;
    const int sloped[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 3000; ++i) {
        const int kind = sloped[cases.Int(0, 9)];
        int column = 0;
        int row = 0;
        do {  // a tile of that kind, or any other when the map has none near
            column = cases.Int(0, Columns - 1);
            row = cases.Int(4, Rows - 1);
        } while (GridValue(map, map.TerrainGrid, column, row) != kind && cases.Chance(0.97));
        const auto outline = shapes.SegmentsOf(kind);
        const Segment& s = outline[0].X1 != outline[0].X2 && outline[0].Y1 != outline[0].Y2   ? outline[0]
                           : outline[1].X1 != outline[1].X2 && outline[1].Y1 != outline[1].Y2 ? outline[1]
                                                                                              : outline[2];
        const float px = static_cast<float>(column * 96) + s.X1;
        const float py = static_cast<float>(row * 96) + s.Y1;
        const float dx = s.X2 - s.X1;
        const float dy = s.Y2 - s.Y1;
        const float from = cases.Uniform(-4, 4);
        const float length = cases.Uniform(0.2F, 2.5F);
        Body b;
        cases.Motion(b);
        b.Radius = cases.Chance(0.5) ? 0 : cases.Int(1, 60);
        b.X = px + dx * from;
        b.Y = py + dy * from;
        b.OffBX = dx * length;
        b.OffBY = dy * length;
        if (cases.Chance(0.5)) {  // off the line by a few units in the last place
            b.OffBY = std::nextafter(b.OffBY, cases.Chance(0.5) ? 1e9F : -1e9F);
            b.Y = std::nextafter(b.Y, cases.Chance(0.5) ? 1e9F : -1e9F);
        }
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i << " kind " << kind;
    }
}

// Capsules that slide away from the pushes or swell as they go, so the
// segments must be chosen again mid-push.
TEST_F(TerrainCollisionEquivalenceTest, CapsulesThatDriftOrGrow) {
    for (int i = 0; i < 2000; ++i) {
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        b.Drift = cases.Chance(0.5) ? cases.Uniform(-30, 30) : 0.0F;
        b.Growth = cases.Chance(0.5) ? cases.Int(-3, 3) : 0;
        b.X = cases.Uniform(0, Columns * 96);
        b.Y = cases.Uniform(4 * 96, Rows * 96);
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

// Values no actor makes: they must still come out the same as before.
TEST_F(TerrainCollisionEquivalenceTest, ExtremeValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float places[] = {nan, inf, -inf, 1e30F, -1e30F, 4194300.0F, 1e7F, -1e-30F, 0.0F, -0.0F, 1000.0F};
    const int32_t radii[] = {0,     46, -46, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                             100000};
    for (int i = 0; i < 3000; ++i) {
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        b.X = cases.Chance(0.5) ? places[cases.Int(0, 10)] : cases.Uniform(0, Columns * 96);
        b.Y = cases.Chance(0.5) ? places[cases.Int(0, 10)] : cases.Uniform(0, Rows * 96);
        if (cases.Chance(0.4)) {
            b.Radius = radii[cases.Int(0, 5)];
        }
        if (cases.Chance(0.2)) {  // one end of the axis far away or not a number
            b.OffBX = places[cases.Int(0, 10)];
        }
        if (cases.Chance(0.1)) {  // no length at all
            b.OffBX = b.OffAX;
            b.OffBY = b.OffAY;
        }
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

// A map so wide that its far tiles' corners are no longer whole numbers in
// single precision: the outward vectors and floor tests must come from the
// same rounded corners as before.
TEST(TerrainCollisionEquivalenceWideTest, FarBeyondExactCoordinates) {
    std::mt19937 random(7);
    Cases cases(random);
    StageMap map;
    constexpr int Wide = 200000;
    AllocateGrids(map, Wide, 6);
    for (int c = Wide - 60; c < Wide; ++c) {
        for (int r = 2; r < 6; ++r) {
            SetGridValue(map, map.TerrainGrid, c, r, cases.Int(0, 16));
        }
    }
    for (int i = 0; i < 1000; ++i) {
        Body b;
        cases.Shape(b);
        cases.Motion(b);
        b.X = cases.Uniform(static_cast<float>((Wide - 58) * 96), static_cast<float>(Wide * 96));
        b.Y = cases.Uniform(96, 6 * 96);
        ASSERT_TRUE(SameAsReference(b, map)) << "case " << i;
    }
}

}  // namespace
