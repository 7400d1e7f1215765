// The novice's limits, each checked for what its trait promises: a change in
// the world reaches its mouse exactly a reaction time later, it sees no
// farther than the screen, and its aim, drags and strokes scatter with the
// stated spread.
#include "Glimpse.h"
#include "Hand.h"
#include "Novice.h"
#include "actors/enemies/Spider.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int FullBlock = 2;

// A novice whose hand is perfect and never pauses: only its reaction time
// and its view are left.
pilot::NoviceTraits SteadyHand(int reaction) {
    pilot::NoviceTraits traits;
    traits.ReactionFrames = reaction;
    traits.AimError = 0.0F;
    traits.DragError = 0.0F;
    traits.StrokeError = 0.0F;
    traits.HesitateChance = 0.0F;
    return traits;
}

// The novice as it is, but never pausing: every decision acts at once.
pilot::NoviceTraits Unhesitating() {
    pilot::NoviceTraits traits;
    traits.HesitateChance = 0.0F;
    return traits;
}

// Map 1 with no enemies but what a test puts there, the ninja at rest on
// the floor at the start.
std::unique_ptr<World> EmptyFirstMap() {
    PlayGlobals = PlayGlobalsState{};
    ResetPlayGlobals();
    PlayGlobals.FadeInActive = false;
    kit::headless::SetMouse(800, 450, 0);
    auto world = std::make_unique<World>();
    for (std::int32_t& mover : world->Map->MoverGrid) {
        if (mover != cells::Start) {
            mover = 0;
        }
    }
    for (int frame = 0; frame < 120; ++frame) {
        kit::ClsDrawScreen();
        world->FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
    }
    return world;
}

void PlaceSpider(World& world, float dx, float dy) {
    auto spider = std::make_unique<Spider>();
    spider->X = world.Player->X + dx;
    spider->Y = world.Player->Y + dy;
    spider->UpdateHitbox();
    world.Slots[static_cast<size_t>(world.FreeSlot())] = std::move(spider);
}

// The novice's mice over a played stretch of map 1; with spiderAt >= 0 a
// spider appears 600 pixels ahead (in view, not yet in reach) just before
// that frame's mouse is chosen.
std::vector<pilot::Mouse> Play(int reaction, int frames, int spiderAt) {
    std::unique_ptr<World> world = EmptyFirstMap();
    pilot::Novice novice(SteadyHand(reaction), 7, true);
    std::vector<pilot::Mouse> mice;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == spiderAt) {
            PlaceSpider(*world, 600.0F, -20.0F);
        }
        const pilot::Mouse m = novice.Steer(*world);
        mice.push_back(m);
        kit::headless::SetMouse(m.X, m.Y, m.Buttons);
        kit::ClsDrawScreen();
        world->FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
    }
    return mice;
}

class ReactionTimeTest : public ::testing::TestWithParam<int> {};

TEST_P(ReactionTimeTest, ASpiderReachesTheMouseThatManyFramesLater) {
    const int reaction = GetParam();
    // Early, while the ninja walks the flat ground before the first hill.
    constexpr int SpiderAt = 5;
    const std::vector<pilot::Mouse> calm = Play(reaction, SpiderAt + reaction + 10, -1);
    const std::vector<pilot::Mouse> startled = Play(reaction, SpiderAt + reaction + 10, SpiderAt);
    int first = -1;
    for (size_t i = 0; i < calm.size() && first < 0; ++i) {
        if (calm[i].X != startled[i].X || calm[i].Y != startled[i].Y || calm[i].Buttons != startled[i].Buttons) {
            first = static_cast<int>(i);
        }
    }
    EXPECT_EQ(first, SpiderAt + reaction) << "the spider came before frame " << SpiderAt;
}

// 15 is the novice's own: a quarter of a second at 60 frames a second.
INSTANTIATE_TEST_SUITE_P(Frames, ReactionTimeTest, ::testing::Values(pilot::NoviceTraits{}.ReactionFrames, 5, 25),
                         [](const ::testing::TestParamInfo<int>& c) { return std::to_string(c.param); });

TEST(NoviceViewTest, SeesOnlyWhatTheScreenShows) {
    struct Case {
        float Dx, Dy;
        bool Seen;
    };
    // The camera keeps the ninja at (800, 450) of a 1600 x 900 screen.
    const Case cases[] = {
        {300.0F, 0.0F, true},  {790.0F, 0.0F, true},   {-790.0F, 0.0F, true},  {0.0F, -440.0F, true},
        {820.0F, 0.0F, false}, {-820.0F, 0.0F, false}, {0.0F, -470.0F, false}, {700.0F, 470.0F, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<World> world = EmptyFirstMap();
        PlaceSpider(*world, c.Dx, c.Dy);
        pilot::Glimpse glimpse;
        const pilot::NoviceTraits traits;
        glimpse.Take(*world, traits.ViewHalfWidth, traits.ViewHalfHeight);
        EXPECT_EQ(glimpse.Actors.size(), c.Seen ? 1U : 0U) << "a spider at (" << c.Dx << ", " << c.Dy << ")";
    }
}

struct Spread {
    double Mean = 0.0;
    double Deviation = 0.0;
};

Spread SpreadOf(const std::vector<double>& values) {
    Spread s;
    for (const double v : values) {
        s.Mean += v;
    }
    s.Mean /= static_cast<double>(values.size());
    for (const double v : values) {
        s.Deviation += (v - s.Mean) * (v - s.Mean);
    }
    s.Deviation = std::sqrt(s.Deviation / static_cast<double>(values.size() - 1));
    return s;
}

TEST(NoviceHandTest, NormalDrawsHaveTheAskedDeviation) {
    pilot::Hand hand(3);
    std::vector<double> draws;
    for (int i = 0; i < 40000; ++i) {
        draws.push_back(hand.Normal(0.25F));
    }
    const Spread s = SpreadOf(draws);
    EXPECT_NEAR(s.Mean, 0.0, 0.01);
    EXPECT_NEAR(s.Deviation, 0.25, 0.25 * 0.03);
}

// The stars' directions, over many novices each throwing at a spider dead
// ahead: centred on it, scattered by AimError.
TEST(NoviceHandTest, StarsScatterByTheAimError) {
    const pilot::NoviceTraits traits;
    std::unique_ptr<World> world = EmptyFirstMap();
    PlaceSpider(*world, 400.0F, 0.0F);
    std::vector<double> angles;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        pilot::Novice novice(Unhesitating(), seed, true);
        pilot::Mouse last = novice.Steer(*world);
        for (int frame = 0; frame < 6; ++frame) {
            const pilot::Mouse m = novice.Steer(*world);
            // The flick: pressed at the centre, then out of the circle.
            if (last.Buttons != 0 && last.X == Ninja::CentreX && last.Y == Ninja::CentreY && m.X != last.X) {
                angles.push_back(std::atan2(m.Y - Ninja::CentreY, m.X - Ninja::CentreX));
                break;
            }
            last = m;
        }
    }
    ASSERT_EQ(angles.size(), 3000U) << "every novice throws at a spider in plain view";
    const Spread s = SpreadOf(angles);
    EXPECT_NEAR(s.Mean, 0.0, 0.01);
    EXPECT_NEAR(s.Deviation, traits.AimError, traits.AimError * 0.05);
}

// Each drag's speed and length, over many drags on an empty floor: centred
// on the expert's (16 pixels a frame for 680 pixels), scattered by DragError.
TEST(NoviceHandTest, DragsScatterByTheDragError) {
    const pilot::NoviceTraits traits;
    std::unique_ptr<World> world = EmptyFirstMap();
    pilot::Novice novice(traits, 11, true);
    std::vector<double> speeds;
    std::vector<double> lengths;
    pilot::Mouse last = novice.Steer(*world);
    int start = -1;
    for (int frame = 0; frame < 60000; ++frame) {
        const pilot::Mouse m = novice.Steer(*world);
        const bool dragging = last.Buttons != 0 && m.Buttons != 0;
        if (dragging && start < 0 && m.X < last.X) {
            start = last.X;
            speeds.push_back((last.X - m.X) / 16.0);
        }
        if (!dragging && start >= 0) {
            lengths.push_back((start - last.X) / 680.0);
            start = -1;
        }
        last = m;
    }
    ASSERT_GT(speeds.size(), 500U);
    for (const auto& [name, values] : {std::pair{"speed", &speeds}, std::pair{"length", &lengths}}) {
        const Spread s = SpreadOf(*values);
        // A drag lets go on the frame it passes its end: up to one frame's
        // travel (2 % of its length) more than meant.
        EXPECT_NEAR(s.Mean, 1.0, 0.04) << name;
        EXPECT_NEAR(s.Deviation, traits.DragError, traits.DragError * 0.1) << name;
    }
}

// The size of the strokes it makes for a one-tile step (14 pixels meant)
// and for a low passage (45 up), each a fresh draw: scattered by StrokeError.
TEST(NoviceHandTest, StrokesScatterByTheStrokeError) {
    struct Case {
        const char* Name;
        int Row;       // the row, from the ninja's, made solid 100 pixels ahead
        double Meant;  // pixels down (negative: up)
    };
    const Case cases[] = {{"step", 0, 14.0}, {"low passage", -1, -45.0}};
    const pilot::NoviceTraits traits;
    for (const Case& c : cases) {
        std::vector<double> sizes;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            std::unique_ptr<World> world = EmptyFirstMap();
            StageMap& map = *world->Map;
            const int column = TileIndex(world->Player->X + 100.0F);
            const int row = TileIndex(world->Player->Y);
            ASSERT_TRUE(SetGridValue(map, map.TerrainGrid, column, row + c.Row, FullBlock));
            ASSERT_TRUE(SetGridValue(map, map.TerrainGrid, column, row + c.Row - 1, 0));
            pilot::Novice novice(Unhesitating(), seed, true);
            pilot::Mouse last = novice.Steer(*world);
            // The world stands still, so every frame of the drag strokes anew;
            // a few seconds of getting nowhere would make it jump harder.
            for (int frame = 0; frame < 150; ++frame) {
                const pilot::Mouse m = novice.Steer(*world);
                if (last.Buttons != 0 && m.Buttons != 0 && m.X < last.X && m.Y != last.Y) {
                    sizes.push_back((m.Y - last.Y) / c.Meant);
                }
                last = m;
            }
        }
        ASSERT_GT(sizes.size(), 2000U) << c.Name;
        const Spread s = SpreadOf(sizes);
        EXPECT_NEAR(s.Mean, 1.0, 0.03) << c.Name;
        // Whole pixels: a 14-pixel stroke rounds to a pixel, a little more spread.
        EXPECT_NEAR(s.Deviation, traits.StrokeError, traits.StrokeError * 0.1) << c.Name;
    }
}

}  // namespace
