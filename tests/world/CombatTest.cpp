/*
 * Checks how the player and enemies hurt each other: contact damage, thrown stars and the sword. A
 * table of cases sets up one player, its weapons and a list of targets, passes each target in turn
 * to ResolveCombat, and compares hit points, timers, knockback, sounds and spent weapons. The
 * player and its weapons carry over from one target to the next within a case, so the order of the
 * targets matters. A second test calls ApplyContactDamage directly to pin down its return value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ArtTest.h"
#include "StandInActor.h"
#include "actors/player/Ninja.h"
#include "kit/Headless.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "world/Combat.h"

namespace {

using testsupport::StandInActor;

constexpr int PlayerHurt = 9001;  // stand-in sound handles, counted in the kit's log
constexpr int EnemyHurt = 9002;

// The player stands at (0, 0). Targets at x 0 or 10 touch it; at 500 and
// beyond they are out of its reach but the weapons placed there hit them.
struct Target {
    float X = 0;
    int Hp = 1;
    // A nonzero value makes the target invincible from the start.
    int Timer = 0;
};

// The defaults describe an unhurt player at 10 hit points with no weapons out and nothing changed
// afterwards, so a case names just what differs. TargetHp and TargetTimer need one entry per
// target, because the checks index them by target; StarsLive may be shorter, as its own length
// sets how many stars are checked.
struct Case {
    const char* Name;
    int PlayerHp = 10;
    int PlayerTimer = 0;
    int Facing = 0;
    std::vector<Target> Targets = {};
    std::vector<float> Stars = {};  // x of stars 0, 1, ... in flight
    float Blade = NAN;              // x of a swinging sword, NAN = none
    // Expected afterwards.
    int Hp = 10;
    int Timer = 0;
    float Vx = 0;
    float Vy = 0;
    int Dead = 0;
    int PlayerSounds = 0;
    int EnemySounds = 0;
    std::vector<int> TargetHp = {};
    std::vector<int> TargetTimer = {};
    std::vector<bool> StarsLive = {};
    bool BladeLive = false;
};

class CombatTest : public testsupport::ArtTest {
protected:
    // Runs before the test and again before each table case. Clearing the log here keeps the
    // sounds of one case out of the next one's counts.
    void SetUp() override {
        ArtTest::SetUp();
        assets::PlayerHurtSound = PlayerHurt;
        assets::EnemyHurtSound = EnemyHurt;
        kit::headless::ClearSoundCalls();
    }
    void TearDown() override {
        assets::PlayerHurtSound = -1;
        assets::EnemyHurtSound = -1;
    }
    // Counts the logged plays of one handle. Other operations and other play types are left out,
    // so a hurt sound started in another mode would show up as missing.
    static int Plays(int sound) {
        int n = 0;
        for (const kit::headless::SoundCall& call : kit::headless::SoundCalls()) {
            n += call.Op == "Play" && call.Sound == sound && call.PlayType == kit::PlayBack ? 1 : 0;
        }
        return n;
    }
};

TEST_F(CombatTest, ContactThenStarsThenSword) {
    // Worked example for the timers: a star takes a 2-hit-point enemy to 1 and starts its timer at
    // 60, and a second star takes it to 0 with the 60 left standing. An enemy with 1 hit point
    // dies at the first star, so its timer stays 0; the sword then still sounds and is spent,
    // while the hit points stay at 0 instead of going to -1.
    const Case cases[] = {
        {.Name = "two enemies in one frame cost one hit point",
         .Targets = {{0}, {10}},
         .Hp = 9,
         .Timer = 60,
         .Vx = -40,
         .Vy = -20,
         .PlayerSounds = 1,
         .TargetHp = {1, 1},
         .TargetTimer = {0, 0}},
        {.Name = "knocked back to the right when facing left",
         .Facing = 1,
         .Targets = {{10}},
         .Hp = 9,
         .Timer = 60,
         .Vx = 40,
         .Vy = -20,
         .PlayerSounds = 1,
         .TargetHp = {1},
         .TargetTimer = {0}},
        {.Name = "lethal contact, then later overlaps of the same frame",
         .PlayerHp = 1,
         .Targets = {{0}, {10}, {0}},
         .Hp = 0,
         .Timer = 0,
         .Dead = 1,
         .PlayerSounds = 1,
         .TargetHp = {1, 1, 1},
         .TargetTimer = {0, 0, 0}},
        {.Name = "a player already at 0 hit points makes no sound",
         .PlayerHp = 0,
         .Targets = {{0}},
         .Hp = 0,
         .Dead = 1,
         .TargetHp = {1},
         .TargetTimer = {0}},
        {.Name = "an invincible player takes no contact",
         .PlayerTimer = 5,
         .Targets = {{0}},
         .Hp = 10,
         .Timer = 5,
         .TargetHp = {1},
         .TargetTimer = {0}},
        {.Name = "two stars on a 2-hit-point enemy; the third is not tested",
         .Targets = {{500, 2}},
         .Stars = {500, 500, 500},
         .EnemySounds = 2,
         .TargetHp = {0},
         .TargetTimer = {60},
         .StarsLive = {false, false, true}},
        {.Name = "two stars on a 3-hit-point enemy: the second counts despite the first's timer",
         .Targets = {{500, 3}},
         .Stars = {500, 500},
         .EnemySounds = 2,
         .TargetHp = {1},
         .TargetTimer = {60},
         .StarsLive = {false, false}},
        {.Name = "a star kill still spends the sword",
         .Targets = {{500, 1}},
         .Stars = {500},
         .Blade = 500,
         .EnemySounds = 2,
         .TargetHp = {0},
         .TargetTimer = {0},
         .StarsLive = {false},
         .BladeLive = false},
        {.Name = "a star misses, the sword hits a survivor",
         .Targets = {{500, 2}},
         .Stars = {800},
         .Blade = 500,
         .EnemySounds = 1,
         .TargetHp = {1},
         .TargetTimer = {60},
         .StarsLive = {true},
         .BladeLive = false},
        {.Name = "an invincible enemy is passed through yet still hurts",
         .Targets = {{0, 1, 30}},
         .Stars = {0, 0},
         .Blade = 0,
         .Hp = 9,
         .Timer = 60,
         .Vx = -40,
         .Vy = -20,
         .PlayerSounds = 1,
         .TargetHp = {1},
         .TargetTimer = {30},
         .StarsLive = {true, true},
         .BladeLive = true},
        {.Name = "weapons spent on the first enemy leave none for the second",
         .Targets = {{500, 1}, {500, 1}},
         .Stars = {500},
         .Blade = 500,
         .EnemySounds = 2,
         .TargetHp = {0, 1},
         .TargetTimer = {0, 0},
         .StarsLive = {false}},
    };
    for (const Case& c : cases) {
        // The fixture's set-up ran once for the whole test, but the cases share globals and the
        // sound log. The lethal cases leave PlayerDead at 1, and the cases after them expect 0.
        SetUp();
        Ninja player;
        player.X = 0;
        player.Y = 0;
        player.Hp = c.PlayerHp;
        player.InvincibleTimer = c.PlayerTimer;
        player.Facing = c.Facing;
        // The player was moved after construction, so its hitbox is brought to the new position
        // before any overlap is tested.
        player.UpdateHitbox();
        for (size_t i = 0; i < c.Stars.size(); ++i) {
            Shuriken& star = player.Stars[i];
            // The value just has to be nonzero: the checks below ask whether a star is still live,
            // not how much is left.
            star.Live = 50;
            star.Hit = Capsule{c.Stars[i], 0, 40, c.Stars[i], 1};
        }
        // NAN is unequal even to itself, so a plain comparison could not detect the case without a
        // sword.
        if (!std::isnan(c.Blade)) {
            player.Blade.Live = 1;
            player.Blade.Hit = Capsule{c.Blade, 10, 80, c.Blade, 0};
        }
        std::vector<std::unique_ptr<StandInActor>> targets;
        for (const Target& t : c.Targets) {
            targets.push_back(std::make_unique<StandInActor>(t.X, 0.0F, t.Hp));
            targets.back()->InvincibleTimer = t.Timer;
        }

        // One pass stands for one frame. With targets at 0 and 10, the first takes the player from
        // 10 to 9 and sets the timer to 60, which makes the second touch harmless. No timer is
        // counted down here, so the full 60 is expected.
        for (const auto& target : targets) {
            ResolveCombat(player, *target);
        }

        EXPECT_EQ(player.Hp, c.Hp) << c.Name;
        EXPECT_EQ(player.InvincibleTimer, c.Timer) << c.Name;
        EXPECT_EQ(player.Vx, c.Vx) << c.Name;
        EXPECT_EQ(player.Vy, c.Vy) << c.Name;
        EXPECT_EQ(PlayGlobals.PlayerDead, c.Dead) << c.Name;
        EXPECT_EQ(Plays(PlayerHurt), c.PlayerSounds) << c.Name;
        EXPECT_EQ(Plays(EnemyHurt), c.EnemySounds) << c.Name;
        for (size_t i = 0; i < targets.size(); ++i) {
            // Reads TargetHp at the target's index; a case with too few entries would read past
            // the end of the vector.
            EXPECT_EQ(targets[i]->Hp, c.TargetHp[i]) << c.Name << ", target " << i;
            EXPECT_EQ(targets[i]->InvincibleTimer, c.TargetTimer[i]) << c.Name << ", target " << i;
        }
        for (size_t i = 0; i < c.StarsLive.size(); ++i) {
            EXPECT_EQ(player.Stars[i].Live != 0, c.StarsLive[i]) << c.Name << ", star " << i;
        }
        EXPECT_EQ(player.Blade.Live != 0, c.BladeLive) << c.Name;
    }
}

// Contact damage alone reports a lethal touch and changes nothing but the
// player; a miss changes nothing at all.
TEST_F(CombatTest, ContactDamageReportsTheLastHitPoint) {
    Ninja player;
    player.X = 0;
    player.Y = 0;
    player.Hp = 2;
    player.UpdateHitbox();
    StandInActor near(10, 0, 1);
    StandInActor far(500, 0, 1);
    EXPECT_EQ(ApplyContactDamage(far, player), 0);
    EXPECT_EQ(player.Hp, 2);
    EXPECT_EQ(ApplyContactDamage(near, player), 0);
    EXPECT_EQ(player.Hp, 1);
    EXPECT_EQ(ApplyContactDamage(near, player), 1);  // the timer is not ApplyContactDamage's business
    EXPECT_EQ(player.Hp, 0);
    // At 0 hit points a touch still reports lethal, but the count stays at 0 and no sound is
    // played, which is why four calls on two actors give two sounds below.
    EXPECT_EQ(ApplyContactDamage(near, player), 1);
    EXPECT_EQ(player.Hp, 0);
    EXPECT_EQ(Plays(PlayerHurt), 2);
    // The lethal result is just returned; marking the player dead is seen after ResolveCombat, in
    // the table above.
    EXPECT_EQ(PlayGlobals.PlayerDead, 0);
    EXPECT_EQ(near.Hp, 1);
}

}  // namespace
