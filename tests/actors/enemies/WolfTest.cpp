#include <gtest/gtest.h>

#include <vector>

#include "EnemyTest.h"
#include "actors/enemies/Wolf.h"
#include "play/Assets.h"

namespace {

constexpr float Floor = 500.0F;

class WolfTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        wolf.X = 1000.0F;
        wolf.Y = Floor;
        PlayGlobals.PlayerX = 700.0F;  // in front of a wolf facing left
        PlayGlobals.PlayerY = Floor;
    }
    Wolf wolf;
};

TEST_F(WolfTest, WatchesUntilItSeesThePlayer) {
    PlayGlobals.PlayerX = 1200.0F;  // behind it
    for (int frame = 0; frame < 100; ++frame) {
        StepOverFloor(wolf, Floor);
    }
    EXPECT_EQ(wolf.State, Wolf::Watching);
    EXPECT_EQ(wolf.X, 1000.0F);
    PlayGlobals.PlayerX = 401.0F;
    StepOverFloor(wolf, Floor);
    EXPECT_EQ(wolf.State, Wolf::Resting);
    EXPECT_EQ(wolf.Timer, 79);
}

// Sighting, 80 frames of rest, a short hop, another 50 frames after it, the
// long leap 50 frames after that. Each pause counts from the take-off. The
// leap's flight (83 frames) outlasts its 80 frames of rest: the wolf lands
// still moving, passes to the hop on its first grounded frame and hops on
// the next, 85 frames after the leap.
TEST_F(WolfTest, HopsHopsAndLeapsInACycle) {
    struct TakeOff {
        int Frame;
        int State;  // the state it springs into
        float Vx;
        float Vy;
    };
    std::vector<TakeOff> takeOffs;
    for (int frame = 0; frame < 460; ++frame) {
        PlayGlobals.PlayerX = wolf.X - 300.0F;  // always ahead
        const bool grounded = !wolf.Airborne;
        StepOverFloor(wolf, Floor);
        if (grounded && wolf.Airborne) {
            takeOffs.push_back({frame, wolf.State, wolf.Vx, wolf.Vy});
        }
        if (grounded && !wolf.Airborne && wolf.Timer > 0) {
            ASSERT_EQ(wolf.Vx, 0.0F) << "stands still while the timer runs, frame " << frame;
        }
    }
    const TakeOff expected[] = {
        {81, Wolf::SecondHop, -5.0F, -30.0F},  {131, Wolf::LongLeap, -5.0F, -30.0F},
        {181, Wolf::Resting, -10.0F, -50.0F},  {266, Wolf::SecondHop, -5.0F, -30.0F},
        {316, Wolf::LongLeap, -5.0F, -30.0F},  {366, Wolf::Resting, -10.0F, -50.0F},
        {451, Wolf::SecondHop, -5.0F, -30.0F},
    };
    ASSERT_EQ(takeOffs.size(), std::size(expected));
    for (size_t i = 0; i < takeOffs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(takeOffs[i].Frame, expected[i].Frame);
        EXPECT_EQ(takeOffs[i].State, expected[i].State);
        EXPECT_EQ(takeOffs[i].Vx, expected[i].Vx);
        EXPECT_EQ(takeOffs[i].Vy, expected[i].Vy);
    }
}

// A landing with time left stops the wolf dead; one whose time ran out in
// flight keeps its speed: resting, it moves on to the hop for the next frame;
// waiting to hop or leap, it springs on the landing frame itself.
TEST_F(WolfTest, LandsByItsTimer) {
    struct Case {
        int State;
        int Timer;
        int NextState;
        float Vx;
        bool Springs;
    };
    const Case cases[] = {
        {Wolf::Resting, 5, Wolf::Resting, 0.0F, false},     {Wolf::Resting, 0, Wolf::FirstHop, -10.0F, false},
        {Wolf::SecondHop, 7, Wolf::SecondHop, 0.0F, false}, {Wolf::SecondHop, 0, Wolf::LongLeap, -5.0F, true},
        {Wolf::LongLeap, 0, Wolf::Resting, -10.0F, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.State << " timer " << c.Timer);
        Wolf w;
        w.X = 1000.0F;
        w.Y = Floor;
        w.State = c.State;
        w.Timer = c.Timer;
        w.Vx = -10.0F;  // coming down from a leap
        w.Update();
        EXPECT_EQ(w.State, c.NextState);
        EXPECT_EQ(w.Vx, c.Vx);
        EXPECT_EQ(w.Vy < 0.0F, c.Springs);
    }
}

TEST_F(WolfTest, TurnsToThePlayerBeforeSpringing) {
    wolf.State = Wolf::FirstHop;
    PlayGlobals.PlayerX = 1200.0F;
    wolf.Update();
    EXPECT_EQ(wolf.Facing, 0);
    EXPECT_EQ(wolf.Vx, 5.0F);
    // Level with its middle the player is neither ahead nor behind: no turn.
    wolf.State = Wolf::FirstHop;
    wolf.Facing = 1;
    PlayGlobals.PlayerX = wolf.X - 48.0F;
    wolf.Update();
    EXPECT_EQ(wolf.Facing, 1);
}

TEST_F(WolfTest, DrawsStandingRisingOrFalling) {
    PlayGlobals.CameraX = 200.0F;
    PlayGlobals.CameraY = 100.0F;
    struct Case {
        bool Airborne;
        float Vy;
        int Image;
    };
    const Case cases[] = {{false, -3.0F, 0}, {true, -0.5F, 1}, {true, 0.0F, 2}, {true, 12.0F, 2}};
    for (const Case& c : cases) {
        wolf.Airborne = c.Airborne;
        wolf.Vy = c.Vy;
        const auto calls = Drawn(wolf);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].Image, assets::WolfFrames[c.Image]);
        EXPECT_EQ(calls[0].X1, 800 - 48);
        EXPECT_EQ(calls[0].Y1, 400 - 48);
        EXPECT_TRUE(calls[0].Mirror);
    }
}

}  // namespace
