/*
 * Tests the thrown star and the sword on their own, without a ninja. A star is started with Launch
 * and then flies by itself, one Update per frame, until its Live count reaches 0. The sword has no
 * path of its own: each Update places it beside the player position in PlayGlobals, so the tests
 * set those globals first. Drawing subtracts the camera, also held in PlayGlobals, and is checked
 * through the recorded draw calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ArtTest.h"
#include "actors/player/Shuriken.h"
#include "actors/player/Sword.h"
#include "play/Assets.h"

namespace {

class WeaponsTest : public testsupport::ArtTest {
protected:
    void SetUp() override {
        ArtTest::SetUp();
        // These are the values a newly built ninja gives its stars and blade; they are set here
        // because no ninja is involved.
        star.Speed = 30;
        star.Hit.Radius = 40;
        star.Image = assets::ShurikenImage;
        blade.Hit.Radius = 80;
        blade.Image = assets::SwordImage;
        blade.Duration = 15;
        blade.Reach = 80;
    }
    Shuriken star;
    Sword blade;
};

TEST_F(WeaponsTest, LaunchNormalisesTheDirection) {
    struct Case {
        float Dx;
        float Dy;
        float Vx;
        float Vy;
    };
    // The direction is scaled to the speed of 30: (3, 4) has length 5, so it becomes 3 / 5 * 30 =
    // 18 and 4 / 5 * 30 = 24. Its length does not matter, as -0.5 also gives the full -30.
    const Case cases[] = {
        {3, 4, 18, 24},
        {-6, 0, -30, 0},
        {0, -0.5F, 0, -30},
        // No direction to speak of: the star still flies, to the right, with
        // nothing undefined in its position.
        {0, 0, 30, 0},
        {NAN, 1, 30, 0},
        {INFINITY, 0, 30, 0},
    };
    for (const Case& c : cases) {
        star.Launch(100, 200, c.Dx, c.Dy);
        EXPECT_EQ(star.Live, 100);
        EXPECT_EQ(star.X, 100);
        EXPECT_EQ(star.Y, 200);
        EXPECT_FLOAT_EQ(star.Vx, c.Vx) << c.Dx << "," << c.Dy;
        EXPECT_FLOAT_EQ(star.Vy, c.Vy) << c.Dx << "," << c.Dy;
    }
}

TEST_F(WeaponsTest, StarFliesAHundredUpdatesWithACapsuleOverItsPath) {
    star.Launch(100, 200, 3, 4);
    star.Update();
    EXPECT_EQ(star.Live, 99);
    // End A is the new position and end B the one before the step, so the capsule covers the whole
    // movement and a target between the two is not skipped.
    EXPECT_EQ(star.Hit.AX, 118);
    EXPECT_EQ(star.Hit.AY, 224);
    EXPECT_EQ(star.Hit.BX, 100);  // back to the launch point
    EXPECT_EQ(star.Hit.BY, 200);
    EXPECT_EQ(star.Hit.Radius, 40);
    for (int i = 1; i < 100; ++i) {
        star.Update();
    }
    EXPECT_EQ(star.Live, 0);
    EXPECT_FLOAT_EQ(star.X, 100 + 100 * 18);
    star.Update();  // idle: stays put
    EXPECT_FLOAT_EQ(star.X, 100 + 100 * 18);
}

TEST_F(WeaponsTest, StarSpinsHalfARadianPerFrame) {
    PlayGlobals.CameraX = 50;
    PlayGlobals.CameraY = 100;
    star.Draw();
    EXPECT_TRUE(CallsOf("DrawRotaGraph").empty());  // idle stars are not drawn
    star.Launch(100, 200, 1, 0);
    star.Update();
    star.Draw();
    const auto calls = CallsOf("DrawRotaGraph");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].X1, 80);
    EXPECT_EQ(calls[0].Y1, 100);
    // The angle comes from Live, 99 after one update, so it changes by half a radian as Live
    // counts down.
    EXPECT_DOUBLE_EQ(calls[0].Angle, 99 * -0.5);
    EXPECT_EQ(calls[0].Image, assets::ShurikenImage);
    EXPECT_FALSE(calls[0].Mirror);
}

// A near-circle of radius 80, 80 pixels in front of the player and 0 to 10
// pixels below its centre, following the player.
TEST_F(WeaponsTest, SwordCapsuleFollowsThePlayer) {
    for (const int facing : {0, 1}) {
        const float ox = facing == 1 ? -80.0F : 80.0F;
        blade.Facing = facing;
        // Facing, Timer and Live are set by hand, as the ninja does when it starts a swing.
        blade.Timer = blade.Duration;
        blade.Live = 1;
        PlayGlobals.PlayerX = 1000;
        PlayGlobals.PlayerY = 500;
        blade.Update();
        EXPECT_EQ(blade.Timer, 14);
        EXPECT_EQ(blade.Hit.AX, 1000 + ox);
        EXPECT_EQ(blade.Hit.AY, 510);
        EXPECT_EQ(blade.Hit.BX, 1000 + ox);
        EXPECT_EQ(blade.Hit.BY, 500);
        EXPECT_EQ(blade.Hit.Radius, 80);
        // Only the global moves here, yet the capsule must follow, because its position is worked
        // out anew in every update.
        PlayGlobals.PlayerX = 1100;
        blade.Update();
        EXPECT_EQ(blade.Hit.AX, 1100 + ox);
    }
}

// Live and tested while Timer runs 14 down to 0, drawn only from 9 down.
TEST_F(WeaponsTest, SwingLastsFifteenFramesAndShowsInTheLastTen) {
    PlayGlobals.PlayerX = 1000;
    PlayGlobals.PlayerY = 500;
    PlayGlobals.CameraX = 200;
    PlayGlobals.CameraY = 50;
    blade.Facing = 1;
    blade.Timer = blade.Duration;
    blade.Live = 1;
    int liveFrames = 0;
    int drawnFrames = 0;
    // Twenty frames run past the end of the swing: the 15th update brings Timer to 0 with the
    // blade still live, and the 16th brings it to -1 and ends it.
    for (int frame = 0; frame < 20; ++frame) {
        blade.Update();
        kit::ClsDrawScreen();
        blade.Draw();
        liveFrames += blade.Live;
        const auto calls = CallsOf("DrawRotaGraph");
        if (!calls.empty()) {
            ++drawnFrames;
            EXPECT_LT(blade.Timer, 10);
            EXPECT_EQ(calls[0].X1, 1000 - 80 - 200);
            EXPECT_EQ(calls[0].Y1, 500 - 50);
            EXPECT_TRUE(calls[0].Mirror);
            EXPECT_EQ(calls[0].Image, assets::SwordImage);
        }
    }
    EXPECT_EQ(liveFrames, 15);
    EXPECT_EQ(drawnFrames, 10);
    // The remaining updates leave Timer at -1, so an idle blade does not go on counting.
    EXPECT_EQ(blade.Timer, -1);
}

}  // namespace
