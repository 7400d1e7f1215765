// The enemies of every shipped map: each mover cell spawns its enemy as the
// view comes near it on the ninja's way, it starts in free space, and no
// enemy can leave the game stuck. Enemies live until they are killed or the
// map is left, so one that falls out of the map (where nothing can reach
// it) keeps its slot for good; with all 100 slots taken nothing spawns and
// no enemy can throw or slash any more.
#include "actors/Object.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"
#include "stage/StageMap.h"
#include "stage/TileShapes.h"
#include "world/Spawner.h"
#include "world/TerrainCollision.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Tile = TileSize;

bool IsEnemyCode(int code) { return enemies::FindByCode(code) != nullptr; }

bool IsFree(int kind) { return kind == 0 || kind == 1; }

// One spawned enemy and where it came from.
struct Spawned {
    std::unique_ptr<Object> Actor;
    int Code = 0;
    int Column = 0;  // the mover cell that held it
    int Row = 0;
};

class ShippedEnemiesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        number = GetParam();
        PlayGlobals = PlayGlobalsState{};
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        StageMap& map = *world->Map;
        ReleaseGrids(map);
        map.MapIndex = number - 1;
        std::string failure;
        ASSERT_TRUE(LoadStageMap(world->Player->X, world->Player->Y, map, kit::ContentRoot(), &failure)) << failure;
        original = map.MoverGrid;
    }

    const StageMap& Map() const { return *world->Map; }
    int Kind(int column, int row) const { return GridValue(Map(), Map().TerrainGrid, column, row); }
    int KindAt(float x, float y) const { return Kind(TileIndex(x), TileIndex(y)); }
    int OriginalCode(int column, int row) const {
        if (column < 0 || row < 0 || column >= Map().Width || row >= Map().Height) return 0;
        return original[static_cast<size_t>(row * Map().Width + column)];
    }

    // Where the ninja can stand: a free cell over a solid one, as the camera
    // would centre it; nearest to the start first, the order he meets them.
    std::vector<std::pair<float, float>> StandingPlaces() const {
        const int startColumn = TileIndex(world->Player->X), startRow = TileIndex(world->Player->Y);
        std::vector<std::pair<int, int>> cellsFound;
        for (int r = 0; r < Map().Height; ++r)
            for (int c = 0; c < Map().Width; ++c)
                if (IsFree(Kind(c, r)) && !IsFree(Kind(c, r + 1)) && r + 1 < Map().Height)
                    cellsFound.emplace_back(c, r);
        std::stable_sort(cellsFound.begin(), cellsFound.end(), [&](auto a, auto b) {
            return std::abs(a.first - startColumn) + std::abs(a.second - startRow) <
                   std::abs(b.first - startColumn) + std::abs(b.second - startRow);
        });
        std::vector<std::pair<float, float>> places;
        for (const auto& [c, r] : cellsFound)
            places.emplace_back(static_cast<float>(c * Tile + Tile / 2), static_cast<float>((r + 1) * Tile - 93));
        return places;
    }

    // Moves the view over every place the ninja can stand and collects what
    // the spawner creates there, emptying the slots as it goes.
    std::vector<Spawned> SpawnAlongTheWay() {
        std::vector<Spawned> spawned;
        for (const auto& [x, y] : StandingPlaces()) {
            PlayGlobals.CameraX = x - 800.0F;
            PlayGlobals.CameraY = y - 450.0F;
            const std::vector<std::int32_t> before = world->Map->MoverGrid;
            SpawnEnemies(*world);
            std::vector<std::pair<int, int>> readCells;
            for (int r = 0; r < Map().Height; ++r)
                for (int c = 0; c < Map().Width; ++c) {
                    const size_t i = static_cast<size_t>(r * Map().Width + c);
                    if (before[i] != cells::Consumed && Map().MoverGrid[i] == cells::Consumed && IsEnemyCode(before[i]))
                        readCells.emplace_back(c, r);
                }
            // Cells are read row by row, left to right, into the lowest slots.
            size_t next = 0;
            for (std::unique_ptr<Object>& slot : world->Slots) {
                if (!slot) continue;
                Spawned s;
                if (next < readCells.size()) {
                    s.Column = readCells[next].first;
                    s.Row = readCells[next].second;
                    s.Code = OriginalCode(s.Column, s.Row);
                    ++next;
                }
                s.Actor = std::move(slot);
                spawned.push_back(std::move(s));
            }
        }
        return spawned;
    }

    int number = 0;
    std::unique_ptr<World> world;
    std::vector<std::int32_t> original;
};

TEST_P(ShippedEnemiesTest, EveryMoverCellSpawnsItsEnemyInFreeSpace) {
    std::map<int, int> placed;
    for (const std::int32_t code : original) {
        EXPECT_TRUE(code == 0 || code == cells::Start || IsEnemyCode(code))
            << "map " << number << ": mover code " << code << " names nothing";
        if (IsEnemyCode(code)) ++placed[code];
    }
    const std::vector<Spawned> spawned = SpawnAlongTheWay();
    std::map<int, int> created;
    for (const Spawned& s : spawned) {
        ++created[s.Code];
        const Object& e = *s.Actor;
        SCOPED_TRACE(testing::Message() << "map " << number << ", enemy " << s.Code << " from column " << s.Column
                                        << ", row " << s.Row << " placed at " << e.X << ", " << e.Y);
        EXPECT_TRUE(IsFree(KindAt(e.X, e.Y))) << "starts inside the terrain";
        const EnemyBody body = enemies::FindByCode(s.Code)->Body;
        if (body == EnemyBody::Lying) {
            EXPECT_TRUE(IsFree(KindAt(e.X - Tile, e.Y))) << "its hind half starts inside the terrain";
        }
        if (body == EnemyBody::Upright) {
            EXPECT_TRUE(IsFree(KindAt(e.X, e.Y - Tile))) << "its upper half starts inside the terrain";
        }
    }
    EXPECT_EQ(created, placed) << "map " << number << ": not every enemy cell came into view";
}

// Where the ninja is in each frame of a scenario, given where the enemy
// started: standing still to one side, or walking past at a brisk pace.
struct Scenario {
    const char* Name;
    std::function<float(int frame, float startX)> PlayerX;
};

const Scenario Scenarios[] = {
    {"stands 1000 left", [](int, float x) { return x - 1000.0F; }},
    {"stands 400 left", [](int, float x) { return x - 400.0F; }},
    {"stands 400 right", [](int, float x) { return x + 400.0F; }},
    {"stands 1000 right", [](int, float x) { return x + 1000.0F; }},
    {"walks by to the right", [](int f, float x) { return x - 1500.0F + 8.0F * static_cast<float>(std::min(f, 375)); }},
    {"walks by to the left", [](int f, float x) { return x + 1500.0F - 8.0F * static_cast<float>(std::min(f, 375)); }},
};
constexpr int ScenarioFrames = 900;  // 15 seconds

// Enemies that can follow the ninja into a bottomless gap and are lost to
// the player (each keeps its slot until the map is left, which the slot
// budget below allows for). Listed while a map is being tuned; none of the
// shipped maps has one now: every boar waits where walls close its ground,
// and every spider far enough from a shaft that none of the chases above
// takes it there.
struct KnownFall {
    int Map;
    int Column;
    int Row;
};
const std::vector<KnownFall> KnownFalls = {};

bool IsKnownFall(int map, int column, int row) {
    return std::any_of(KnownFalls.begin(), KnownFalls.end(),
                       [&](const KnownFall& k) { return k.Map == map && k.Column == column && k.Row == row; });
}

// Each enemy alone on its map, under the game's own motion and terrain
// collision, with the ninja (who does not fight back here) in each scenario.
TEST_P(ShippedEnemiesTest, NoEnemyFallsOutOfTheMap) {
    const float bottom = static_cast<float>(Map().Height * Tile);
    for (const Spawned& s : SpawnAlongTheWay()) {
        std::string falls;
        for (const Scenario& scenario : Scenarios) {
            std::unique_ptr<Object> enemy = CreateEnemy(s.Code);
            enemy->X = s.Actor->X;
            enemy->Y = s.Actor->Y;
            PlayGlobals.PlayerY = s.Actor->Y - 45.0F;  // standing on the same floor
            kit::headless::SeedRandom(1);              // the samurai's wandering
            for (int frame = 0; frame < ScenarioFrames; ++frame) {
                PlayGlobals.PlayerX = scenario.PlayerX(frame, s.Actor->X);
                enemy->Update();
                CollideWithTerrain(*enemy, Map());
                if (enemy->Y > bottom) {
                    falls += std::string("\n  when the ninja ") + scenario.Name + ", at x " +
                             std::to_string(static_cast<int>(enemy->X)) + " after " + std::to_string(frame + 1) +
                             " frames";
                    break;
                }
            }
        }
        const std::string where = "map " + std::to_string(number) + ": enemy " + std::to_string(s.Code) +
                                  " from column " + std::to_string(s.Column) + ", row " + std::to_string(s.Row);
        if (IsKnownFall(number, s.Column, s.Row)) {
            EXPECT_FALSE(falls.empty()) << where << " stays in the map now: take it off KnownFalls";
        } else {
            EXPECT_TRUE(falls.empty()) << where << " falls out of the map" << falls;
        }
    }
}

// However the enemies end up (killed, left behind, fallen out of reach),
// the slots never fill: every enemy of the map alive at once, each samurai's
// slash (21 frames, one per 30) and each enemy ninja's stars (101 frames,
// one per 50 at most, so three), and the boss in slot 0 fit in the 100.
TEST_P(ShippedEnemiesTest, SlotsCanNeverFillUp) {
    constexpr int StarsPerEnemyNinja = 3;
    constexpr int SlashesPerSamurai = 1;
    constexpr int BossSlots = 1;
    int worst = BossSlots;
    for (const std::int32_t code : original) {
        if (IsEnemyCode(code)) worst += 1;
        if (code == cells::WeakSamurai) worst += SlashesPerSamurai;
        if (code == cells::WeakNinja) worst += StarsPerEnemyNinja;
    }
    EXPECT_LE(worst, World::SlotCount) << "map " << number;
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedEnemiesTest, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& test) { return "Map" + std::to_string(test.param); });

}  // namespace
