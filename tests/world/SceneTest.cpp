#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "GestureScript.h"
#include "StandInArt.h"
#include "play/FrameInput.h"
#include "stage/CellCodes.h"
#include "world/World.h"

namespace {

using testsupport::GestureScript;

// A floor along row 6; from column 9 a ledge one tile higher (top at 480);
// on the ledge a one-tile tunnel under a ceiling in columns 13 to 16; a wall
// in column 24 above the ledge.
const std::vector<std::string> TunnelMap = {
    "..............................", "..............................", "........................#.....",
    ".............####.......#.....", "........................#.....", ".S.......#####################",
    "##############################", "##############################",
};

// A block at the left ending in a 45-degree slope down to the floor; further
// right a 1-in-2 ramp up to a raised floor.
const std::vector<std::string> SlopeMap = {
    "..............................", "..............................", "..............................",
    "..............................", ".S............................", "####\\........rR###############",
    "##############################", "##############################",
};

// A floor to walk along, with the exit to map index 1 in column 8.
const std::vector<std::string> ExitMap = {
    "............",
    ".S..........",
    "############",
};
const testsupport::CellValue ExitToMap1 = {8, 1, cells::FirstExit + 1};
// Map index 1: the player starts in column 4.
const std::vector<std::string> SecondMap = {
    "............",
    "....S.......",
    "############",
};

class SceneTest : public testsupport::ArtTest {
protected:
    static void SetUpTestSuite() {
        ArtTest::SetUpTestSuite();
        for (const char* name : {"BG1.png", "BG2.png"}) {
            testsupport::WriteBmp(Stage->Root() / "Graphics" / name, 64, 64, 10, 20, 30);
        }
    }
    void Start(const std::vector<std::string>& map, const std::vector<testsupport::CellValue>& events = {}) {
        Stage->WriteMap(0, map, events);
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
    }
    // Plays the script; `check` runs after every frame.
    void Play(
        const GestureScript& script, const std::function<void(const Ninja&)>& check = [](const Ninja&) {}) {
        mouse = script.Current();
        script.Play([&](int) {
            kit::ClsDrawScreen();
            world->FrameUpdate(play::ReadFrameInput());
            check(*world->Player);
            if (std::getenv("VASKOREL_TRACE") != nullptr) {
                const Ninja& n = *world->Player;
                std::printf("%4d x %7.2f y %7.2f vx %6.2f vy %6.2f air %d prone %d h %3d mouse %d,%d\n",
                            kit::headless::FrameCount(), n.X, n.Y, n.Vx, n.Vy, n.Airborne, n.AltForm, n.BodyHeight,
                            n.MouseX, n.MouseY);
            }
            return true;
        });
    }
    const Ninja& Player() const { return *world->Player; }
    // A script going on from where the last one left the mouse.
    GestureScript Next() const { return GestureScript(mouse); }

    std::unique_ptr<World> world;
    testsupport::MouseFrame mouse;
};

TEST_F(SceneTest, RunJumpCrawlThrowAndSwing) {
    Start(TunnelMap);
    Play(GestureScript().Wait(20));
    EXPECT_FALSE(Player().Airborne);
    EXPECT_NEAR(Player().Y, 576 - 93, 1.0F);  // standing on the floor

    // Drag right along the floor; a short downward stroke jumps onto the ledge.
    Play(GestureScript()
             .Hover(1500, 300)
             .Press(1500, 300)
             .MoveBy(-15, 0, 40)
             .MoveBy(-15, 8)
             .MoveBy(-15, 0, 10)
             .Release()
             .Wait(40));
    EXPECT_FALSE(Player().Airborne);
    EXPECT_GT(Player().X, 9 * 96);
    EXPECT_LT(Player().X + 47, 13 * 96);      // short of the tunnel
    EXPECT_NEAR(Player().Y, 480 - 93, 1.0F);  // on the ledge

    // Standing, the ninja cannot enter the tunnel: its ceiling stops it.
    Play(GestureScript().Hover(1500, 600).Press(1500, 600).MoveBy(-20, 0, 30).Release().Wait(20));
    EXPECT_LT(Player().X + 46, 13 * 96);
    EXPECT_FALSE(Player().AltForm);

    // An upward stroke lays it down; it crawls into the tunnel, where a
    // downward stroke cannot stand it up, and out again, where one does.
    float lowest = 0;
    Play(GestureScript().Hover(1500, 600).Press(1500, 600).MoveBy(0, -45).MoveBy(-12, 0, 30),
         [&](const Ninja& n) { lowest = std::max(lowest, n.Y); });
    EXPECT_TRUE(Player().AltForm);
    EXPECT_EQ(Player().BodyHeight, -1);
    EXPECT_GT(Player().X, 13 * 96);
    EXPECT_LT(Player().X, 17 * 96);
    EXPECT_NEAR(Player().Y, 480 - 46.5F, 1.5F);
    Play(Next().MoveBy(0, 40).MoveBy(-12, 0, 40));
    EXPECT_TRUE(Player().AltForm);
    EXPECT_GT(Player().X - 47 - 46, 17 * 96);  // clear of the tunnel
    Play(Next().MoveBy(0, 40).Release().Wait(30));
    EXPECT_FALSE(Player().AltForm);
    EXPECT_EQ(Player().BodyHeight, 94);
    EXPECT_FALSE(Player().Airborne);
    EXPECT_NEAR(Player().Y, 480 - 93, 1.0F);

    // A flick out of the aiming circle throws a star to the right; the wall
    // in column 24 stops it.
    const Shuriken& star = Player().Stars[0];
    bool stopped = false;
    Play(GestureScript().Hover(850, 450).Press(850, 450).MoveTo(950, 450).Release().Wait(30), [&](const Ninja&) {
        if (!stopped && star.Live == 0 && star.X > 18 * 96) {
            stopped = true;
            EXPECT_GE(star.X, 24 * 96);
            EXPECT_LT(star.X, 24 * 96 + 30);
        }
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(star.Vx, 30);

    // A quick tap swings the sword.
    bool swung = false;
    Play(GestureScript().Hover(1400, 200).Tap(1400, 200).Wait(20),
         [&](const Ninja& n) { swung = swung || (n.Blade.Live == 1 && n.SwordPoseTimer == 14); });
    EXPECT_TRUE(swung);
    EXPECT_EQ(Player().Blade.Live, 0);
}

TEST_F(SceneTest, SlidesOffASteepSlopeAndWalksUpAGentleOne) {
    Start(SlopeMap);
    Play(GestureScript().Wait(20));
    ASSERT_NEAR(Player().Y, 480 - 93, 1.0F);

    // A short drag puts the ninja on the 45-degree slope; left alone it slides
    // down to the floor, airborne all the way.
    bool airborneOnSlope = true;
    int slopeFrames = 0;
    Play(GestureScript().Hover(1200, 300).Press(1200, 300).MoveBy(-10, 0, 12).Release());
    Play(Next().Wait(60), [&](const Ninja& n) {
        // Once clear of the block's corner (whose flat top still counts as
        // floor) and before reaching the floor below.
        if (n.X > 4 * 96 + 48 && n.X < 5 * 96 && n.Y < 576 - 94) {
            airborneOnSlope = airborneOnSlope && n.Airborne;
            ++slopeFrames;
        }
    });
    EXPECT_TRUE(airborneOnSlope);
    EXPECT_GT(slopeFrames, 3);
    EXPECT_GT(Player().X, 4 * 96 + 48);
    EXPECT_FALSE(Player().Airborne);
    EXPECT_NEAR(Player().Y, 576 - 93, 1.0F);

    // Dragged right, it walks up the 1-in-2 ramp standing on it and reaches
    // the raised floor.
    int groundedOnRamp = 0;
    Play(GestureScript().Hover(1500, 300).Press(1500, 300).MoveBy(-12, 0, 90).Release().Wait(30), [&](const Ninja& n) {
        if (n.X > 13 * 96 && n.X < 15 * 96 && !n.Airborne) {
            ++groundedOnRamp;
        }
    });
    EXPECT_GT(groundedOnRamp, 5);
    EXPECT_GT(Player().X, 15 * 96);
    EXPECT_FALSE(Player().Airborne);
    EXPECT_NEAR(Player().Y, 480 - 93, 1.0F);
}

// The veil of the fade-in in the frame being built: its opacity, or -1.
int VeilAlpha() {
    for (const kit::headless::DrawCall& call : kit::headless::FrameCalls()) {
        if (call.Op == "DrawBox" && call.BlendMode == kit::BlendAlpha && call.Colour == 0 && call.X2 == 1600 &&
            call.Y2 == 900) {
            return call.BlendParameter;
        }
    }
    return -1;
}

// The ninja walks into an exit cell: the next map loads under a black veil
// that lifts over 32 frames, and the ninja stands still on the new start
// cell for the first of them, however the mouse drags.
TEST_F(SceneTest, WalksThroughAnExitIntoTheNextMap) {
    Stage->WriteMap(1, SecondMap);
    Start(ExitMap, {ExitToMap1});
    std::vector<int> veils;
    Play(GestureScript().Wait(40), [&](const Ninja&) { veils.push_back(VeilAlpha()); });
    ASSERT_EQ(veils.size(), 40U);
    EXPECT_EQ(veils[0], 255);  // the run's own fade-in
    EXPECT_EQ(veils[31], 7);
    EXPECT_EQ(veils[32], -1);

    int changedAt = -1;
    int frame = 0;
    std::vector<float> xs;
    veils.clear();
    Play(GestureScript().Hover(1500, 300).Press(1500, 300).MoveBy(-10, 0, 120), [&](const Ninja& n) {
        if (changedAt < 0 && world->Map->MapIndex == 1) {
            changedAt = frame;
        }
        if (changedAt >= 0) {
            veils.push_back(VeilAlpha());
            xs.push_back(n.X);
        }
        ++frame;
    });
    ASSERT_GE(changedAt, 0) << "the ninja never reached the exit";
    ASSERT_GE(veils.size(), 40U);
    EXPECT_EQ(world->LastMapIndex, 1);
    for (int n = 0; n < 32; ++n) {
        EXPECT_EQ(veils[static_cast<size_t>(n)], 255 - 8 * n) << n;
    }
    EXPECT_EQ(veils[32], -1);
    // Frozen from the change until the veil's 16th step has been drawn.
    for (size_t n = 0; n <= 15; ++n) {
        EXPECT_EQ(xs[n], 4 * 96 + 48) << n;
    }
    EXPECT_GT(xs.back(), 4 * 96 + 48 + 20);  // then the drag moves it on
}

// However the view moves, through the fade-ins of the run and of a map
// change, a play frame draws the background once, the control circle once,
// and at most one more pass over the whole screen (the veil): on the
// software renderer each further full-screen pass costs a whole frame's floor.
TEST_F(SceneTest, EveryFrameDrawsTheBackgroundAndCircleOnceAndAtMostOneVeil) {
    Stage->WriteMap(1, SecondMap);
    Start(ExitMap, {ExitToMap1});
    int frames = 0;
    std::vector<float> cameras;
    const auto check = [&](const Ninja&) {
        int backgrounds = 0, circles = 0, fullScreen = 0;
        for (const kit::headless::DrawCall& call : kit::headless::FrameCalls()) {
            const bool image = call.Op == "DrawGraph" || call.Op == "DrawExtendGraph";
            backgrounds += image && !call.Fill ? 1 : 0;  // sprites are drawn with their key
            circles += call.Op == "DrawCircle" ? 1 : 0;
            // The opaque white box under the background is never drawn: the kit
            // drops it under the background that covers it.
            const bool veil = call.Op == "DrawBox" && call.Fill && call.BlendMode != kit::BlendNone && call.X1 <= 0 &&
                              call.Y1 <= 0 && call.X2 >= kit::ScreenWidth && call.Y2 >= kit::ScreenHeight;
            fullScreen += veil ? 1 : 0;
        }
        EXPECT_EQ(backgrounds, 1) << "frame " << frames;
        EXPECT_EQ(circles, 1) << "frame " << frames;
        EXPECT_LE(fullScreen, 1) << "frame " << frames;
        cameras.push_back(PlayGlobals.CameraX);
        ++frames;
    };
    Play(GestureScript().Wait(10), check);
    Play(GestureScript().Hover(1500, 300).Press(1500, 300).MoveBy(-10, 0, 120), check);
    EXPECT_EQ(world->LastMapIndex, 1) << "the ninja never reached the exit";
    const auto [least, most] = std::minmax_element(cameras.begin(), cameras.end());
    EXPECT_GT(*most - *least, 96.0F) << "the view hardly moved";
}

}  // namespace
