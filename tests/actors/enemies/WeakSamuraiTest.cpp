#include <gtest/gtest.h>

#include "EnemyTest.h"
#include "actors/enemies/WeakSamurai.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/Assets.h"

namespace {

class WeakSamuraiTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        samurai.X = 1000.0F;
        samurai.Y = 500.0F;
        PlayGlobals.PlayerY = 500.0F;
    }
    WeakSamurai samurai;
};

// It walks toward a player nearer than 600 and stops within 188, where it
// slashes; exactly 188 is neither, and 600 is out of sight (it wanders).
TEST_F(WeakSamuraiTest, ChasesAndSlashesByDistance) {
    struct Case {
        float D;
        float Vx;
        bool Slash;
    };
    const Case cases[] = {
        {188.0F, 0.0F, false},   {-188.0F, 0.0F, false}, {187.9F, 0.0F, true},    {-187.9F, 0.0F, true},
        {0.0F, 0.0F, true},      {188.1F, 2.0F, false},  {-188.1F, -2.0F, false}, {599.0F, 2.0F, false},
        {-599.0F, -2.0F, false}, {600.0F, 0.0F, false},  {-600.0F, 0.0F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.D);
        WeakSamurai s;
        s.X = 1000.0F;
        s.Y = 500.0F;
        PlayGlobals.PlayerX = 1000.0F + c.D;
        PlayGlobals.SlashRequest = false;
        s.Update();
        EXPECT_EQ(s.Vx, c.Vx);
        EXPECT_EQ(PlayGlobals.SlashRequest, c.Slash);
        EXPECT_EQ(s.SlashCooldown, c.Slash ? 29 : 0);
        EXPECT_EQ(s.WanderTimer, c.D == 600.0F || c.D == -600.0F ? -1 : 0);
    }
}

// The first wander frame keeps still (its timer 0 is not below 0); the next
// draws a direction and a step of 60 to 180 frames from the kit's dice.
TEST_F(WeakSamuraiTest, WandersOutOfSight) {
    PlayGlobals.PlayerX = 5000.0F;
    kit::headless::SeedRandom(77);
    const int dir = kit::GetRand(2) - 1;
    const int steps = kit::GetRand(120) + 60;
    kit::headless::SeedRandom(77);

    samurai.Update();
    EXPECT_EQ(samurai.Vx, 0.0F);
    EXPECT_EQ(samurai.WanderDir, 0);
    EXPECT_EQ(samurai.WanderTimer, -1);

    samurai.Update();
    EXPECT_EQ(samurai.WanderDir, dir);
    EXPECT_EQ(samurai.WanderTimer, steps - 1);
    EXPECT_EQ(samurai.Vx, 2.0F * static_cast<float>(dir));
    // The step runs until its timer is below 0: one frame more than drawn.
    for (int frame = 0; frame < steps; ++frame) {
        samurai.Update();
    }
    EXPECT_EQ(samurai.WanderTimer, -1);
    EXPECT_EQ(samurai.X, 1000.0F + 2.0F * static_cast<float>(dir * (steps + 1)));
}

// The slash lands 96 pixels in front, 48 above the feet, with the facing the
// samurai had before this frame's move; in the air it still slashes.
TEST_F(WeakSamuraiTest, SlashesInFrontOfItself) {
    struct Case {
        int Facing;
        bool Airborne;
        float Vx;
        float SlashX;
        int SlashFacing;
        int FacingAfter;
    };
    const Case cases[] = {
        {1, false, 0.0F, 904.0F, 1, 1},
        {0, false, 0.0F, 1096.0F, 0, 0},
        {0, true, -3.0F, 1096.0F, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.Facing << " airborne " << c.Airborne);
        WeakSamurai s;
        s.X = 1000.0F;
        s.Y = 500.0F;
        s.Facing = c.Facing;
        s.Airborne = c.Airborne;
        s.Vx = c.Vx;
        PlayGlobals.PlayerX = 900.0F;
        PlayGlobals.PlayerY = 100.0F;  // height does not matter
        PlayGlobals.SlashRequest = false;
        s.Update();
        ASSERT_TRUE(PlayGlobals.SlashRequest);
        EXPECT_EQ(PlayGlobals.SlashX, c.SlashX);
        EXPECT_EQ(PlayGlobals.SlashY, 452.0F);
        EXPECT_EQ(PlayGlobals.SlashFacing, c.SlashFacing);
        EXPECT_EQ(s.Facing, c.FacingAfter);
    }
}

TEST_F(WeakSamuraiTest, SlashesEveryThirtyFrames) {
    PlayGlobals.PlayerX = 1100.0F;
    int requests = 0;
    for (int frame = 0; frame < 90; ++frame) {
        samurai.Update();
        if (PlayGlobals.SlashRequest) {
            ++requests;
            EXPECT_EQ(frame % 30, 0) << frame;
            PlayGlobals.SlashRequest = false;  // served
        }
    }
    EXPECT_EQ(requests, 3);
}

TEST_F(WeakSamuraiTest, FallsUnderGravityKeepingItsPace) {
    samurai.Airborne = true;
    samurai.Vx = 2.0F;
    PlayGlobals.PlayerX = 5000.0F;
    samurai.Update();
    EXPECT_EQ(samurai.Vx, 2.0F);
    EXPECT_EQ(samurai.Vy, 1.5F);
    samurai.Vy = 20.0F;
    samurai.Update();
    EXPECT_EQ(samurai.Vy, 20.0F);
}

// The walking image changes every 16 pixels of position.
TEST_F(WeakSamuraiTest, DrawsItsStrideAboveItsFeet) {
    PlayGlobals.CameraX = 200.0F;
    PlayGlobals.CameraY = 100.0F;
    struct Case {
        float X;
        int Image;
    };
    const Case cases[] = {{1000.0F, 1}, {1007.9F, 1}, {1008.0F, 0}, {1023.9F, 0},
                          {1024.0F, 1}, {-20.0F, 0},  {-10.0F, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        samurai.X = c.X;
        samurai.Facing = 1;
        const auto calls = Drawn(samurai);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].Image, assets::WeakSamuraiFrames[c.Image]);
        EXPECT_EQ(calls[0].Y1, 400 - 48);
        EXPECT_TRUE(calls[0].Mirror);
    }
}

}  // namespace
