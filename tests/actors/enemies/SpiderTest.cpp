/*
 * Checks an enemy that waits on the ground, leaps, and steers toward the player in flight. Update
 * acts on the Airborne flag it finds, which it leaves to the terrain step: StepOverFloor plays
 * that part where whole jumps are timed, while the other tests set the flag by hand and call
 * Update or Drawn directly. JumpTimer links the two phases, since flight holds it at 20 and the
 * ground counts it down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EnemyTest.h"
#include "actors/enemies/Spider.h"
#include "play/Assets.h"

namespace {

constexpr float Floor = 500.0F;

class SpiderTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        spider.X = 1000.0F;
        spider.Y = Floor;
        // With the player at the spider's own X there is no sideways pull, so jumps go straight up
        // unless a test moves the player.
        PlayGlobals.PlayerX = 1000.0F;
    }
    Spider spider;
};

// A fresh spider counts its timer to -1 in its first frame and jumps in the
// next; after every landing it sits 21 grounded frames and jumps on the 22nd.
TEST_F(SpiderTest, JumpsAfterTwentyOneGroundedFrames) {
    StepOverFloor(spider, Floor);
    EXPECT_EQ(spider.JumpTimer, -1);
    EXPECT_EQ(spider.Vy, 0.0F);
    StepOverFloor(spider, Floor);
    EXPECT_EQ(spider.Vy, -36.0F) << "no gravity before its first flight";
    EXPECT_EQ(spider.Y, Floor - 36.0F);

    int flight = 0;
    // The landing frame passes the timer check too, because Update runs while Airborne is still
    // true and the floor clears the flag afterwards.
    while (spider.Airborne) {
        StepOverFloor(spider, Floor);
        EXPECT_EQ(spider.JumpTimer, 20);
        ASSERT_LT(++flight, 200);
    }
    int grounded = 0;
    // The count includes the jump frame: 21 frames take the timer from 20 to -1, and the 22nd
    // finds it below 0 and springs.
    while (!spider.Airborne) {
        StepOverFloor(spider, Floor);
        ASSERT_LT(++grounded, 100);
    }
    EXPECT_EQ(grounded, 22) << "21 frames of waiting, the jump on the 22nd";
    EXPECT_EQ(spider.JumpTimer, -1);
    // The landing frame's fall limit left no pull behind.
    EXPECT_EQ(spider.Vy, -36.0F);
}

// The limits run before the pull is added, and the pull is renewed on every
// airborne frame: a long fall runs 21.5, 20, 21.5..., a chase 5.5, 5, 5.5...
TEST_F(SpiderTest, OvershootsItsLimitsEveryOtherFrame) {
    spider.Airborne = true;
    PlayGlobals.PlayerX = 5000.0F;
    std::vector<float> fall;
    std::vector<float> chase;
    // No floor step here, so the spider stays airborne throughout. 13 pulls of 1.5 give 19.5,
    // still under the limit of 20, so the next reaches 21; only then does the limit cut in, with
    // no pull that frame.
    for (int frame = 0; frame < 20; ++frame) {
        spider.Update();
        fall.push_back(spider.Vy);
        chase.push_back(spider.Vx);
    }
    EXPECT_EQ(fall[0], 1.5F);
    EXPECT_EQ(fall[12], 19.5F);
    EXPECT_EQ(fall[13], 21.0F);
    EXPECT_EQ(fall[14], 20.0F);
    EXPECT_EQ(fall[15], 21.5F);
    EXPECT_EQ(fall[16], 20.0F);
    EXPECT_EQ(fall[17], 21.5F);
    EXPECT_EQ(chase[0], 0.5F);
    EXPECT_EQ(chase[9], 5.0F);
    EXPECT_EQ(chase[10], 5.5F);
    EXPECT_EQ(chase[11], 5.0F);
    EXPECT_EQ(chase[12], 5.5F);
    EXPECT_EQ(spider.Facing, 0);
}

TEST_F(SpiderTest, SteersTowardThePlayerAndKeepsItsPullWhenLevel) {
    spider.Airborne = true;
    PlayGlobals.PlayerX = 900.0F;
    spider.Update();
    EXPECT_EQ(spider.AccelX, -0.5F);
    EXPECT_EQ(spider.Vx, -0.5F);
    EXPECT_EQ(spider.Facing, 0) << "facing follows the speed before this frame's pull";

    PlayGlobals.PlayerX = spider.X;
    spider.Update();
    EXPECT_EQ(spider.AccelX, -0.5F) << "straight above the player it keeps the last pull";
    EXPECT_EQ(spider.Vx, -1.0F);
    EXPECT_EQ(spider.Facing, 1);

    // Landing stops it dead.
    spider.Airborne = false;
    spider.Update();
    EXPECT_EQ(spider.Vx, 0.0F);
    EXPECT_EQ(spider.AccelX, 0.0F);
    EXPECT_EQ(spider.Facing, 1) << "standing still keeps the facing";
}

TEST_F(SpiderTest, LegsTwitchWhileItWaits) {
    struct Case {
        bool Airborne;
        int JumpTimer;
        int Image;
    };
    // On the ground the image is 1 when JumpTimer / 6 is odd: 17 / 6 is 2, image 0, and 11 / 6 is
    // 1, image 1. In the air it is 0 even at 20.
    const Case cases[] = {
        {false, 20, 1}, {false, 18, 1}, {false, 17, 0}, {false, 12, 0}, {false, 11, 1},
        {false, 6, 1},  {false, 5, 0},  {false, -1, 0}, {true, 20, 0},
    };
    PlayGlobals.CameraX = 500.0F;
    PlayGlobals.CameraY = 100.0F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.JumpTimer);
        spider.Airborne = c.Airborne;
        spider.JumpTimer = c.JumpTimer;
        const auto calls = Drawn(spider);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].Image, assets::SpiderFrames[c.Image]);
        EXPECT_EQ(calls[0].X1, 500);
        EXPECT_EQ(calls[0].Y1, 400);
    }
}

}  // namespace
