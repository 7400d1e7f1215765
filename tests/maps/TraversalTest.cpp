// Every shipped map can be crossed with the game's own motion and collision:
// a simple pilot drives the ninja with mouse gestures, as a person would,
// from the start cell to the way on (an exit, or the boss's trigger). It
// drags to the right, jumps with strong downward strokes at walls, steps,
// steep slopes, gaps and hazards, and lies prone to crawl under low
// ceilings. Enemies are left out: this proves the terrain alone. Along the
// way it checks that no slope too steep to walk rises in front of it while
// it walks: such faces are for jumping, and a runner must not meet one
// expecting a hill.
#include "Pilot.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "play/PlayGlobals.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

class TraversalTest : public ::testing::TestWithParam<int> {};

TEST_P(TraversalTest, PilotReachesTheWayOn) {
    const int number = GetParam();
    PlayGlobals = PlayGlobalsState{};
    PlayGlobals.FadeInActive = false;
    kit::headless::SetMouse(800, 450, 0);
    World world;
    ASSERT_FALSE(world.LoadFailed) << world.LoadFailure;
    StageMap& map = *world.Map;
    ReleaseGrids(map);
    map.MapIndex = number - 1;
    world.LastMapIndex = number - 1;
    std::string failure;
    ASSERT_TRUE(LoadStageMap(world.Player->X, world.Player->Y, map, kit::ContentRoot(), &failure)) << failure;
    bool hasExit = false;
    for (std::int32_t& mover : map.MoverGrid)
        if (mover != cells::Start) mover = 0;
    for (const std::int32_t e : map.EventGrid) hasExit |= e >= 16 && e <= 22;

    pilot::Pilot pilot(false, hasExit);
    const bool trace = std::getenv("VASKOREL_TRACE") != nullptr;
    for (int frame = 0; frame < 4000; ++frame) {
        const pilot::Mouse m = pilot.Steer(world);
        kit::headless::SetMouse(m.X, m.Y, m.Buttons);
        kit::ClsDrawScreen();
        world.FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        const Ninja& n = *world.Player;
        if (trace)
            std::printf("%4d x %7.1f y %7.1f vx %6.1f vy %6.1f air %d prone %d mouse %d,%d\n", frame, n.X, n.Y, n.Vx,
                        n.Vy, n.Airborne, n.AltForm, m.X, m.Y);
        // Once the game's event step runs, an exit loads the next map at
        // once and the boss trigger erases itself: both count as arriving.
        if (map.MapIndex != number - 1 || PlayGlobals.BossTriggered) {
            std::printf("map %d: way on taken in %d frames\n", number, frame + 1);
            return;
        }
        const int event = GridValue(map, map.EventGrid, TileIndex(n.X), TileIndex(n.Y));
        ASSERT_NE(event, 64) << "map " << number << ": the pilot met a hazard at (" << n.X << ", " << n.Y << ")";
        ASSERT_EQ(PlayGlobals.PlayerDead, 0) << "map " << number << ": died at (" << n.X << ", " << n.Y << ")";
        ASSERT_LE(n.Y, static_cast<float>(map.Height * 96)) << "map " << number << ": fell out at x " << n.X;
        const auto [steepColumn, steepRow] = pilot.SteepFaceWhileWalking(world);
        ASSERT_LT(steepColumn, 0) << "map " << number << ": walked into a steep slope at column " << steepColumn
                                  << ", row " << steepRow << " without jumping";
        if ((event >= 16 && event <= 22) || event == 2) {
            std::printf("map %d: way on reached in %d frames\n", number, frame + 1);
            return;
        }
    }
    FAIL() << "map " << number << ": the pilot did not reach the way on; stuck at (" << world.Player->X << ", "
           << world.Player->Y << ")";
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, TraversalTest, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& test) { return "Map" + std::to_string(test.param); });

// Left alone at its start cell, the ninja comes to rest on the floor below.
TEST(SettleTest, NinjaRestsOnAFloorAtEveryStart) {
    for (int number = 1; number <= 7; ++number) {
        PlayGlobals = PlayGlobalsState{};
        PlayGlobals.FadeInActive = false;
        kit::headless::SetMouse(800, 450, 0);
        World world;
        StageMap& map = *world.Map;
        ReleaseGrids(map);
        map.MapIndex = number - 1;
        world.LastMapIndex = number - 1;
        ASSERT_TRUE(LoadStageMap(world.Player->X, world.Player->Y, map, kit::ContentRoot()));
        for (std::int32_t& mover : map.MoverGrid) mover = 0;
        const float startX = world.Player->X, startY = world.Player->Y;
        for (int frame = 0; frame < 120; ++frame) {
            kit::ClsDrawScreen();
            world.FrameUpdate(play::ReadFrameInput());
            kit::ScreenFlip();
        }
        const Ninja& n = *world.Player;
        EXPECT_FALSE(n.Airborne) << "map " << number;
        EXPECT_EQ(PlayGlobals.PlayerDead, 0) << "map " << number;
        EXPECT_NEAR(n.X, startX, 1.0f) << "map " << number;
        // Standing, the capsule's bottom (47 + 46 below the centre) rests on the floor.
        const float floorTop = static_cast<float>((TileIndex(startY) + 1) * 96);
        EXPECT_NEAR(n.Y, floorTop - 93.0f, 2.0f) << "map " << number;
    }
}

}  // namespace
