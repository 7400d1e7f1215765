// Hit tests between a capsule and a bare segment, and between two capsules.
// Terrain collision tests actors against tile outlines with the first
// (CapsuleHitsSegment), combat tests actors and weapons against each other
// with the second (CapsulesOverlap). Both are pure single-precision
// functions: a proper-crossing test of the two segments, then the smallest
// squared end-point-to-segment distance against the squared radius, strictly.
#pragma once

#include <algorithm>
#include <cstdint>

#include "actors/Capsule.h"
#include "stage/TileShapes.h"

// Twice the signed area of the triangle U, V, W; its sign tells on which side
// of the line through U and V the point W lies. Shared with terrain
// collision, whose quick rejections must agree with the crossing test here
// to the last bit.
inline float SideOfLine(float ux, float uy, float vx, float vy, float wx, float wy) {
    return (ux - vx) * (uy - wy) - (uy - vy) * (ux - wx);
}

// Squared distance from the point P to the segment from U to V, measured to
// the nearest point of the segment.
inline float PointSegmentDistanceSquared(float px, float py, float ux, float uy, float vx, float vy) {
    const float dx = vx - ux;
    const float dy = vy - uy;
    const float lengthSquared = dy * dy + dx * dx;
    float t = 0.0F;
    // A segment without length measures to its one point instead of dividing
    // by zero; no actor or tile builds one, but nothing may break on it.
    if (lengthSquared > 0.0F) {
        t = ((py - uy) * dy + (px - ux) * dx) / lengthSquared;
    }
    if (t < 0.0F) {
        t = 0.0F;
    } else if (t > 1.0F) {
        t = 1.0F;
    }
    const float ex = dx * t + ux - px;
    const float ey = dy * t + uy - py;
    return ex * ex + ey * ey;
}

// The squared radius the distances are compared with: formed in integers,
// then converted to float. Two summed radii fit in 33 bits; the magnitude is
// capped so its square cannot overflow even for absurd input.
inline float SquaredRadius(int64_t radius) {
    uint64_t magnitude = radius < 0 ? 0 - static_cast<uint64_t>(radius) : static_cast<uint64_t>(radius);
    magnitude = std::min<uint64_t>(magnitude, UINT32_MAX);
    return static_cast<float>(magnitude * magnitude);
}

// True when the segment touches the capsule. A segment that only grazes the
// capsule's surface (distance exactly the radius) does not touch it.
bool CapsuleHitsSegment(Capsule capsule, const Segment& segment);

// True when the two capsules touch: the first's axis against the second
// swollen by both radii.
bool CapsulesOverlap(Capsule first, Capsule second);
