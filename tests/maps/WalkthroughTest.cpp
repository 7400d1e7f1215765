// The pilot plays the shipped maps with every enemy in place, one map at a
// time, from the start cell to the way on: it must get there, dying no more
// than a few times, and it reports what each map cost it.
#include "Pilot.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class WalkthroughTest : public ::testing::TestWithParam<int> {};

std::unique_ptr<World> WorldOn(int mapIndex, int deaths) {
    PlayGlobals = PlayGlobalsState{};
    ResetPlayGlobals();
    auto world = std::make_unique<World>();
    world->DeathCount = deaths;
    world->LastMapIndex = mapIndex;  // the first event step loads it, as after a continue
    return world;
}

TEST_P(WalkthroughTest, PilotFightsItsWayToTheWayOn) {
    const int index = GetParam() - 1;
    kit::headless::SetMouse(800, 450, 0);
    std::unique_ptr<World> world = WorldOn(index, 0);
    pilot::Pilot pilot(true, index != 6);
    int hp = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        const pilot::Mouse m = pilot.Steer(*world);
        kit::headless::SetMouse(m.X, m.Y, m.Buttons);
        kit::ClsDrawScreen();
        const int result = world->FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        if (result == World::ResultGameClear || (frame > 2 && world->Map->MapIndex != index)) {
            std::printf("map %d: way on in %d frames (%.1f s), %d deaths, hp %d\n", index + 1, frame + 1,
                        (frame + 1) / 60.0, world->DeathCount, world->Player->Hp);
            return;
        }
        if (result == World::ResultGameOver) {
            const int deaths = world->DeathCount;
            std::printf("map %d: death %d at (%.0f, %.0f) frame %d\n", index + 1, deaths, world->Player->X,
                        world->Player->Y, frame);
            ASSERT_LT(deaths, 8) << "map " << index + 1 << ": too many deaths";
            world = WorldOn(index, deaths);
            pilot.Restart(deaths);
        }
        hp = world->Player->Hp;
        if (std::getenv("VASKOREL_TRACE") != nullptr) {
            const Ninja& n = *world->Player;
            std::printf("%5d x %7.1f y %7.1f vx %6.1f vy %6.1f air %d prone %d hp %d mouse %d,%d,%d dead %d\n", frame,
                        n.X, n.Y, n.Vx, n.Vy, n.Airborne, n.AltForm, n.Hp, m.X, m.Y, m.Buttons, PlayGlobals.PlayerDead);
        }
    }
    FAIL() << "map " << index + 1 << ": stuck at (" << world->Player->X << ", " << world->Player->Y << ") hp " << hp;
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, WalkthroughTest, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& test) { return "Map" + std::to_string(test.param); });

}  // namespace
