#include <gtest/gtest.h>

#include <vector>

#include "EnemyTest.h"
#include "actors/enemies/Boar.h"
#include "play/Assets.h"

namespace {

class BoarTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        boar.X = 1000.0F;
        boar.Y = 500.0F;
        // Far off and out of the band: nothing to see.
        PlayGlobals.PlayerX = 9000.0F;
        PlayGlobals.PlayerY = 0.0F;
    }
    // A boar at full charge to the right, the player far ahead.
    void ChargeRight() {
        boar.Charging = 1;
        boar.Timer = 0;
        boar.Facing = 0;
        boar.Vx = 30.0F;
        PlayGlobals.PlayerX = 1400.0F;
        PlayGlobals.PlayerY = 500.0F;
    }
    Boar boar;
};

// It sees a player in front of its body's middle (X - 48 facing right, the
// mirror image facing left), within one tile's band around Y (top edge in,
// bottom edge out) and nearer than 600 pixels.
TEST_F(BoarTest, SeesOnlyWhatLiesInItsSight) {
    struct Case {
        int Facing;
        float PlayerX;
        float PlayerY;
        bool Seen;
    };
    const Case cases[] = {
        {0, 953.0F, 500.0F, true},   {0, 952.0F, 500.0F, false},  {0, 1599.0F, 500.0F, true},
        {0, 1600.0F, 500.0F, false}, {0, 1200.0F, 452.0F, true},  {0, 1200.0F, 451.9F, false},
        {0, 1200.0F, 547.9F, true},  {0, 1200.0F, 548.0F, false}, {1, 951.0F, 500.0F, true},
        {1, 952.0F, 500.0F, false},  {1, 401.0F, 500.0F, true},   {1, 400.0F, 500.0F, false},
        {1, 1200.0F, 500.0F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.Facing << " player " << c.PlayerX << ", " << c.PlayerY);
        Boar b;
        b.X = 1000.0F;
        b.Y = 500.0F;
        b.Facing = c.Facing;
        PlayGlobals.PlayerX = c.PlayerX;
        PlayGlobals.PlayerY = c.PlayerY;
        b.Update();
        EXPECT_EQ(b.Charging, c.Seen ? 1 : 0);
        EXPECT_EQ(b.Timer, c.Seen ? 39 : 239);
    }
}

// A patrol leg: walking at 5 while the timer runs from 240 down to 91 (the
// timer restarts at 240 on the turning frame, so later legs walk one frame
// less), standing while it runs from 90 to 1, turning when it is 0.
TEST_F(BoarTest, PatrolsBackAndForth) {
    std::vector<float> speeds;
    std::vector<int> facings;
    for (int frame = 0; frame < 481; ++frame) {
        boar.Update();
        speeds.push_back(boar.Vx);
        facings.push_back(boar.Facing);
    }
    struct Leg {
        int First;
        int Walking;
        float Vx;
        int Facing;
    };
    const Leg legs[] = {{0, 150, -5.0F, 1}, {241, 149, 5.0F, 0}};
    for (const Leg& leg : legs) {
        const int turn = leg.First + leg.Walking + 90;
        for (int i = leg.First; i < turn; ++i) {
            ASSERT_EQ(speeds[i], i < leg.First + leg.Walking ? leg.Vx : 0.0F) << i;
            ASSERT_EQ(facings[i], leg.Facing) << i;
        }
        EXPECT_EQ(speeds[turn], 0.0F);
        EXPECT_EQ(facings[turn], 1 - leg.Facing) << "turns on the frame its timer is 0";
    }
    EXPECT_EQ(boar.X, 1000.0F - 750.0F + 745.0F);
    EXPECT_EQ(boar.Timer, 239);
}

// From the sighting: 20 frames of steps toward the player (the sighting
// frame's patrol walk, then 19), 20 frames of standing, then the charge
// builds by 1 a frame and settles alternating 31 and 30.
TEST_F(BoarTest, WindsUpThenCharges) {
    boar.Facing = 0;
    PlayGlobals.PlayerY = 500.0F;
    std::vector<float> speeds;
    for (int frame = 0; frame < 80; ++frame) {
        PlayGlobals.PlayerX = boar.X + 400.0F;  // always ahead
        boar.Update();
        speeds.push_back(boar.Vx);
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(speeds[i], 5.0F) << i;
    }
    for (int i = 20; i < 40; ++i) {
        EXPECT_EQ(speeds[i], 0.0F) << i;
    }
    for (int i = 40; i < 70; ++i) {
        EXPECT_EQ(speeds[i], static_cast<float>(i - 39)) << i;
    }
    for (int i = 70; i < 80; ++i) {
        EXPECT_EQ(speeds[i], i % 2 == 0 ? 31.0F : 30.0F) << i;
    }
    EXPECT_EQ(boar.Timer, 0) << "the image holds still during the charge";
}

// The player slips behind a full charge: the boar turns at once, but pushes
// the old way that frame (31), then brakes by 1 a frame through 0 and
// charges the other way up to -30/-31.
TEST_F(BoarTest, TurnsWhenThePlayerGetsBehind) {
    ChargeRight();
    PlayGlobals.PlayerX = 900.0F;
    boar.Update();
    EXPECT_EQ(boar.Facing, 1);
    EXPECT_EQ(boar.Vx, 31.0F);
    float last = boar.Vx;
    for (int frame = 0; frame < 61; ++frame) {
        PlayGlobals.PlayerX = boar.X - 500.0F;  // always ahead now
        boar.Update();
        ASSERT_EQ(boar.Vx, last - 1.0F) << frame;
        last = boar.Vx;
    }
    EXPECT_EQ(boar.Vx, -30.0F);
    boar.Update();
    EXPECT_EQ(boar.Vx, -31.0F);
    EXPECT_EQ(boar.Facing, 1);
}

// In the air the charge keeps its push; only the limit and gravity act.
TEST_F(BoarTest, ChargesOnThroughTheAir) {
    ChargeRight();
    boar.Vx = 10.0F;
    boar.AccelX = 1.0F;
    boar.Airborne = true;
    PlayGlobals.PlayerX = 0.0F;  // behind, but nothing turns it in the air
    boar.Update();
    EXPECT_EQ(boar.Vx, 11.0F);
    EXPECT_EQ(boar.Vy, 1.5F);
    EXPECT_EQ(boar.Facing, 0);
    boar.Vx = 35.0F;
    boar.Update();
    EXPECT_EQ(boar.Vx, 30.0F);
    EXPECT_EQ(boar.AccelX, 0.0F);
}

TEST_F(BoarTest, DrawsLeftOfItsReferencePoint) {
    PlayGlobals.CameraX = 200.0F;
    PlayGlobals.CameraY = 100.0F;
    const int cases[][3] = {{240, 0, 1}, {239, 1, 1}, {235, 1, 0}, {234, 0, 0}, {0, 0, 1}};
    for (const auto& [timer, image, facing] : cases) {
        SCOPED_TRACE(timer);
        boar.Timer = timer;
        boar.Facing = facing;
        const auto calls = Drawn(boar);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].Image, assets::BoarFrames[image]);
        EXPECT_EQ(calls[0].X1, 800 - 48);
        EXPECT_EQ(calls[0].Y1, 400);
        EXPECT_EQ(calls[0].Mirror, facing == 1);
    }
}

}  // namespace
