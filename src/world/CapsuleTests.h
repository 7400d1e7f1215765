// Hit tests between capsules, and between a capsule and a bare segment.
// Terrain collision tests actors against tile outlines with the first, combat
// tests actors and weapons against each other with the second. Both are pure
// single-precision functions: a proper-crossing test of the two segments,
// then the smallest squared end-point-to-segment distance against the squared
// radius, strictly.
#pragma once

#include "actors/Capsule.h"
#include "stage/TileShapes.h"

// True when the segment touches the capsule. A segment that only grazes the
// capsule's surface (distance exactly the radius) does not touch it.
bool CapsuleHitsSegment(Capsule capsule, const Segment& segment);

// True when the two capsules touch: the first's axis against the second
// swollen by both radii.
bool CapsulesOverlap(Capsule first, Capsule second);
