/*
 * Checks an enemy whose flight follows from its age alone. Update works out both speeds from the
 * current Age, moves the bird and its hitbox by them, then adds one to Age. The tests can
 * therefore start a fresh crow at any point of its loop by setting Age, or run it from 0 and track
 * how far it strays. Drawing reads Age too, for the wing image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyTest.h"
#include "actors/enemies/Crow.h"
#include "play/Assets.h"

namespace {

class CrowTest : public enemytest::EnemyTest {};

// Around ages 30 and 90 the single-precision angle lies just past a quarter
// turn, so the sideways speed is a tiny number whose sign still turns the bird.
TEST_F(CrowTest, VelocityComesFromAge) {
    struct Case {
        int Age;
        float Vx;
        float Vy;
        int Facing;
    };
    // The values fit 12 * cos(a) sideways and 10 * sin(3a) vertically, with a = 3 degrees per
    // frame of age: age 10 gives cos 30 and sin 90, hence 10.39 and 10.
    const Case cases[] = {
        {0, 12.0F, 0.0F, 0},
        {10, 10.3923044F, 10.0F, 0},
        {30, -5.24536631e-07F, -10.0F, 1},
        {90, 1.43098561e-07F, 10.0F, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Age);
        Crow crow;
        // Starting with the opposite facing proves that Update sets it.
        crow.Facing = 1 - c.Facing;
        crow.Age = c.Age;
        crow.X = 1000.0F;
        crow.Y = 500.0F;
        crow.Update();
        EXPECT_FLOAT_EQ(crow.Vx, c.Vx);
        EXPECT_FLOAT_EQ(crow.Vy, c.Vy);
        EXPECT_EQ(crow.Facing, c.Facing);
        EXPECT_EQ(crow.X, 1000.0F + c.Vx);
        EXPECT_EQ(crow.Y, 500.0F + c.Vy);
        EXPECT_EQ(crow.Hit.AX, crow.X);
        EXPECT_EQ(crow.Hit.BY, crow.Y + 1.0F);
        EXPECT_EQ(crow.Age, c.Age + 1);
    }
}

// Left alone it sways between about 223 pixels left and 235 right of its
// start, and bobs between its start and 127 pixels below, whatever Airborne.
TEST_F(CrowTest, LoopsAroundItsStart) {
    Crow crow;
    crow.X = 1000.0F;
    crow.Y = 500.0F;
    crow.Airborne = true;
    float left = crow.X, right = crow.X, top = crow.Y, bottom = crow.Y;
    // 240 frames hold two sways of 120 and six bobs of 40, so both axes end where they began.
    for (int frame = 0; frame < 240; ++frame) {
        crow.Update();
        left = std::min(left, crow.X);
        right = std::max(right, crow.X);
        top = std::min(top, crow.Y);
        bottom = std::max(bottom, crow.Y);
        if (frame == 29) {
            EXPECT_NEAR(crow.X, 1235.13F, 0.01F) << "30 frames to the right";
        }
        if (frame == 89) {
            EXPECT_NEAR(crow.X, 776.87F, 0.01F) << "then 60 to the left";
        }
    }
    EXPECT_NEAR(left, 776.87F, 0.01F);
    EXPECT_NEAR(right, 1235.13F, 0.01F);
    EXPECT_NEAR(top, 500.0F, 0.01F);
    EXPECT_NEAR(bottom, 627.06F, 0.01F);
    EXPECT_NEAR(crow.X, 1000.0F, 0.01F) << "back home after two sways";
}

TEST_F(CrowTest, WingsCycleEveryThirtyTwoFrames) {
    // The image is age / 8 % 4: for 75, 75 / 8 is 9 and 9 % 4 is 1.
    const int cases[][2] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {16, 2}, {24, 3}, {31, 3}, {32, 0}, {75, 1}};
    for (const auto& [age, image] : cases) {
        SCOPED_TRACE(age);
        Crow crow;
        crow.Age = age;
        const auto calls = Drawn(crow);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].Image, assets::CrowFrames[image]);
    }
}

TEST_F(CrowTest, DrawsCentredMirroredAndBlinking) {
    PlayGlobals.CameraX = 100.0F;
    PlayGlobals.CameraY = 50.0F;
    Crow crow;
    // The fractions show that drawing drops them: 200.9 becomes 200 and 99.5 becomes 99.
    crow.X = 300.9F;
    crow.Y = 149.5F;
    crow.Facing = 1;
    auto calls = Drawn(crow);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].X1, 200);
    EXPECT_EQ(calls[0].Y1, 99);
    EXPECT_TRUE(calls[0].Mirror);

    crow.InvincibleTimer = 59;
    EXPECT_TRUE(Drawn(crow).empty());
    crow.Update();
    EXPECT_EQ(crow.InvincibleTimer, 58);
    EXPECT_EQ(Drawn(crow).size(), 1U);
}

}  // namespace
