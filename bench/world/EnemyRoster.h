// A crowd of real enemies for the frame benchmarks: every kind in turn,
// spread over a rectangle of the world, standing on its floors.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/Object.h"
#include "actors/enemies/EnemyFactory.h"
#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"
#include "stage/StageMap.h"
#include "stage/TileShapes.h"
#include "world/TerrainCollision.h"
#include "world/World.h"

namespace benchroster {

inline const EnemyKind& KindOf(int index) { return enemies::Kinds[index % enemies::KindCount]; }

// The top of the first floor found going down column x from y to bottom: a
// free cell over a solid one. Returns bottom when there is none.
inline float FloorBelow(const StageMap& map, float x, float y, float bottom) {
    const auto solid = [&](float at) { return TerrainKindAt(map, x, at) >= 2; };
    constexpr float Tile = TileSize;
    for (float cell = std::floor(y / Tile) * Tile; cell + Tile < bottom; cell += Tile) {
        if (!solid(cell + Tile / 2.0F) && solid(cell + Tile * 1.5F)) {
            return cell + Tile;
        }
    }
    return bottom;
}

// Empties every slot, then fills the first `count` with enemies spread
// across the rectangle from (left, top), `width` x `height` pixels: each
// walker just above the first floor below the rectangle's top in its column,
// each crow a little higher up, so that none starts buried in the terrain.
inline void Populate(World& world, int count, float left, float top, float width, float height) {
    for (std::unique_ptr<Object>& slot : world.Slots) {
        slot.reset();
    }
    for (int i = 0; i < count && i < World::SlotCount; ++i) {
        const bool flies = KindOf(i).Code == cells::Crow;
        std::unique_ptr<Object> enemy = enemies::Make(KindOf(i).Code);
        // Spread over the width in a scrambled order, so neighbours differ.
        const float spread = static_cast<float>((i * 37) % 100) / 100.0F;
        enemy->X = left + width * spread;
        const float floor = FloorBelow(*world.Map, enemy->X, top, top + height);
        enemy->Y = flies ? std::max(top, floor - 200.0F - static_cast<float>(i % 4) * 40.0F) : floor - 50.0F;
        enemy->UpdateHitbox();
        world.Slots[static_cast<size_t>(i)] = std::move(enemy);
    }
}

inline int LiveSlots(const World& world) {
    int live = 0;
    for (const std::unique_ptr<Object>& slot : world.Slots) {
        live += slot ? 1 : 0;
    }
    return live;
}

}  // namespace benchroster
