// Every shipped map can be crossed with the game's own motion and collision:
// a simple pilot drives the ninja with mouse gestures, as a person would,
// from the start cell to the way on (an exit, or the boss's trigger). It
// drags to the right, jumps with strong downward strokes at walls, steps,
// steep slopes, gaps and hazards, and lies prone to crawl under low
// ceilings. Enemies are left out: this proves the terrain alone.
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

namespace {

constexpr int Right = 1580, Home = 600;  // where each drag starts on screen

class Pilot {
public:
    Pilot(World& world, bool jumpGaps) : W(world), JumpGaps(jumpGaps) {}

    // The mouse for the next frame, from what the ninja did in the last one.
    void Steer()
    {
        const Ninja& n = *W.Player;
        Buttons = kit::MouseLeft;
        if (Rearm > 0) {  // release far left, come back, press again
            --Rearm;
            if (Rearm == 2) {
                Buttons = 0;
            } else if (Rearm == 1) {
                Buttons = 0;
                Mx = Right;
            }
            return;
        }
        int dx = n.Airborne ? -AirSpeed : (n.AltForm ? -12 : -16);
        int dy = My > Home ? -8 : 0;  // drift back toward the home height, never a flick up
        if (Strokes > 0) {
            --Strokes;
            dy = 25;
        } else if (!n.Airborne && Mx < 900) {
            Rearm = 3;  // room on screen for the next jump's whole drag
            return;
        } else if (!n.Airborne) {
            if (n.AltForm) {
                if (CanStand())
                    dy = 35;
            } else if (LowCeilingAhead()) {
                dy = -45;
            } else if (const int need = JumpNeeded(); need > 0) {
                // A low step takes a light stroke and a slow drift, so the
                // ninja lands on it rather than sailing on into whatever lies
                // beyond; a wall takes a full jump, drifting enough to land
                // on top; gaps and hazards a full jump at speed.
                dy = need == 1 ? 14 : 25;
                Strokes = need == 1 ? 0 : 5;
                AirSpeed = need == 1 ? 6 : need == 2 ? 9 : 20;
                dx = -AirSpeed;
            }
        }
        Mx = std::max(20, Mx + dx);  // a real cursor stops at the screen's edge
        My += dy;
    }
    int Mx = Right, My = Home, Buttons = 0;

private:
    int Kind(int c, int r) const { return GridValue(*W.Map, W.Map->TerrainGrid, c, r); }
    int Event(int c, int r) const { return GridValue(*W.Map, W.Map->EventGrid, c, r); }
    static bool Walkable(int kind) { return kind == 0 || kind == 1 || (kind >= 9 && kind <= 12); }
    int Column(float ahead) const { return TileIndex(W.Player->X + ahead); }
    int Row() const { return TileIndex(W.Player->Y); }

    bool LowCeilingAhead() const
    {
        const int c = Column(100), r = Row();
        return Kind(c, r) <= 1 && Kind(c, r - 1) >= 2 && Kind(c, r + 1) >= 2;
    }
    bool CanStand() const
    {
        const int r = Row();
        for (const float ahead : {0.0f, 60.0f, 110.0f})
            if (Kind(Column(ahead), r - 1) >= 2)
                return false;
        return true;
    }
    // 0: walk on; 1: a step one tile high; 2: a wall; 3: a gap or a hazard.
    int JumpNeeded() const
    {
        const int r = Row();
        for (const float ahead : {60.0f, 110.0f}) {
            const int c = Column(ahead);
            if (Event(c, r) == 64 || Event(c, r + 1) == 64)
                return 3;
            // The feet may stand in the row below the centre's (on a half block).
            const int feet = TileIndex(W.Player->Y + 80.0f);
            if (!Walkable(Kind(c, r)) || !Walkable(Kind(c, feet)) || Kind(c, r - 1) >= 2)
                return Kind(c, r - 1) >= 2 ? 2 : 1;
            if (JumpGaps && Kind(c, r + 1) <= 1 && Kind(c, r + 2) <= 1)
                return 3;
        }
        return 0;
    }

    World& W;
    bool JumpGaps;
    int Strokes = 0, Rearm = 0, AirSpeed = 16;
};

class Traversal : public ::testing::TestWithParam<int> {};

TEST_P(Traversal, PilotReachesTheWayOn)
{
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
        if (mover != cells::Start)
            mover = 0;
    for (const std::int32_t e : map.EventGrid)
        hasExit |= e >= 16 && e <= 22;

    Pilot pilot(world, hasExit);
    const bool trace = std::getenv("VASKOREL_TRACE") != nullptr;
    for (int frame = 0; frame < 4000; ++frame) {
        pilot.Steer();
        kit::headless::SetMouse(pilot.Mx, pilot.My, pilot.Buttons);
        kit::ClsDrawScreen();
        world.FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        const Ninja& n = *world.Player;
        if (trace)
            std::printf("%4d x %7.1f y %7.1f vx %6.1f vy %6.1f air %d prone %d mouse %d,%d\n", frame, n.X, n.Y, n.Vx,
                        n.Vy, n.Airborne, n.AltForm, pilot.Mx, pilot.My);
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
        if ((event >= 16 && event <= 22) || event == 2) {
            std::printf("map %d: way on reached in %d frames\n", number, frame + 1);
            return;
        }
    }
    FAIL() << "map " << number << ": the pilot did not reach the way on; stuck at (" << world.Player->X << ", "
           << world.Player->Y << ")";
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, Traversal, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

// Left alone at its start cell, the ninja comes to rest on the floor below.
TEST(Settle, NinjaRestsOnAFloorAtEveryStart)
{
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
        for (std::int32_t& mover : map.MoverGrid)
            mover = 0;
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
