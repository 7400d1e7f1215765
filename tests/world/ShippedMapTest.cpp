// A smoke run on the first map of the shipped stage, with the shipped sprites
// and background: the ninja comes to rest, runs when dragged, and the camera
// keeps it at the screen centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GestureScript.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "world/World.h"

namespace {

TEST(ShippedMapTest, FirstMapPlays) {
    kit::SetContentRoot("");
    if (!std::filesystem::exists(kit::ContentPath("stage/01/map/01/Terrain.csv"))) {
        GTEST_SKIP() << "no shipped maps under " << kit::ContentRoot();
    }
    assets::LoadSpriteSheets();
    PlayGlobals = PlayGlobalsState{};
    auto world = std::make_unique<World>();
    ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
    const auto frame = [&](int) {
        kit::ClsDrawScreen();
        EXPECT_EQ(world->FrameUpdate(play::ReadFrameInput()), World::ResultPlay);
        EXPECT_EQ(PlayGlobals.CameraX, world->Player->X - 800);
        EXPECT_EQ(PlayGlobals.CameraY, world->Player->Y - 450);
        return !::testing::Test::HasFailure();
    };
    testsupport::GestureScript().Wait(90).Play(frame);
    EXPECT_FALSE(world->Player->Airborne) << "the start cell should have a floor below";
    EXPECT_EQ(PlayGlobals.PlayerDead, 0);

    // The frame shows the background and the ninja.
    int backgrounds = 0;
    int sprites = 0;
    for (const kit::headless::DrawCall& call : kit::headless::LastFrameCalls()) {
        backgrounds += call.Op == "DrawGraph" && call.Image == assets::BackgroundImage ? 1 : 0;
        sprites += call.Op == "DrawRotaGraph" ? 1 : 0;
    }
    if (assets::BackgroundImage != -1) {
        EXPECT_EQ(backgrounds, 1);
    }
    if (assets::NinjaFrames[0] != -1) {
        EXPECT_GE(sprites, 2);  // the ninja and the cursor
    }

    // Dragging the scenery one way moves the ninja the other.
    const float startX = world->Player->X;
    testsupport::GestureScript().Hover(700, 300).Press(700, 300).MoveBy(6, 0, 20).Release().Wait(20).Play(frame);
    EXPECT_LT(world->Player->X, startX - 50);
    EXPECT_EQ(PlayGlobals.PlayerDead, 0);
}

}  // namespace
