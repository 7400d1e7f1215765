/*
 * Turns a mover code into a new enemy by using the matching row's index to pick a maker function.
 */
#include "actors/enemies/EnemyFactory.h"

#include "actors/enemies/Boar.h"
#include "actors/enemies/Crow.h"
#include "actors/enemies/Spider.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/WeakSamurai.h"
#include "actors/enemies/Wolf.h"

namespace enemies {

namespace {

// Gives every class's construction one signature, so a single function-pointer table can hold
// them.
template <typename Kind>
std::unique_ptr<Enemy> MakeOne() {
    return std::make_unique<Kind>();
}

// One maker a row, in the order of the rows.
constexpr std::unique_ptr<Enemy> (*Makers[KindCount])() = {
#define VASKOREL_ENEMY_MAKER(cls, ...) &MakeOne<cls>,
    VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_MAKER)
#undef VASKOREL_ENEMY_MAKER
};

}  // namespace

std::unique_ptr<Enemy> Make(int code) {
    const EnemyKind* kind = FindByCode(code);
    // Subtracting the array's start turns the row pointer into an index: the third row calls
    // Makers[2].
    return kind != nullptr ? Makers[kind - Kinds]() : nullptr;
}

}  // namespace enemies
