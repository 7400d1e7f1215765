#include "world/Spawner.h"

#include <cstdint>
#include <memory>

#include "actors/ScreenPosition.h"
#include "actors/enemies/EnemyFactory.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

namespace {

// The window scanned around the camera, in cells: the 1600 x 900 screen with
// about one cell of margin on every side.
constexpr int FirstColumnOffset = -1;
constexpr int LastColumnOffset = 17;
constexpr int FirstRowOffset = -1;
constexpr int LastRowOffset = 10;

// The centre of the cell `offset` cells on from the camera's cell, where the
// camera's cell is its coordinate divided by 96 and truncated. The lookup
// truncates the sum instead, so with a negative camera (near the left or top
// edge) an enemy read from any cell but the first is placed one cell further
// right (or down), and with a camera between 0 and 96 the offset -1 places it
// at -48. Kept on purpose, so an enemy appears exactly where it always has.
float PlacedCentre(float camera, int offset) {
    const int64_t cameraCell = actors::ScreenCoord(camera / static_cast<float>(TileSize));
    return static_cast<float>((offset + cameraCell) * TileSize + TileSize / 2);
}

// The lowest free slot from `from` on, or -1.
int NextFreeSlot(const World& world, int from) {
    for (int i = from; i < World::SlotCount; ++i) {
        if (!world.Slots[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

}  // namespace

std::unique_ptr<Object> CreateEnemy(int code) { return enemies::Make(code); }

void SpawnEnemies(World& world) {
    StageMap& map = *world.Map;
    const float cameraX = PlayGlobals.CameraX;
    const float cameraY = PlayGlobals.CameraY;
    // Only the scan fills slots, so the lowest free one only moves up. With
    // every slot taken nothing is read: the cells keep their codes for later.
    int slot = NextFreeSlot(world, 0);
    for (int m = FirstRowOffset; m <= LastRowOffset && slot >= 0; ++m) {
        const int row = TileIndex(cameraY + static_cast<float>(TileSize * m));
        for (int k = FirstColumnOffset; k <= LastColumnOffset && slot >= 0; ++k) {
            const int column = TileIndex(cameraX + static_cast<float>(TileSize * k));
            const int code = GridValue(map, map.MoverGrid, column, row);
            if (std::unique_ptr<Object> enemy = CreateEnemy(code)) {
                enemy->X = PlacedCentre(cameraX, k);
                enemy->Y = PlacedCentre(cameraY, m);
                world.Slots[static_cast<size_t>(slot)] = std::move(enemy);
                slot = NextFreeSlot(world, slot + 1);
            }
            // Every cell read is used up, whatever it held, so each yields at
            // most one enemy per load of the map.
            SetGridValue(map, map.MoverGrid, column, row, cells::Consumed);
        }
    }
}
