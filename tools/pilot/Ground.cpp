/*
 * Turns a point in pixels into a grid cell and tests the cells around it, ahead of it or along a
 * line. Nothing is kept between calls, so they may come in any order.
 */
#include "Ground.h"

#include <cmath>

#include "stage/CellCodes.h"
#include "stage/StageMap.h"

namespace pilot {

int Ground::Kind(int c, int r) const { return GridValue(Map, Map.TerrainGrid, c, r); }

int Ground::Event(int c, int r) const { return GridValue(Map, Map.EventGrid, c, r); }

bool Ground::HazardAhead(float x, float y) const {
    const int r = TileIndex(y);
    // Eight columns are probed, at 60, 108 and so on up to 396 pixels ahead.
    for (float ahead = 60.0F; ahead <= 400.0F; ahead += 48.0F) {
        const int c = TileIndex(x + ahead);
        if (Event(c, r) == cells::Deadly || Event(c, r + 1) == cells::Deadly) {
            return true;
        }
        if (!IsSolid(Kind(c, r + 1)) && !IsSolid(Kind(c, r + 2)) && !IsSolid(Kind(c, r + 3))) {
            return true;
        }
    }
    return false;
}

bool Ground::LowCeilingAhead(float x, float y) const {
    const int c = TileIndex(x + 100.0F);
    const int r = TileIndex(y);
    return !IsSolid(Kind(c, r)) && IsSolid(Kind(c, r - 1)) && IsSolid(Kind(c, r + 1));
}

bool Ground::CanStand(float x, float y) const {
    const int r = TileIndex(y);
    for (const float ahead : {0.0F, 60.0F, 110.0F}) {
        if (IsSolid(Kind(TileIndex(x + ahead), r - 1))) {
            return false;
        }
    }
    return true;
}

int Ground::JumpNeeded(float x, float y, bool jumpGaps) const {
    // Narrower than IsSolid: kinds 9 to 12 count as solid there, yet here they call for no jump.
    const auto walkable = [](int kind) { return kind == 0 || kind == 1 || (kind >= 9 && kind <= 12); };
    const int r = TileIndex(y);
    // The nearer column decides: a step at 60 pixels is reported before a gap at 110.
    for (const float ahead : {60.0F, 110.0F}) {
        const int c = TileIndex(x + ahead);
        if (Event(c, r) == cells::Deadly || Event(c, r + 1) == cells::Deadly) {
            return 3;
        }
        // The feet may stand in the row below the centre's (on a half block).
        const int feet = TileIndex(y + 80.0F);
        if (!walkable(Kind(c, r)) || !walkable(Kind(c, feet)) || IsSolid(Kind(c, r - 1))) {
            // A solid cell in the row above makes it a wall, even when the centre's own row is
            // open.
            return IsSolid(Kind(c, r - 1)) ? 2 : 1;
        }
        if (jumpGaps && !IsSolid(Kind(c, r + 1)) && !IsSolid(Kind(c, r + 2))) {
            return 3;
        }
    }
    return 0;
}

bool Ground::InSight(float fromX, float fromY, float toX, float toY) const {
    const float dx = toX - fromX;
    const float dy = toY - fromY;
    // The extra step keeps samples under 24 pixels apart and the divisor above zero: 240 pixels
    // give 11 steps, so 10 points are tested. The two end points are not, so a target whose centre
    // lies in a solid cell can still be seen.
    const int steps = static_cast<int>(std::hypot(dx, dy) / 24.0F) + 1;
    for (int i = 1; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (IsSolid(Kind(TileIndex(fromX + dx * t), TileIndex(fromY + dy * t)))) {
            return false;
        }
    }
    return true;
}

}  // namespace pilot
