// A crowd of real enemies for the frame benchmarks: the six kinds in turn,
// spread over a rectangle of the world, every body dropped a little above
// where it would stand so the first frames settle it on the ground.
#pragma once

#include <memory>

#include "actors/Object.h"
#include "actors/enemies/Boar.h"
#include "actors/enemies/Crow.h"
#include "actors/enemies/Spider.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/WeakSamurai.h"
#include "actors/enemies/Wolf.h"
#include "world/World.h"

namespace benchroster {

inline std::unique_ptr<Object> Enemy(int index) {
    switch (index % 6) {
    case 0:
        return std::make_unique<Crow>();
    case 1:
        return std::make_unique<Spider>();
    case 2:
        return std::make_unique<Boar>();
    case 3:
        return std::make_unique<Wolf>();
    case 4:
        return std::make_unique<WeakSamurai>();
    default:
        return std::make_unique<WeakNinja>();
    }
}

// Empties every slot, then fills the first `count` with enemies laid out in
// rows of ten over the rectangle from (left, top), `width` x `height`
// pixels: crows in the upper half, the walkers low.
inline void Populate(World& world, int count, float left, float top, float width, float height) {
    for (std::unique_ptr<Object>& slot : world.Slots) {
        slot.reset();
    }
    for (int i = 0; i < count && i < World::SlotCount; ++i) {
        std::unique_ptr<Object> enemy = Enemy(i);
        const float column = static_cast<float>(i % 10) + (i / 10 % 2 == 0 ? 0.0F : 0.5F);
        const float row = static_cast<float>(i / 10);
        enemy->X = left + width * (column + 0.25F) / 10.5F;
        enemy->Y = i % 6 == 0 ? top + height * 0.2F + row * 8.0F : top + height - 40.0F - row * 3.0F;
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
