/*
 * Checks the two full-screen fades one step at a time, reading the drawing calls logged for each
 * step. The fade-in is run from its first step to its last, so its counter carries over between
 * calls. The death fade is instead sampled by setting its counter by hand before each call.
 */
#include <gtest/gtest.h>

#include "ArtTest.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "world/Fades.h"

namespace {

class FadesTest : public testsupport::ArtTest {};

// 32 frames of a black veil, 8 steps lighter each; the player may move from
// the frame after the 15th, and the fade ends by putting its counter back.
TEST_F(FadesTest, FadeInRunsThirtyTwoFrames) {
    for (int n = 0; n < FadeInFrames; ++n) {
        ASSERT_TRUE(PlayGlobals.FadeInActive) << n;
        ASSERT_EQ(PlayGlobals.FadeInCounter, n);
        // Starts a new frame so that the single box counted below belongs to this step alone.
        kit::ClsDrawScreen();
        RunFadeInFrame();
        const auto boxes = CallsOf("DrawBox");
        ASSERT_EQ(boxes.size(), 1U) << n;
        EXPECT_EQ(boxes[0].BlendMode, kit::BlendAlpha) << n;
        // Opacity falls from 255 at step 0 to 135 at step 15, where control returns, and 7 at step
        // 31.
        EXPECT_EQ(boxes[0].BlendParameter, 255 - 8 * n) << n;
        EXPECT_EQ(boxes[0].Colour, 0U);
        EXPECT_EQ(boxes[0].X2, 1600);
        EXPECT_EQ(boxes[0].Y2, 900);
        EXPECT_EQ(PlayGlobals.PlayerControllable, n >= 15) << n;
    }
    EXPECT_FALSE(PlayGlobals.FadeInActive);
    EXPECT_EQ(PlayGlobals.FadeInCounter, 0);
    // Later drawing is opaque again.
    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1, 1, 0, true);
    EXPECT_EQ(CallsOf("DrawBox")[0].BlendMode, kit::BlendNone);
}

TEST_F(FadesTest, DeathFadeGreys) {
    struct Case {
        int Counter;
        bool Drawn;
        int Grey;
    };
    // The counter grows by 5 a call, so 250 and 255 are neighbouring steps: the last without a
    // picture and the first with one. The grey darkens from 254 through 204 to 0 at 1000, and 1005
    // shows that it stays at 0 rather than going negative.
    const Case cases[] = {{0, false, 0},    {250, false, 0}, {255, true, 254},
                          {400, true, 204}, {1000, true, 0}, {1005, true, 0}};
    for (const Case& c : cases) {
        PlayGlobals.DeathFadeCounter = c.Counter;
        // Set to true first, so that finding it false proves the call took control away, even on
        // steps that draw nothing.
        PlayGlobals.PlayerControllable = true;
        kit::ClsDrawScreen();
        RunDeathFade();
        EXPECT_FALSE(PlayGlobals.PlayerControllable) << c.Counter;
        EXPECT_EQ(PlayGlobals.DeathFadeCounter, c.Counter + 5);
        const auto boxes = CallsOf("DrawBox");
        const auto images = CallsOf("DrawRotaGraph");
        if (!c.Drawn) {
            EXPECT_TRUE(boxes.empty()) << c.Counter;
            EXPECT_TRUE(images.empty()) << c.Counter;
            // Nothing was drawn, so there is no first box or image to look at.
            continue;
        }
        ASSERT_EQ(boxes.size(), 1U) << c.Counter;
        EXPECT_EQ(boxes[0].Colour, kit::GetColor(c.Grey, c.Grey, c.Grey)) << c.Counter;
        EXPECT_EQ(boxes[0].BlendMode, kit::BlendNone);
        EXPECT_EQ(boxes[0].X2, 1600);
        ASSERT_EQ(images.size(), 1U);
        EXPECT_EQ(images[0].Image, assets::NinjaFrames[19]);  // the fallen ninja
        EXPECT_EQ(images[0].X1, 800);
        EXPECT_EQ(images[0].Y1, 450);
    }
}

}  // namespace
