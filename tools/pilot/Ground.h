// What a pilot reads from the scenery around a point: which cells are solid
// or deadly, whether a jump, a crawl or a stop is called for a little ahead,
// and whether a straight line is free of rock. Both pilots ask it about the
// ninja's position; the novice asks about where it believes the ninja is.
#pragma once

class StageMap;

namespace pilot {

class Ground {
public:
    explicit Ground(const StageMap& map) : Map(map) {}

    // Terrain kind and event code of a cell; 0 outside the map.
    int Kind(int c, int r) const;
    int Event(int c, int r) const;
    // Kinds 0 (air) and 1 (scenery) stop nothing.
    static bool IsSolid(int kind) { return kind != 0 && kind != 1; }

    // A deadly cell or a drop three rows deep within 400 pixels to the right.
    bool HazardAhead(float x, float y) const;
    // A passage one tile high begins 100 pixels ahead.
    bool LowCeilingAhead(float x, float y) const;
    // A prone ninja here has room to stand up.
    bool CanStand(float x, float y) const;
    // 0: walk on; 1: a step one tile high; 2: a wall; 3: a gap or a hazard.
    // jumpGaps: every gap two rows deep is jumped (false where a map is
    // entered down a shaft).
    int JumpNeeded(float x, float y, bool jumpGaps) const;
    // No solid cell lies on the line between the two points.
    bool InSight(float fromX, float fromY, float toX, float toY) const;

private:
    const StageMap& Map;
};

}  // namespace pilot
