// The novice's limits, each checked for what its trait promises: a change in
// the world reaches its mouse exactly a reaction time later, it sees no
// farther than the screen, its aim, drags and strokes scatter with the
// stated spread, its hand takes the time Fitts's law gives to come back for
// a new stroke, it stops to look at what is new, and it practises at a sign
// with its first tries failing as often as stated.
#include "Gestures.h"
#include "Glimpse.h"
#include "Hand.h"
#include "Novice.h"
#include "Signboards.h"
#include "actors/enemies/Spider.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int FullBlock = 2;

// A novice whose hand is perfect and never pauses or fails: its reaction
// time, its view, its pace and its looks at what is new are left.
pilot::NoviceTraits SteadyHand(int reaction) {
    pilot::NoviceTraits traits;
    traits.ReactionFrames = reaction;
    traits.AimError = 0.0F;
    traits.DragError = 0.0F;
    traits.StrokeError = 0.0F;
    traits.HesitateChance = 0.0F;
    traits.FirstTryFailure = 0.0F;
    return traits;
}

// The novice as it is, but never pausing, stopping to look or failing a
// gesture: every decision acts at once and as meant.
pilot::NoviceTraits Unhesitating() {
    pilot::NoviceTraits traits;
    traits.HesitateChance = 0.0F;
    traits.NewKindFrames = 0;
    traits.SignFrames = 0;
    traits.FirstTryFailure = 0.0F;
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
    // Early, while the ninja walks the flat ground before the first hill,
    // in its first stroke: the hand has come back and pressed, and is not
    // in the middle of a movement it must finish.
    constexpr int SpiderAt = 20;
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
        // Time to let go and carry the cursor to the circle first.
        for (int frame = 0; frame < 60; ++frame) {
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
// on the traits' (a person's, slower and shorter than the expert's),
// scattered by DragError.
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
            speeds.push_back((last.X - m.X) / static_cast<double>(traits.DragSpeed));
        }
        if (!dragging && start >= 0) {
            lengths.push_back((start - last.X) / static_cast<double>(traits.StrokeLength));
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

// One frame of the world under the novice's mouse.
pilot::Mouse Step(World& world, pilot::Novice& novice) {
    const pilot::Mouse m = novice.Steer(world);
    kit::headless::SetMouse(m.X, m.Y, m.Buttons);
    kit::ClsDrawScreen();
    world.FrameUpdate(play::ReadFrameInput());
    kit::ScreenFlip();
    return m;
}

// Between two strokes the button is up for as long as letting go, carrying
// the cursor back over the stroke's length into the right part of the
// screen (400 pixels wide) by Fitts's law, and pressing again take.
TEST(NoviceHandTest, ComingBackForANewStrokeTakesFittssTime) {
    struct Case {
        int Button;
        int Point;
        float PerBit;
    };
    const Case cases[] = {{6, 6, 6.0F}, {3, 0, 0.0F}, {10, 12, 9.0F}};
    for (const Case& c : cases) {
        pilot::NoviceTraits traits = SteadyHand(15);
        traits.ButtonFrames = c.Button;
        traits.PointFrames = c.Point;
        traits.PointFramesPerBit = c.PerBit;
        std::unique_ptr<World> world = EmptyFirstMap();
        pilot::Novice novice(traits, 5, true);
        // The first stroke, on the flat ground before the first hill, and
        // the return after it.
        bool stroked = false;
        int up = 0;
        for (int frame = 0; frame < 400; ++frame) {
            const pilot::Mouse m = Step(*world, novice);
            if (m.Buttons != 0 && up > 0 && stroked) {
                break;
            }
            stroked = stroked || (m.Buttons != 0 && m.X < pilot::Gestures::Right - 100);
            up = stroked && m.Buttons == 0 ? up + 1 : up;
        }
        const double bits = std::log2(static_cast<double>(traits.StrokeLength) / 400.0 + 1.0);
        const int pointing = std::max(1, c.Point + static_cast<int>(std::lround(c.PerBit * bits)));
        EXPECT_NEAR(up, 2 * c.Button + pointing, 1) << c.Button << " " << c.Point << " " << c.PerBit;
    }
}

// It stops to look at what it has not seen before, for as long as its
// traits say, and not at a kind it has met, even after a continue.
TEST(NoviceLookTest, StopsToLookAtWhatIsNew) {
    struct Case {
        const char* Name;
        bool MetBefore;  // a spider came in an attempt before a continue
        bool Sign;       // a sign instead of a spider
        int Held;        // the longest stop with the button held still
    };
    const pilot::NoviceTraits traits = Unhesitating();
    pilot::NoviceTraits looking = traits;
    looking.NewKindFrames = pilot::NoviceTraits{}.NewKindFrames;
    looking.SignFrames = pilot::NoviceTraits{}.SignFrames;
    looking.PracticeTries = 0;
    const Case cases[] = {{"a kind never met", false, false, looking.NewKindFrames},
                          {"a kind met before", true, false, 0},
                          {"a sign", false, true, looking.SignFrames}};
    for (const Case& c : cases) {
        std::unique_ptr<World> world = EmptyFirstMap();
        pilot::Signboards signs;
        if (c.Sign) {
            // Out of sight at first: it comes into view on the first stroke.
            signs.Put(0, pilot::Signboard{pilot::Lesson::Swing, world->Player->X + 1000.0F, world->Player->Y - 96.0F});
        }
        pilot::Novice novice(looking, 9, true, signs);
        int attempts = 1;
        if (c.MetBefore) {
            PlaceSpider(*world, 600.0F, -20.0F);
            for (int frame = 0; frame < 120; ++frame) {
                Step(*world, novice);
            }
            world = EmptyFirstMap();
            novice.Restart(1);
            attempts = 2;
        }
        int longest = 0;
        int held = 0;
        pilot::Mouse last{};
        for (int frame = 0; frame < 300; ++frame) {
            if (frame == 20 && !c.Sign) {
                PlaceSpider(*world, 600.0F, -20.0F);
            }
            const pilot::Mouse m = Step(*world, novice);
            // Pressed where the cursor already was: a stop (its first frame may
            // be the press itself).
            held = m.Buttons != 0 && m.X == last.X && m.Y == last.Y ? held + 1 : 0;
            longest = std::max(longest, held);
            last = m;
        }
        // A stop for an enemy near, or the press after a return, holds only
        // a few frames.
        if (c.Held > 0) {
            EXPECT_EQ(longest, c.Held) << c.Name;
        } else {
            EXPECT_LT(longest, looking.NewKindFrames / 2) << c.Name << " after " << attempts << " attempts";
        }
    }
}

// At a sign it tries the gesture shown until PracticeTries tries have
// worked (or PracticeLimit in all); the first try fails with
// FirstTryFailure, the next with that times Learning.
TEST(NovicePracticeTest, PractisesAtASignAndLearnsFromItsTries) {
    struct Result {
        int Tries = 0;
        int Jumps = 0;
    };
    const auto practise = [](const pilot::NoviceTraits& traits, uint64_t seed) {
        std::unique_ptr<World> world = EmptyFirstMap();
        const float signX = world->Player->X;
        pilot::Signboards signs;
        signs.Put(0, pilot::Signboard{pilot::Lesson::Jump, signX, world->Player->Y - 96.0F});
        pilot::Novice novice(traits, seed, true, signs);
        Result result;
        bool airborne = false;
        for (int frame = 0; frame < 3000 && world->Player->X < signX + 300.0F; ++frame) {
            Step(*world, novice);
            result.Jumps += world->Player->Airborne && !airborne ? 1 : 0;
            airborne = world->Player->Airborne;
        }
        result.Tries = novice.Tries(pilot::Lesson::Jump);
        return result;
    };
    struct Case {
        const char* Name;
        float FirstTryFailure;
        float Learning;
        int Tries;
        int Jumps;
    };
    const pilot::NoviceTraits base = Unhesitating();
    const Case cases[] = {{"never failing", 0.0F, 0.6F, base.PracticeTries, base.PracticeTries},
                          {"always failing", 1.0F, 1.0F, base.PracticeLimit, 0}};
    for (const Case& c : cases) {
        pilot::NoviceTraits traits = base;
        traits.FirstTryFailure = c.FirstTryFailure;
        traits.Learning = c.Learning;
        const Result result = practise(traits, 3);
        EXPECT_EQ(result.Tries, c.Tries) << c.Name;
        EXPECT_EQ(result.Jumps, c.Jumps) << c.Name;
    }

    // One try that works is enough, two at most: how often the first fails,
    // and how often the second fails after it.
    pilot::NoviceTraits traits = base;
    traits.FirstTryFailure = pilot::NoviceTraits{}.FirstTryFailure;
    traits.Learning = pilot::NoviceTraits{}.Learning;
    traits.PracticeTries = 1;
    traits.PracticeLimit = 2;
    constexpr int Novices = 1000;
    int second = 0;
    int bothFailed = 0;
    for (uint64_t seed = 1; seed <= Novices; ++seed) {
        const Result result = practise(traits, seed);
        second += result.Tries == 2 ? 1 : 0;
        bothFailed += result.Jumps == 0 ? 1 : 0;
    }
    EXPECT_NEAR(second / static_cast<double>(Novices), traits.FirstTryFailure, 0.05);
    EXPECT_NEAR(bothFailed / static_cast<double>(second), traits.FirstTryFailure * traits.Learning, 0.07);
}

}  // namespace
