// A whole boss fight on the shipped last map, played with mouse gestures as
// a person would: the ninja drops down the shaft into the arena, the
// encounter starts, and a simple pilot keeps out of the boss's way (running
// from its hops, jumping over it while it stands and over the rolling ball)
// while it strikes with the sword and throws stars, until the run ends in
// game clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GestureScript.h"
#include "actors/boss/Kulipotch.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/StageMap.h"
#include "world/World.h"

namespace {

using testsupport::GestureScript;

constexpr int BossMap = 6;
constexpr float ArenaLeft = 8 * 96;
constexpr float ArenaRight = 25 * 96;
constexpr int FrameLimit = 20000;
// The low platform in the arena's left half, widened by the ninja's radius.
constexpr float PlatformLeft = 10 * 96 - 46;
constexpr float PlatformRight = 13 * 96 + 46;
constexpr float PlatformTop = 22 * 96;

class BossFight {
public:
    explicit BossFight(World& world) : W(world) {}

    // Plays one gesture; false once the play scene has ended.
    bool Play(const GestureScript& script) {
        script.Play([&](int) {
            kit::ClsDrawScreen();
            Result = W.FrameUpdate(play::ReadFrameInput());
            ++Frames;
            Trace();
            // The last hit removes the boss in the same frame.
            const int hp = Boss() != nullptr ? Boss()->Hp : 0;
            if (PlayGlobals.BossState >= 2 && hp < LastBossHp) {
                (SwordOut ? SwordHits : StarHits) += LastBossHp - hp;
                LastBossHp = hp;
            }
            LowestHp = std::min(LowestHp, W.Player->Hp);
            return Result == World::ResultPlay && Frames < FrameLimit;
        });
        Mouse = script.Current();
        return Result == World::ResultPlay && Frames < FrameLimit;
    }

    // One decision of the pilot, played out.
    bool Decide() {
        const Kulipotch* b = Boss();
        const Ninja& n = *W.Player;
        if (b == nullptr || !PlayGlobals.PlayerControllable || !n.InputEnabled || n.Airborne) {
            return Play(From().Wait(1));
        }
        const float d = b->X - n.X;
        const int toward = d > 0 ? 1 : -1;
        const float distance = std::fabs(d);
        // Floor left behind the ninja, and beyond the boss.
        const float roomBehind = toward > 0 ? n.X - ArenaLeft - 46 : ArenaRight - 46 - n.X;
        const float roomBeyond = toward > 0 ? ArenaRight - b->X : b->X - ArenaLeft;
        const int t = b->PhaseTimer;
        const bool hopping = b->HopCount < Kulipotch::HopsPerCycle;

        if (!hopping && t >= 75 && t < 170) {
            // The ball: jump over it as it comes, drifting toward where it
            // came from, away from the wall it will hit.
            const bool coming = b->AltForm && (b->Vx > 0 ? toward < 0 : toward > 0);
            if (coming && distance < 390) {
                return Play(Jump(toward, 6));
            }
            return Play(From().Wait(1));
        }
        if (hopping && t >= 70) {
            // It has taken off toward where the ninja stood: be elsewhere.
            const bool coming = b->Vx != 0 && (b->Vx > 0 ? toward < 0 : toward > 0);
            if (coming && roomBehind > 60) {
                return Play(Run(-toward, 20, static_cast<int>(std::min(480.0F, roomBehind - 20) / 20)));
            }
            return Play(From().Wait(1));
        }
        if (hopping && t < 20 && !SwordDone && distance >= 240 && distance < 650 && roomBeyond > 560) {
            // One sword stroke: walk up, strike, and leap over the boss.
            SwordDone = true;
            return Strike(toward, distance);
        }
        const bool cornered = roomBehind < 560 && roomBeyond > 560;
        if (hopping && t < 30 && cornered) {
            // The low platform would stop a leap from the floor under it:
            // get onto it first, or out from under it.
            const float landing = b->X + static_cast<float>(toward) * 420;
            if (n.Y > PlatformTop && std::min(n.X, landing) < PlatformRight && std::max(n.X, landing) > PlatformLeft) {
                if (n.X < PlatformLeft - 44) {
                    return Play(Jump(1, 5));
                }
                if (n.X > PlatformRight + 44) {
                    return Play(Jump(-1, 5));
                }
                return Play(Run(-toward, 15, 8));
            }
            // Over the boss while it stands, landing well past it.
            if (distance > 470) {
                return Play(Run(toward, 15, static_cast<int>((distance - 420) / 15)));
            }
            if (distance >= 260) {
                return Play(Jump(toward, std::min(47.0F, (distance + 420) / 46)));
            }
        }
        const bool onFloor = n.Y > PlatformTop;
        if (!hopping && t < 70 && onFloor && distance < 450 && roomBehind < 300 && n.X < PlatformLeft) {
            // Pinned in the left corner before a roll: up onto the low
            // platform, which the ball passes under.
            if (n.X < PlatformLeft - 60) {
                return Play(Jump(1, 5));
            }
            return Play(Run(-1, 10, 3));
        }
        const bool high = b->Vy < -5 && b->Y + 96 < n.Y - 93 - 40;  // not held down by the platform
        if (!hopping && t >= 36 && t <= 46 && high && roomBehind < 450 && roomBeyond > 560) {
            // The boss is high up in its jump: run under it to the roomy side.
            return Play(Run(toward, 40, static_cast<int>((distance + 450) / 40)));
        }
        if (distance < 260 && roomBehind > 100) {
            return Play(Run(-toward, 15, static_cast<int>(std::min(300.0F, roomBehind - 50) / 15)));
        }
        const bool standing = hopping ? t < 62 : t < 26;
        const bool starIdle = std::any_of(std::begin(n.Stars), std::end(n.Stars),
                                          [](const Shuriken& s) { return s.Live == 0; });
        if (standing && starIdle && b->InvincibleTimer < 20) {
            return Play(Throw(toward));
        }
        return Play(From().Wait(2));
    }

    Kulipotch* Boss() const { return dynamic_cast<Kulipotch*>(W.Slots[0].get()); }

    World& W;
    testsupport::MouseFrame Mouse;
    int Result = World::ResultPlay;
    int Frames = 0;
    int LastBossHp = Kulipotch::StartHp;
    int StarHits = 0;
    int SwordHits = 0;
    int LowestHp = 10;
    bool SwordDone = false;
    bool SwordOut = false;

private:
    GestureScript From() const { return GestureScript(Mouse); }
    // A drag that moves the ninja `dir` (+1 right) at `speed` for `frames`,
    // held still for a frame at the end so it stops rather than slides.
    GestureScript Run(int dir, int speed, int frames) const {
        const int x = dir > 0 ? 1400 : 200;
        return From().Hover(x, 450).Press(x, 450).MoveBy(-dir * speed, 0, std::max(frames, 1)).Wait(1).Release();
    }
    // A strong downward stroke jumps; the drag carries the ninja across at
    // `speed` until it lands, then stops it.
    GestureScript Jump(int dir, float speed) const {
        const int x = dir > 0 ? 1400 : 200;
        const int s = static_cast<int>(speed);
        return From().Hover(x, 300).Press(x, 300).MoveBy(-dir * s, 25).MoveBy(-dir * s, 0, 52).Wait(1).Release();
    }
    // A press at the centre aims; a flick out of the circle throws.
    GestureScript Throw(int dir) const {
        return From().Hover(800, 450).Press(800, 450).MoveBy(dir * 130, 0).Release();
    }
    bool Strike(int toward, float distance) {
        const int frames = static_cast<int>((distance - 230) / 20);
        if (frames > 0 && !Play(Run(toward, 20, frames))) {
            return false;
        }
        // A short tap swings the sword the way the ninja faces.
        SwordOut = true;
        const bool on = Play(From().Hover(1400, 450).Tap(1400, 450).Wait(3));
        SwordOut = false;
        return on && Play(Jump(toward, 14));
    }
    void Trace() const {
        if (std::getenv("VASKOREL_TRACE") == nullptr) {
            return;
        }
        const Ninja& n = *W.Player;
        const Kulipotch* b = Boss();
        std::printf("%5d state %d ninja %7.1f %7.1f hp %2d inv %2d | ", Frames, PlayGlobals.BossState,
                    n.X, n.Y, n.Hp, n.InvincibleTimer);
        if (b != nullptr) {
            std::printf("boss %7.1f %7.1f hop %d t %3d hp %d ball %d", b->X, b->Y, b->HopCount,
                        b->PhaseTimer, b->Hp, b->AltForm);
        }
        std::printf("\n");
    }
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
    ASSERT_TRUE(fight.Play(GestureScript().Wait(1)));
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
        ASSERT_TRUE(fight.Play(GestureScript(fight.Mouse).Wait(1)));
    }
    ASSERT_EQ(PlayGlobals.BossState, 2);
    ASSERT_NE(fight.Boss(), nullptr);
    while (fight.Decide()) {
    }
    EXPECT_EQ(fight.Result, World::ResultGameClear) << "after " << fight.Frames << " frames";
    EXPECT_EQ(PlayGlobals.BossDefeated, 1);
    EXPECT_GE(fight.SwordHits, 1);
    EXPECT_GE(fight.StarHits, 1);
    EXPECT_EQ(fight.StarHits + fight.SwordHits, Kulipotch::StartHp);
    EXPECT_GT(fight.LowestHp, 0);
    std::printf("boss beaten in %d frames: %d star hits, %d sword hits, ninja down to %d hit points\n",
                fight.Frames, fight.StarHits, fight.SwordHits, fight.LowestHp);
}

}  // namespace
