// Makes an enemy of any kind from its row of the enemy kinds.
#pragma once

#include <memory>

#include "actors/enemies/Enemy.h"

namespace enemies {

// A new enemy of the kind a mover code names, not yet placed; null for a
// code that names none.
std::unique_ptr<Enemy> Make(int code);

}  // namespace enemies
