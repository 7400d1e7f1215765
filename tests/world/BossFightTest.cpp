// A whole boss fight on the shipped last map, played by the walkthrough
// pilot with mouse gestures as a person would: the ninja drops down the shaft
// into the arena, the encounter starts, and the pilot keeps out of the boss's
// way while it strikes with the sword and throws stars, until the run ends in
// game clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Pilot.h"
#include "actors/boss/Kulipotch.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/StageMap.h"
#include "world/World.h"

namespace {

constexpr int BossMap = 6;
constexpr int FrameLimit = 20000;

// The fight as it goes: frames played, and which weapon each of the boss's
// hit points fell to.
class BossFight {
public:
    explicit BossFight(World& world) : W(world) {}

    // One frame with the mouse where `steer` puts it; false once the play
    // scene has ended or the fight has run too long.
    bool Frame(const pilot::Mouse& m) {
        kit::headless::SetMouse(m.X, m.Y, m.Buttons);
        kit::ClsDrawScreen();
        Result = W.FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        ++Frames;
        // The last hit removes the boss in the same frame.
        const int hp = Boss() != nullptr ? Boss()->Hp : 0;
        if (PlayGlobals.BossState >= 2 && hp < LastBossHp) {
            (W.Player->Blade.Live != 0 ? SwordHits : StarHits) += LastBossHp - hp;
            LastBossHp = hp;
        }
        LowestHp = std::min(LowestHp, W.Player->Hp);
        return Result == World::ResultPlay && Frames < FrameLimit;
    }

    Kulipotch* Boss() const { return dynamic_cast<Kulipotch*>(W.Slots[0].get()); }

    World& W;
    int Result = World::ResultPlay;
    int Frames = 0;
    int LastBossHp = Kulipotch::StartHp;
    int StarHits = 0;
    int SwordHits = 0;
    int LowestHp = 10;
};

TEST(BossFightTest, TheNinjaBeatsTheBossWithStarsAndTheSword) {
    kit::SetContentRoot("");
    if (!std::filesystem::exists(kit::ContentPath("stage/01/map/07/Terrain.csv"))) {
        GTEST_SKIP() << "no shipped maps under " << kit::ContentRoot();
    }
    assets::LoadSpriteSheets();
    PlayGlobals = PlayGlobalsState{};
    ResetPlayGlobals();
    auto world = std::make_unique<World>();
    ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
    // As after a continue on the last map: the first frame goes there.
    world->LastMapIndex = BossMap;
    BossFight fight(*world);
    ASSERT_TRUE(fight.Frame({800, 450, 0}));
    ASSERT_EQ(world->Map->MapIndex, BossMap);
    // The corridor's enemies count as beaten on the way: only the boss here.
    for (int row = 0; row < world->Map->Height; ++row) {
        for (int column = 0; column < world->Map->Width; ++column) {
            SetGridValue(*world->Map, world->Map->MoverGrid, column, row, 0);
        }
    }
    // Into the shaft that drops into the arena; the fall lands on a trigger.
    world->Player->X = 22 * 96 + 48;
    world->Player->Y = 12 * 96;
    while (PlayGlobals.BossState < 2 && fight.Frames < 400) {
        ASSERT_TRUE(fight.Frame({800, 450, 0}));
    }
    ASSERT_EQ(PlayGlobals.BossState, 2);
    ASSERT_NE(fight.Boss(), nullptr);
    pilot::Pilot pilot(true, false);
    while (fight.Frame(pilot.Steer(*world))) {}
    EXPECT_EQ(fight.Result, World::ResultGameClear) << "after " << fight.Frames << " frames";
    EXPECT_EQ(PlayGlobals.BossDefeated, 1);
    EXPECT_GE(fight.SwordHits, 1);
    EXPECT_GE(fight.StarHits, 1);
    EXPECT_EQ(fight.StarHits + fight.SwordHits, Kulipotch::StartHp);
    EXPECT_GT(fight.LowestHp, 0);
    std::printf("boss beaten in %d frames: %d star hits, %d sword hits, ninja down to %d hit points\n", fight.Frames,
                fight.StarHits, fight.SwordHits, fight.LowestHp);
}

}  // namespace
