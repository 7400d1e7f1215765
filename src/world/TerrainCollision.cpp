#include "world/TerrainCollision.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "actors/Object.h"
#include "stage/StageMap.h"
#include "world/CapsuleTests.h"
#include "world/FastInverseSqrt.h"

namespace {

constexpr float Tile = TileSize;  // pixels, as the float the edge tests work in
constexpr int ReachTiles = 2;     // tiles on each side of the actor searched
constexpr int ReachCells = 2 * ReachTiles + 1;
constexpr int MaxSegments = ReachCells * ReachCells * 4;
constexpr int MaxPushSteps = 100;

// The push moves the capsule about a pixel a step. The segments worth
// testing are chosen for a watch box this much larger than the capsule's
// axis on every side, and chosen again only if the capsule leaves it, which
// a landing from full speed does not.
constexpr float WatchSlack = 24.0F;
// Beyond this distance from the origin the shortcuts below are not trusted
// and every segment takes the full contact test at every step.
constexpr double ShortcutLimit = 4194304.0;  // 2^22 pixels, ten times our widest map

struct Box {
    float MinX;
    float MinY;
    float MaxX;
    float MaxY;
};

// One outline edge with its bounds, in tile-local or world pixels. Sloped
// edges need more care than level and upright ones (see Touches).
struct Edge {
    Segment S;
    Box Bounds;
    bool Sloped;
};

struct KindShape {
    std::array<Edge, 4> Edges;
    int Count = 0;
    bool HasSlope = false;
};

// The outlines of every kind with their bounds, worked out once. Every map's
// table is built the same way and never changes, so one made here holds the
// very same segments.
const std::array<KindShape, TerrainKinds>& KindShapes() {
    static const std::array<KindShape, TerrainKinds> kinds = [] {
        std::array<KindShape, TerrainKinds> result{};
        const TileShapeTable table;
        for (int kind = 0; kind < TerrainKinds; ++kind) {
            const std::span<const Segment> outline = table.SegmentsOf(kind);
            KindShape& shape = result[static_cast<size_t>(kind)];
            shape.Count = outline.empty() ? 0 : std::min(SegmentCount(kind), static_cast<int>(outline.size()));
            for (int i = 0; i < shape.Count; ++i) {
                const Segment& s = outline[static_cast<size_t>(i)];
                const bool sloped = s.X1 != s.X2 && s.Y1 != s.Y2;
                shape.Edges[static_cast<size_t>(i)] =
                    Edge{s, Box{std::min(s.X1, s.X2), std::min(s.Y1, s.Y2), std::max(s.X1, s.X2), std::max(s.Y1, s.Y2)},
                         sloped};
                shape.HasSlope = shape.HasSlope || sloped;
            }
        }
        return result;
    }();
    return kinds;
}

bool Inside(const Capsule& hit, const Box& box) {
    return hit.AX >= box.MinX && hit.AX <= box.MaxX && hit.BX >= box.MinX && hit.BX <= box.MaxX && hit.AY >= box.MinY &&
           hit.AY <= box.MaxY && hit.BY >= box.MinY && hit.BY <= box.MaxY;
}

Box AxisBox(const Capsule& hit) {
    return Box{std::min(hit.AX, hit.BX), std::min(hit.AY, hit.BY), std::max(hit.AX, hit.BX), std::max(hit.AY, hit.BY)};
}

Box Grown(const Box& box, float by) { return Box{box.MinX - by, box.MinY - by, box.MaxX + by, box.MaxY + by}; }

bool Overlap(const Box& a, const Box& b) {
    return a.MinX <= b.MaxX && a.MaxX >= b.MinX && a.MinY <= b.MaxY && a.MaxY >= b.MinY;
}

// Whether every point of the box lies clearly on one side of the sloped
// edge's line, so clearly that the single-precision side test cannot get the
// sign wrong: the side value is affine, so the corners bound it, and its
// rounding error (a few units in the last place of terms no larger than the
// edge's size times twice the extent) stays far below the margin.
bool ClearlyOneSide(const Segment& s, const Box& box, double extent) {
    const double dx = static_cast<double>(s.X1) - s.X2;
    const double dy = static_cast<double>(s.Y1) - s.Y2;
    const double margin = 0x1p-16 * (std::fabs(dx) + std::fabs(dy)) * extent + 1e-30;
    int above = 0;
    int below = 0;
    for (const float cx : {box.MinX, box.MaxX}) {
        for (const float cy : {box.MinY, box.MaxY}) {
            const double side = dx * (s.Y1 - static_cast<double>(cy)) - dy * (s.X1 - static_cast<double>(cx));
            above += side > margin ? 1 : 0;
            below += side < -margin ? 1 : 0;
        }
    }
    return above == 4 || below == 4;
}

// The proper-crossing half of CapsuleHitsSegment, in the very same
// arithmetic.
bool Crosses(const Capsule& c, const Segment& s) {
    return SideOfLine(s.X1, s.Y1, s.X2, s.Y2, c.AX, c.AY) * SideOfLine(s.X1, s.Y1, s.X2, s.Y2, c.BX, c.BY) < 0.0F &&
           SideOfLine(c.AX, c.AY, c.BX, c.BY, s.X1, s.Y1) * SideOfLine(c.AX, c.AY, c.BX, c.BY, s.X2, s.Y2) < 0.0F;
}

// The whole of CapsuleHitsSegment in the very same arithmetic, but stopping
// at the first end point nearer than the radius instead of taking the
// smallest distance first, and trying the crossing last. The two agree
// wherever no value is NaN, which the shortcuts' limits ensure.
bool TouchesFinite(const Capsule& c, float squaredRadius, const Segment& s) {
    return squaredRadius > PointSegmentDistanceSquared(c.AX, c.AY, s.X1, s.Y1, s.X2, s.Y2) ||
           squaredRadius > PointSegmentDistanceSquared(c.BX, c.BY, s.X1, s.Y1, s.X2, s.Y2) ||
           squaredRadius > PointSegmentDistanceSquared(s.X1, s.Y1, c.AX, c.AY, c.BX, c.BY) ||
           squaredRadius > PointSegmentDistanceSquared(s.X2, s.Y2, c.AX, c.AY, c.BX, c.BY) || Crosses(c, s);
}

// The outline segments around the actor that can touch its capsule while the
// capsule's axis stays inside a watch box, and the contact test for them.
// A segment is passed over only where CapsuleHitsSegment says no for every
// input. The reach is the radius plus more than the distance test's rounding
// can ever take off, so a segment farther than that from the axis can only
// touch it by a crossing; and a level or upright one that far never tests
// as crossing (see Touches), which leaves the sloped ones to the crossing
// test itself.
class NearbyEdges {
public:
    NearbyEdges(const StageMap& map, float x, float y) : Map(map) {
        for (int i = 0; i < ReachCells; ++i) {
            const float offset = static_cast<float>((i - ReachTiles) * TileSize);
            Columns[static_cast<size_t>(i)] = TileIndex(x + offset);
            Rows[static_cast<size_t>(i)] = TileIndex(y + offset);
        }
        // The largest coordinate any gathered corner can have.
        int last = 0;
        for (const int index : Columns) {
            last = index >= 0 && index < map.Width ? std::max(last, index) : last;
        }
        for (const int index : Rows) {
            last = index >= 0 && index < map.Height ? std::max(last, index) : last;
        }
        Extent = (static_cast<double>(last) + 1.0) * static_cast<double>(TileSize);
    }

    // Chooses again for the capsule unless its axis is still in the watch
    // box and its radius unchanged.
    void Follow(const Capsule& hit) {
        if (Everything || (hit.Radius == Radius && Inside(hit, Watch))) {
            return;
        }
        Radius = hit.Radius;
        const double largest =
            std::max({std::fabs(static_cast<double>(hit.AX)), std::fabs(static_cast<double>(hit.AY)),
                      std::fabs(static_cast<double>(hit.BX)), std::fabs(static_cast<double>(hit.BY))}) +
            WatchSlack;
        // A NaN fails this test too.
        if (!(largest < ShortcutLimit) || !(Extent < ShortcutLimit)) {
            Everything = true;
            Gather(0.0);
            return;
        }
        Watch = Grown(AxisBox(hit), WatchSlack);
        const double extent = std::max(largest, Extent);
        const double radius = std::fabs(static_cast<double>(hit.Radius));
        Reach = static_cast<float>(radius * (1.0 + 0x1p-16) + 1.0 + extent * 0x1p-16);
        Gather(extent);
    }

    // Whether the edge touches the capsule, whose axis has the given bounds
    // and whose squared radius is given: exactly as CapsuleHitsSegment says.
    bool Touches(const Edge& e, const Capsule& hit, const Box& axis, float squaredRadius) const {
        if (Everything) {
            return CapsuleHitsSegment(hit, e.S);
        }
        // The distance between the two bounding boxes never exceeds the
        // distance between the segments inside them.
        const float gapX = std::max({e.Bounds.MinX - axis.MaxX, axis.MinX - e.Bounds.MaxX, 0.0F});
        const float gapY = std::max({e.Bounds.MinY - axis.MaxY, axis.MinY - e.Bounds.MaxY, 0.0F});
        if (gapX * gapX + gapY * gapY <= Reach * Reach) {
            return TouchesFinite(hit, squaredRadius, e.S);
        }
        // Beyond the reach only a crossing counts. Take a level edge (upright
        // ones alike): to test as crossed, the axis's ends must lie strictly
        // above and below its line, which is exact for a level line, so the
        // line meets the axis, and the edge lies off to one side of that
        // meeting point by more than the reach. The side values of its two
        // ends then share a sign: each is the axis's height h times that
        // offset, at least h times 2^-16 of the extent, while its rounding is
        // a few units in the last place of terms no larger than h times four
        // times the extent. An edge nearly in line with a sloped axis has no
        // such margin, so a sloped edge takes the crossing test itself.
        return e.Sloped && Crosses(hit, e.S);
    }

    int Size() const { return Count; }
    const Edge& operator[](int k) const { return Edges[static_cast<size_t>(k)]; }

private:
    // The outlines of the solid tiles in the 5 x 5 cells around the entry
    // position, row offset by row offset, column by column, each tile's edges
    // in table order; of these, unless every one is wanted, only those within
    // the reach of the watch box, and the sloped ones whose line an axis in
    // the box might cross. Shared edges of neighbouring tiles are kept twice
    // on purpose: both take part in the contact sum. Cells outside the map
    // are free.
    void Gather(double extent) {
        const std::array<KindShape, TerrainKinds>& kinds = KindShapes();
        const bool wholeGrid =
            Map.TerrainGrid.size() >= static_cast<size_t>(Map.Width) * static_cast<size_t>(Map.Height);
        const Box near = Grown(Watch, Reach);
        Count = 0;
        for (const int row : Rows) {
            if (row < 0 || row >= Map.Height) {
                continue;
            }
            const float top = static_cast<float>(row) * Tile;
            const bool nearRow = Everything || (top <= near.MaxY && top + Tile >= near.MinY);
            for (const int column : Columns) {
                if (column < 0 || column >= Map.Width) {
                    continue;
                }
                const int kind = wholeGrid ? Map.TerrainGrid[static_cast<size_t>(row) * static_cast<size_t>(Map.Width) +
                                                             static_cast<size_t>(column)]
                                           : GridValue(Map, Map.TerrainGrid, column, row);
                if (kind < 0 || kind >= TerrainKinds) {
                    continue;
                }
                const KindShape& shape = kinds[static_cast<size_t>(kind)];
                const float left = static_cast<float>(column) * Tile;
                const bool nearTile = nearRow && (Everything || (left <= near.MaxX && left + Tile >= near.MinX));
                if (!nearTile && !shape.HasSlope) {
                    continue;
                }
                for (int i = 0; i < shape.Count; ++i) {
                    const Edge& local = shape.Edges[static_cast<size_t>(i)];
                    const Box bounds{local.Bounds.MinX + left, local.Bounds.MinY + top, local.Bounds.MaxX + left,
                                     local.Bounds.MaxY + top};
                    const Segment s{local.S.X1 + left, local.S.Y1 + top, local.S.X2 + left, local.S.Y2 + top};
                    if (!Everything && !Overlap(bounds, near) && !(local.Sloped && !ClearlyOneSide(s, Watch, extent))) {
                        continue;
                    }
                    Edges[static_cast<size_t>(Count++)] = Edge{s, bounds, local.Sloped};
                }
            }
        }
    }

    const StageMap& Map;
    std::array<int, ReachCells> Columns{};
    std::array<int, ReachCells> Rows{};
    double Extent = 0.0;
    std::array<Edge, MaxSegments> Edges;
    int Count = 0;
    bool Everything = false;  // shortcuts off: every segment, every step
    int32_t Radius = 0;
    Box Watch{1.0F, 1.0F, 0.0F, 0.0F};  // empty until the first choice
    float Reach = 0.0F;
};

}  // namespace

int TerrainKindAt(const StageMap& map, float x, float y) {
    return GridValue(map, map.TerrainGrid, TileIndex(x), TileIndex(y));
}

bool IsFloorVector(float x, float y) {
    if (!(y < 0.0F)) {
        return false;
    }
    const float ratio = x * x / (x * x + y * y);
    return ratio > -0.5F && ratio < 0.5F;
}

bool IsCeilingVector(float x, float y) {
    if (!(y > 0.0F)) {
        return false;
    }
    const float ratio = x * x / (x * x + y * y);
    return ratio > -0.5F && ratio < 0.5F;
}

void CollideWithTerrain(Object& actor, const StageMap& map) {
    NearbyEdges candidates(map, actor.X, actor.Y);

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
        const Capsule hit = actor.Hit;
        candidates.Follow(hit);
        const Box axis = AxisBox(hit);
        const float squaredRadius = SquaredRadius(hit.Radius);
        for (int k = 0; k < candidates.Size(); ++k) {
            const Edge& e = candidates[k];
            if (!candidates.Touches(e, hit, axis, squaredRadius)) {
                continue;
            }
            const Segment& s = e.S;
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
