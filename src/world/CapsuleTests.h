// Hit tests between capsules, and between a capsule and a bare segment.
// Terrain collision tests actors against tile outlines with the first, combat
// tests actors and weapons against each other with the second. Both are pure
// single-precision functions: a proper-crossing test of the two segments,
// then the smallest squared end-point-to-segment distance against the squared
// radius, strictly.
#pragma once

#include "actors/Capsule.h"
#include "stage/TileShapes.h"

// Twice the signed area of the triangle U, V, W; its sign tells on which side
// of the line through U and V the point W lies. Shared with terrain
// collision, whose quick rejections must agree with the crossing test here
// to the last bit.
inline float SideOfLine(float ux, float uy, float vx, float vy, float wx, float wy) {
    return (ux - vx) * (uy - wy) - (uy - vy) * (ux - wx);
}

// True when the segment touches the capsule. A segment that only grazes the
// capsule's surface (distance exactly the radius) does not touch it.
bool CapsuleHitsSegment(Capsule capsule, const Segment& segment);

// True when the two capsules touch: the first's axis against the second
// swollen by both radii.
bool CapsulesOverlap(Capsule first, Capsule second);
