// Pushing an actor out of the solid terrain after it has moved for the frame.
#pragma once

class Object;
class StageMap;

// Collects the outline segments of the solid tiles within two tiles of the
// actor, pushes the actor out along the summed outward direction of the
// segments its capsule touches in steps of just under a pixel, steps back
// once so it keeps touching, and decides from the last contact whether it
// stands on a floor (Vy 0, Airborne false), hit a ceiling (starts to fall) or
// is in the air. Called by the world for the player every frame and for slot
// actors that ask for it, so a hundred times a frame with a full crowd: it
// gives the contact test only the segments that can touch the capsule, with
// results bit for bit those of testing every segment at every step.
void CollideWithTerrain(Object& actor, const StageMap& map);

// Whether an outward vector points strictly within 45 degrees of straight up
// (floor) or straight down (ceiling).
bool IsFloorVector(float x, float y);
bool IsCeilingVector(float x, float y);

// The terrain kind of the cell holding the world point (x, y); 0 outside the
// map. For the head-room and star tests of the frame.
int TerrainKindAt(const StageMap& map, float x, float y);
