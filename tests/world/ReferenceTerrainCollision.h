// The first terrain collision, kept word for word as the yardstick of the
// fast one: it tests every gathered outline segment at every push step.
// The equivalence test and the collision benchmarks compare against it; the
// game never calls it.
#pragma once

class Object;
class StageMap;

namespace reference {

void CollideWithTerrain(Object& actor, const StageMap& map);

}  // namespace reference
