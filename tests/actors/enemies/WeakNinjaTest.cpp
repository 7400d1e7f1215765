#include <gtest/gtest.h>

#include "EnemyTest.h"
#include "actors/enemies/WeakNinja.h"
#include "kit/Kit.h"
#include "play/Assets.h"

namespace {

constexpr float Floor = 500.0F;

class WeakNinjaTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ninja.X = 1000.0F;
        ninja.Y = Floor;
        PlayGlobals.PlayerX = 5000.0F;
        PlayGlobals.PlayerY = Floor;
    }
    WeakNinja ninja;
};

// It notices a player nearer than 300 sideways, only while on the ground,
// and spends that frame noticing.
TEST_F(WeakNinjaTest, NoticesThePlayerWithin300) {
    struct Case {
        float D;
        bool Airborne;
        int Alerted;
    };
    const Case cases[] = {
        {299.9F, false, 1},  {300.0F, false, 0}, {-299.9F, false, 1},
        {-300.0F, false, 0}, {0.0F, false, 1},   {0.0F, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.D);
        WeakNinja n;
        n.X = 1000.0F;
        n.Y = Floor;
        n.Airborne = c.Airborne;
        PlayGlobals.PlayerX = 1000.0F + c.D;
        n.Update();
        EXPECT_EQ(n.Alerted, c.Alerted);
        EXPECT_EQ(n.Vx, 0.0F);
        EXPECT_EQ(n.X, 1000.0F);
    }
}

// Alerted on the ground: leap away from a near player, run back to a far
// one, coast in between; and nothing at all while the player stands 48 or
// more pixels below its feet.
TEST_F(WeakNinjaTest, KeepsItsDistance) {
    struct Case {
        float D;
        float Below;  // PlayerY - Y
        float Vx;
        float Vy;
    };
    const float coast = 3.0F;
    const Case cases[] = {
        {100.0F, 0.0F, -10.0F, -30.0F},    {-100.0F, 0.0F, 10.0F, -30.0F}, {0.0F, 0.0F, coast, -30.0F},
        {299.0F, -400.0F, -10.0F, -30.0F}, {600.0F, 0.0F, 10.0F, 0.0F},    {-600.0F, 0.0F, -10.0F, 0.0F},
        {300.0F, 0.0F, coast, 0.0F},       {500.0F, 0.0F, coast, 0.0F},    {100.0F, 47.9F, -10.0F, -30.0F},
        {100.0F, 48.0F, coast, 0.0F},      {600.0F, 48.0F, coast, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.D << " below " << c.Below);
        WeakNinja n;
        n.X = 1000.0F;
        n.Y = Floor;
        n.Alerted = 1;
        n.Vx = coast;
        PlayGlobals.PlayerX = 1000.0F + c.D;
        PlayGlobals.PlayerY = Floor + c.Below;
        n.Update();
        EXPECT_EQ(n.Vx, c.Vx);
        EXPECT_EQ(n.Vy, c.Vy);
    }
}

// From a leap at -30 under gravity 1.5 the speed passes 0 exactly once: one
// chance to throw per leap, from where it then stands.
TEST_F(WeakNinjaTest, ThrowsOnceAtTheTopOfALeap) {
    ninja.Alerted = 1;
    ninja.ThrowCooldown = 0;
    PlayGlobals.PlayerX = 1100.0F;
    StepOverFloor(ninja, Floor);
    ASSERT_TRUE(ninja.Airborne);
    int throws = 0;
    int frames = 0;
    while (ninja.Airborne) {
        const float vy = ninja.Vy;
        const float x = ninja.X;
        const float y = ninja.Y;
        PlayGlobals.ThrowRequest = false;
        StepOverFloor(ninja, Floor);
        if (PlayGlobals.ThrowRequest) {
            ++throws;
            EXPECT_EQ(vy, 0.0F);
            EXPECT_EQ(PlayGlobals.ThrowX, x);
            EXPECT_EQ(PlayGlobals.ThrowY, y);
            EXPECT_EQ(ninja.ThrowCooldown, 49);
        }
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(throws, 1);
}

// A new enemy ninja cannot throw in its first 50 frames; later it throws at
// most once per leap, as the cooldown allows.
TEST_F(WeakNinjaTest, HoldsItsFirstThrowAndThrowsOncePerLeap) {
    PlayGlobals.PlayerX = 1100.0F;
    int firstThrow = -1;
    int leaps = 0;
    int throwsThisLeap = 0;
    int throws = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const bool grounded = !ninja.Airborne;
        PlayGlobals.ThrowRequest = false;
        StepOverFloor(ninja, Floor);
        if (grounded && ninja.Airborne) {
            ++leaps;
            throwsThisLeap = 0;
        }
        if (PlayGlobals.ThrowRequest) {
            ++throws;
            ASSERT_EQ(++throwsThisLeap, 1) << "frame " << frame;
            if (firstThrow < 0) {
                firstThrow = frame;
            }
        }
    }
    EXPECT_GE(firstThrow, 50);
    EXPECT_GE(leaps, 5);
    EXPECT_GE(throws, 2);
}

TEST_F(WeakNinjaTest, HidesAsAnOutlineUntilAlerted) {
    PlayGlobals.CameraX = 200.0F;
    PlayGlobals.CameraY = 100.0F;
    kit::ClsDrawScreen();
    ninja.Draw();
    EXPECT_TRUE(CallsOf("DrawRotaGraph").empty());
    const auto boxes = CallsOf("DrawBox");
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].X1, 800 - 48);
    EXPECT_EQ(boxes[0].Y1, 400 - 144);
    EXPECT_EQ(boxes[0].X2, 800 + 48);
    EXPECT_EQ(boxes[0].Y2, 400 + 48);
    EXPECT_EQ(boxes[0].Colour, kit::GetColor(238, 238, 255));
    EXPECT_FALSE(boxes[0].Fill);

    ninja.InvincibleTimer = 3;
    kit::ClsDrawScreen();
    ninja.Draw();
    EXPECT_TRUE(kit::headless::FrameCalls().empty()) << "the outline blinks too";
}

// Alerted: the throwing image while the cooldown is above 40, then the two
// running images by tens of the cooldown, on into negative values.
TEST_F(WeakNinjaTest, DrawsThrowingThenRunning) {
    PlayGlobals.CameraX = 200.0F;
    PlayGlobals.CameraY = 100.0F;
    ninja.Alerted = 1;
    ninja.Facing = 1;
    const int cases[][2] = {{50, 2}, {41, 2}, {40, 0}, {39, 1}, {10, 1}, {9, 0}, {0, 0}, {-10, 1}, {-19, 1}, {-20, 0}};
    for (const auto& [cooldown, image] : cases) {
        SCOPED_TRACE(cooldown);
        ninja.ThrowCooldown = cooldown;
        const auto calls = Drawn(ninja);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].Image, assets::WeakNinjaFrames[image]);
        EXPECT_EQ(calls[0].X1, 800);
        EXPECT_EQ(calls[0].Y1, 400 - 48);
        EXPECT_TRUE(calls[0].Mirror);
    }
}

}  // namespace
