#include "world/CapsuleTests.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Point {
    float x;
    float y;
};

float Cross(Point u, Point v, Point w) {
    return SideOfLine(u.x, u.y, v.x, v.y, w.x, w.y);
}

// Squared distance from p to the segment u-v.
float DistanceSquared(Point p, Point u, Point v) {
    const float dx = v.x - u.x;
    const float dy = v.y - u.y;
    const float lengthSquared = dy * dy + dx * dx;
    float t = 0.0F;
    // A segment without length measures to its one point instead of dividing
    // by zero; no actor or tile builds one, but nothing may break on it.
    if (lengthSquared > 0.0F) {
        t = ((p.y - u.y) * dy + (p.x - u.x) * dx) / lengthSquared;
    }
    if (t < 0.0F) {
        t = 0.0F;
    } else if (t > 1.0F) {
        t = 1.0F;
    }
    const float ex = dx * t + u.x - p.x;
    const float ey = dy * t + u.y - p.y;
    return ex * ex + ey * ey;
}

bool SegmentsTouch(Point a, Point b, Point p, Point q, int64_t radius) {
    // A proper crossing touches whatever the radius; an end point lying on
    // the other line (a product of 0) is left to the distance test.
    if (Cross(p, q, a) * Cross(p, q, b) < 0.0F && Cross(a, b, p) * Cross(a, b, q) < 0.0F) {
        return true;
    }
    const float m = std::min({DistanceSquared(a, p, q), DistanceSquared(b, p, q),
                              DistanceSquared(p, a, b), DistanceSquared(q, a, b)});
    // The squared radius is formed in integers, then compared as a float.
    // Two summed radii fit in 33 bits; the magnitude is capped so its square
    // cannot overflow even for absurd input.
    uint64_t magnitude = radius < 0 ? 0 - static_cast<uint64_t>(radius) : static_cast<uint64_t>(radius);
    magnitude = std::min<uint64_t>(magnitude, UINT32_MAX);
    return static_cast<float>(magnitude * magnitude) > m;
}

}  // namespace

bool CapsuleHitsSegment(Capsule capsule, const Segment& segment) {
    return SegmentsTouch({capsule.AX, capsule.AY}, {capsule.BX, capsule.BY},
                         {segment.X1, segment.Y1}, {segment.X2, segment.Y2}, capsule.Radius);
}

bool CapsulesOverlap(Capsule first, Capsule second) {
    const int64_t radius = static_cast<int64_t>(first.Radius) + second.Radius;
    return SegmentsTouch({second.AX, second.AY}, {second.BX, second.BY}, {first.AX, first.AY},
                         {first.BX, first.BY}, radius);
}
