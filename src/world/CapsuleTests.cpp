#include "world/CapsuleTests.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Point {
    float x;
    float y;
};

float Cross(Point u, Point v, Point w) { return SideOfLine(u.x, u.y, v.x, v.y, w.x, w.y); }

float DistanceSquared(Point p, Point u, Point v) { return PointSegmentDistanceSquared(p.x, p.y, u.x, u.y, v.x, v.y); }

bool SegmentsTouch(Point a, Point b, Point p, Point q, int64_t radius) {
    // A proper crossing touches whatever the radius; an end point lying on
    // the other line (a product of 0) is left to the distance test.
    if (Cross(p, q, a) * Cross(p, q, b) < 0.0F && Cross(a, b, p) * Cross(a, b, q) < 0.0F) {
        return true;
    }
    const float m = std::min(
        {DistanceSquared(a, p, q), DistanceSquared(b, p, q), DistanceSquared(p, a, b), DistanceSquared(q, a, b)});
    return SquaredRadius(radius) > m;
}

}  // namespace

bool CapsuleHitsSegment(Capsule capsule, const Segment& segment) {
    return SegmentsTouch({capsule.AX, capsule.AY}, {capsule.BX, capsule.BY}, {segment.X1, segment.Y1},
                         {segment.X2, segment.Y2}, capsule.Radius);
}

bool CapsulesOverlap(Capsule first, Capsule second) {
    const int64_t radius = static_cast<int64_t>(first.Radius) + second.Radius;
    return SegmentsTouch({second.AX, second.AY}, {second.BX, second.BY}, {first.AX, first.AY}, {first.BX, first.BY},
                         radius);
}
