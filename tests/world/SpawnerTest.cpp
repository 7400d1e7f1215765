#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "actors/enemies/Boar.h"
#include "actors/enemies/Crow.h"
#include "actors/enemies/Spider.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/WeakSamurai.h"
#include "actors/enemies/Wolf.h"
#include "stage/CellCodes.h"
#include "world/Spawner.h"
#include "world/World.h"

namespace {

constexpr int MapWidth = 40;
constexpr int MapHeight = 24;

class SpawnerTest : public testsupport::ArtTest {
protected:
    void SetUp() override {
        ArtTest::SetUp();
        std::vector<std::string> rows(MapHeight, std::string(MapWidth, '.'));
        rows[1][1] = 'S';  // a map needs a start cell to load; the movers are cleared below
        Stage->WriteMap(0, rows);
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        ClearMovers();
    }
    void ClearMovers() {
        for (int& cell : world->Map->MoverGrid) {
            cell = 0;
        }
    }
    void Put(int column, int row, int code) {
        ASSERT_TRUE(SetGridValue(*world->Map, world->Map->MoverGrid, column, row, code));
    }
    int Mover(int column, int row) const { return GridValue(*world->Map, world->Map->MoverGrid, column, row); }
    void SpawnWithCamera(float x, float y) {
        PlayGlobals.CameraX = x;
        PlayGlobals.CameraY = y;
        SpawnEnemies(*world);
    }
    int Occupied() const {
        int n = 0;
        for (const auto& slot : world->Slots) {
            n += slot ? 1 : 0;
        }
        return n;
    }
    void FillSlots() {
        for (auto& slot : world->Slots) {
            slot = std::make_unique<Crow>();
        }
    }

    std::unique_ptr<World> world;
};

// The lookup truncates camera + 96k, the placement 96 (k + trunc(camera /
// 96)) + 48: near the left and top edges they disagree by a cell.
TEST_F(SpawnerTest, PlacesEnemiesFromTheCamera) {
    struct Case {
        float CameraX;
        float CameraY;
        int Column;
        int Row;
        float X;
        float Y;
    };
    const Case cases[] = {
        {-656.0F, 1000.0F, 3, 10, 432.0F, 1008.0F},  // read at k 10, one cell right
        {-656.0F, 1000.0F, 0, 10, 48.0F, 1008.0F},   // read at k 6, in place
        {0.0F, 0.0F, 5, 4, 528.0F, 432.0F},         {1000.0F, 500.0F, 20, 9, 1968.0F, 912.0F},
        {50.0F, 0.0F, 0, 4, -48.0F, 432.0F},      // k -1 reads column 0
        {0.0F, -200.0F, 6, 2, 624.0F, 336.0F},    // one row lower
        {-192.0F, -96.0F, 2, 3, 240.0F, 336.0F},  // whole cells agree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.CameraX << ", " << c.CameraY << " cell " << c.Column << ", "
                                        << c.Row);
        for (auto& slot : world->Slots) {
            slot.reset();
        }
        ClearMovers();
        Put(c.Column, c.Row, cells::Boar);
        SpawnWithCamera(c.CameraX, c.CameraY);
        ASSERT_EQ(Occupied(), 1);
        ASSERT_NE(dynamic_cast<Boar*>(world->Slots[0].get()), nullptr);
        EXPECT_EQ(world->Slots[0]->X, c.X);
        EXPECT_EQ(world->Slots[0]->Y, c.Y);
        EXPECT_EQ(Mover(c.Column, c.Row), cells::Consumed);
    }
}

TEST_F(SpawnerTest, CreatesTheEnemyEachCodeNames) {
    Put(0, 0, cells::Crow);
    Put(1, 0, cells::Spider);
    Put(2, 0, cells::WeakSamurai);
    Put(3, 0, cells::Boar);
    Put(4, 0, cells::Wolf);
    Put(5, 0, cells::WeakNinja);
    Put(6, 0, 70);
    Put(7, 0, cells::Start);
    SpawnWithCamera(0.0F, 0.0F);
    EXPECT_EQ(Occupied(), 6);
    EXPECT_NE(dynamic_cast<Crow*>(world->Slots[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Spider*>(world->Slots[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<WeakSamurai*>(world->Slots[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<Boar*>(world->Slots[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<Wolf*>(world->Slots[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<WeakNinja*>(world->Slots[5].get()), nullptr);
}

// Every cell read while a slot is free is used up, whatever it held; cells
// outside the window keep theirs, and a second scan creates nothing again.
TEST_F(SpawnerTest, UsesUpEveryCellItReads) {
    Put(3, 3, cells::Start);
    Put(4, 3, 70);
    Put(18, 3, cells::Crow);  // just right of the window
    Put(5, 11, cells::Crow);  // just below it
    Put(6, 6, cells::Wolf);
    SpawnWithCamera(0.0F, 0.0F);
    EXPECT_EQ(Occupied(), 1);
    for (int row = 0; row < MapHeight; ++row) {
        for (int column = 0; column < MapWidth; ++column) {
            const bool inWindow = column <= 17 && row <= 10;
            if (inWindow) {
                ASSERT_EQ(Mover(column, row), cells::Consumed) << column << ", " << row;
            }
        }
    }
    EXPECT_EQ(Mover(18, 3), cells::Crow);
    EXPECT_EQ(Mover(5, 11), cells::Crow);
    EXPECT_EQ(Mover(18, 11), 0);

    world->Slots[0].reset();
    SpawnWithCamera(0.0F, 0.0F);
    EXPECT_EQ(Occupied(), 0) << "a used-up cell does not spawn again";
}

// Scan order is row by row from the top, left to right, into the lowest
// free slots.
TEST_F(SpawnerTest, FillsTheLowestFreeSlotsInScanOrder) {
    world->Slots[1] = std::make_unique<Crow>();
    world->Slots[2] = std::make_unique<Crow>();
    Put(1, 5, cells::Spider);
    Put(12, 2, cells::Wolf);
    Put(10, 2, cells::Boar);
    SpawnWithCamera(0.0F, 0.0F);
    EXPECT_NE(dynamic_cast<Boar*>(world->Slots[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Wolf*>(world->Slots[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<Spider*>(world->Slots[4].get()), nullptr);
    EXPECT_EQ(Occupied(), 5);
}

// With every slot taken the cells keep their codes; the first cell read
// after a slot frees up spawns there, placed by that frame's camera, and
// the reading stops again once the slots are full.
TEST_F(SpawnerTest, WaitsForAFreeSlot) {
    FillSlots();
    Put(2, 2, cells::Start);
    Put(5, 4, cells::Boar);
    Put(7, 4, cells::Spider);
    SpawnWithCamera(0.0F, 0.0F);
    EXPECT_EQ(Mover(2, 2), cells::Start);
    EXPECT_EQ(Mover(5, 4), cells::Boar);
    EXPECT_EQ(Mover(7, 4), cells::Spider);

    world->Slots[42].reset();
    SpawnWithCamera(96.0F, 0.0F);
    ASSERT_NE(dynamic_cast<Boar*>(world->Slots[42].get()), nullptr);
    EXPECT_EQ(world->Slots[42]->X, 5 * 96 + 48);
    EXPECT_EQ(Mover(2, 2), cells::Consumed);
    EXPECT_EQ(Mover(5, 4), cells::Consumed);
    EXPECT_EQ(Mover(6, 4), 0) << "no slot left after the boar";
    EXPECT_EQ(Mover(7, 4), cells::Spider);
}

// The frame spawns before anything moves, from the camera of the frame
// before, and goes on spawning while the enemies are frozen; a frozen enemy
// waits at its placement until the enemies are let go.
TEST_F(SpawnerTest, TheFrameSpawnsFromTheLastCameraEvenWhileEnemiesAreFrozen) {
    PlayGlobals.EnemiesActive = false;
    PlayGlobals.CameraX = 0.0F;
    PlayGlobals.CameraY = 0.0F;
    Put(10, 5, cells::Crow);
    world->FrameUpdate(play::ReadFrameInput());
    auto* crow = dynamic_cast<Crow*>(world->Slots[0].get());
    ASSERT_NE(crow, nullptr);
    EXPECT_EQ(crow->X, 10 * 96 + 48);
    EXPECT_EQ(crow->Y, 5 * 96 + 48);
    EXPECT_EQ(crow->Age, 0);
    PlayGlobals.EnemiesActive = true;
    world->FrameUpdate(play::ReadFrameInput());
    EXPECT_EQ(crow->Age, 1);
}

// A camera far outside the map, or broken, reads nothing and writes nothing.
TEST_F(SpawnerTest, IgnoresACameraFarOutside) {
    Put(0, 0, cells::Crow);
    const float far = 3.0e38F;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cameras[][2] = {{far, far}, {-far, -far}, {nan, 0.0F}, {0.0F, nan}, {-5000.0F, 0.0F}};
    for (const auto& [x, y] : cameras) {
        SpawnWithCamera(x, y);
    }
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(Mover(0, 0), cells::Crow);
}

}  // namespace
