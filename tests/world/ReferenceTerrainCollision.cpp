#include "ReferenceTerrainCollision.h"

#include <array>

#include "actors/Object.h"
#include "stage/StageMap.h"
#include "world/CapsuleTests.h"
#include "world/FastInverseSqrt.h"
#include "world/TerrainCollision.h"

namespace reference {
namespace {

constexpr int ReachTiles = 2;  // tiles on each side of the actor searched
constexpr int MaxSegments = (2 * ReachTiles + 1) * (2 * ReachTiles + 1) * 4;
constexpr int MaxPushSteps = 100;

struct SegmentList {
    std::array<Segment, MaxSegments> Items;
    int Count = 0;
};

// The outlines of the solid tiles in the 5 x 5 cells around (x, y), row
// offset by row offset, column by column, each tile's edges in table order.
// Shared edges of neighbouring tiles are kept twice on purpose: both tiles'
// edges take part in the contact sum.
void GatherSegments(const StageMap& map, float x, float y, SegmentList& list) {
    for (int dy = -ReachTiles * 96; dy <= ReachTiles * 96; dy += 96) {
        for (int dx = -ReachTiles * 96; dx <= ReachTiles * 96; dx += 96) {
            const int column = TileIndex(x + static_cast<float>(dx));
            const int row = TileIndex(y + static_cast<float>(dy));
            const int kind = GridValue(map, map.TerrainGrid, column, row);
            const std::span<const Segment> outline = map.Shapes.SegmentsOf(kind);
            if (outline.empty()) {
                continue;
            }
            const float left = static_cast<float>(column) * 96.0F;
            const float top = static_cast<float>(row) * 96.0F;
            const int count = SegmentCount(kind);
            for (int i = 0; i < count && i < static_cast<int>(outline.size()); ++i) {
                const Segment& s = outline[static_cast<size_t>(i)];
                list.Items[static_cast<size_t>(list.Count++)] =
                    Segment{s.X1 + left, s.Y1 + top, s.X2 + left, s.Y2 + top};
            }
        }
    }
}

}  // namespace

void CollideWithTerrain(Object& actor, const StageMap& map) {
    SegmentList segments;
    GatherSegments(map, actor.X, actor.Y, segments);

    float sumX = 0.0F;
    float sumY = 0.0F;
    float lastX = 0.0F;  // the sum of the iteration before the last that ran
    float lastY = 0.0F;
    for (int step = 0; step < MaxPushSteps; ++step) {
        lastX = sumX;
        lastY = sumY;
        sumX = 0.0F;
        sumY = 0.0F;
        bool notFloor = false;
        for (int i = 0; i < segments.Count; ++i) {
            const Segment& s = segments.Items[static_cast<size_t>(i)];
            if (!CapsuleHitsSegment(actor.Hit, s)) {
                continue;
            }
            // The outward normal as long as the segment: longer contacts weigh more.
            const float nx = s.Y2 - s.Y1;
            const float ny = s.X1 - s.X2;
            sumX += nx;
            sumY += ny;
            if (!IsFloorVector(nx, ny)) {
                notFloor = true;
            }
        }
        // Floors push straight up, never sideways.
        if (!notFloor) {
            sumX = 0.0F;
        }
        const float lengthSquared = sumX * sumX + sumY * sumY;
        const float inverse = FastInverseSqrt(lengthSquared);
        actor.X += inverse * sumX;
        actor.Y += sumY * inverse;
        actor.UpdateHitbox();
        if (lengthSquared == 0.0F) {
            break;
        }
    }

    if (lastX == 0.0F && lastY == 0.0F) {
        actor.Airborne = true;
        return;
    }
    // One step back, so the capsule rests touching the surface it left.
    const float inverse = FastInverseSqrt(lastX * lastX + lastY * lastY);
    actor.X -= inverse * lastX;
    actor.Y -= lastY * inverse;
    if (IsFloorVector(lastX, lastY)) {
        actor.UpdateHitbox();
        actor.Vy = 0.0F;
        actor.Airborne = false;
        return;
    }
    if (IsCeilingVector(lastX, lastY) && actor.Vy < 0.1F) {
        actor.Vy = 0.1F;  // stop rising and start to fall
    }
    actor.Airborne = true;
}

}  // namespace reference
