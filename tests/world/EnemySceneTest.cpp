// Scenes with real enemies on small fixture maps: the ninja meets a boar, a
// crow, a samurai and an enemy ninja, driven by the mouse as a person would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "actors/enemies/Boar.h"
#include "actors/enemies/Crow.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/WeakSamurai.h"
#include "actors/projectiles/ShurikenHitting.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "stage/CellCodes.h"
#include "world/World.h"

namespace {

using testsupport::CellValue;

// Open ground over a floor along row 5; the player starts in column 12, with
// room behind it for a knockback, and comes to rest at y 387.
const std::vector<std::string> OpenGround = {
    "..................................", "..................................", "..................................",
    "..................................", "............S.....................", "##################################",
};
// A floor with a wall two tiles high in column 8: a samurai on its far side
// stands 190 pixels from a ninja on its near side, out of its slash's reach
// (188) yet in the sword's.
const std::vector<std::string> WalledGround = {
    "........................", "........................", "........................",
    "........#...............", "..S.....#...............", "########################",
};

// Where the mouse rests between gestures: outside the aiming circle, so a
// press there drags rather than aims.
constexpr int RestX = 1400;
constexpr int RestY = 200;

class EnemySceneTest : public testsupport::ArtTest {
protected:
    void Start(const std::vector<std::string>& map, const std::vector<CellValue>& movers) {
        Stage->WriteMap(0, map, {}, movers);
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        Idle(30);  // the run's fade-in; the enemies come out meanwhile
    }
    // One frame with the mouse as given; `check` (if set) looks at it before
    // the flip.
    void Frame(int x, int y, int buttons) {
        kit::headless::SetMouse(x, y, buttons);
        kit::ClsDrawScreen();
        world->FrameUpdate(play::ReadFrameInput());
        if (check) {
            check();
        }
        if (std::getenv("VASKOREL_TRACE") != nullptr) {
            const Ninja& n = *world->Player;
            std::printf("%4d x %7.2f y %7.2f vx %6.2f hp %d inv %d mouse %d,%d\n", kit::headless::FrameCount(), n.X,
                        n.Y, n.Vx, n.Hp, n.InvincibleTimer, x, y);
        }
        kit::ScreenFlip();
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame(RestX, RestY, 0);
        }
    }
    // Drags the scenery left (the ninja walks right) until `until` holds.
    void WalkRightUntil(const std::function<bool()>& until, int maxFrames = 200) {
        int x = RestX;
        Frame(x, RestY, kit::MouseLeft);
        for (int i = 0; i < maxFrames && !until(); ++i) {
            x -= 4;
            Frame(x, RestY, kit::MouseLeft);
        }
        // Held long enough that letting go is no tap.
        for (int i = 0; i < 20; ++i) {
            Frame(x, RestY, kit::MouseLeft);
        }
        Frame(x, RestY, 0);
        Idle(1);
    }
    // A quick press and release away from the aiming circle: a sword swing.
    void Tap() {
        Frame(RestX, RestY, kit::MouseLeft);
        Frame(RestX, RestY, 0);
    }
    // A press in the aiming circle and a flick out of it along (dx, dy).
    void Throw(float dx, float dy) {
        const float length = std::hypot(dx, dy);
        const int fx = 800 + static_cast<int>(std::lround(130 * dx / length));
        const int fy = 450 + static_cast<int>(std::lround(130 * dy / length));
        Frame(800, 450, kit::MouseLeft);
        Frame(fx, fy, kit::MouseLeft);
        Frame(fx, fy, 0);
    }
    // The first slot actor of type T, or null.
    template <typename T>
    T* Find() const {
        for (const auto& slot : world->Slots) {
            if (auto* found = dynamic_cast<T*>(slot.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The player's image was drawn in the frame being built.
    static bool PlayerDrawn() {
        for (const kit::headless::DrawCall& call : kit::headless::FrameCalls()) {
            for (const int image : assets::NinjaFrames) {
                if (call.Op == "DrawRotaGraph" && call.Image == image) {
                    return true;
                }
            }
        }
        return false;
    }
    Ninja& Player() const { return *world->Player; }

    std::unique_ptr<World> world;
    std::function<void()> check;
};

// A boar sees the ninja standing in front of it, winds up and charges into
// it: a hit point lost, the ninja thrown back and blinking, its gestures
// ignored for the first half of its invincibility.
TEST_F(EnemySceneTest, BoarChargesIntoTheNinja) {
    Start(OpenGround, {{17, 4, cells::Boar}});
    const Boar* boar = Find<Boar>();
    ASSERT_NE(boar, nullptr);
    int hitAt = -1;
    int frame = 0;
    float fastest = 0;
    std::vector<bool> shown;
    std::vector<bool> input;
    check = [&] {
        ++frame;
        if (const Boar* b = Find<Boar>()) {
            fastest = std::max(fastest, std::fabs(b->Vx));
        }
        if (hitAt < 0 && Player().Hp < 10) {
            hitAt = frame;
            EXPECT_EQ(Player().Hp, 9);
            EXPECT_EQ(Player().Vx, -40);  // facing right, thrown left
            EXPECT_EQ(Player().Vy, -20);
            EXPECT_EQ(Player().InvincibleTimer, 60);
        } else if (hitAt > 0) {
            shown.push_back(PlayerDrawn());
            input.push_back(Player().InputEnabled);
        }
    };
    for (int i = 0; i < 300 && (hitAt < 0 || frame < hitAt + 60); ++i) {
        Idle(1);
    }
    ASSERT_GT(hitAt, 0) << "the boar never reached the ninja";
    EXPECT_GT(fastest, 10) << "no charge";
    EXPECT_EQ(Player().Hp, 9);  // one hit, then 60 frames untouchable
    ASSERT_EQ(shown.size(), 60U);
    // The timer counts 59, 58, ...: odd values hide the ninja.
    for (size_t i = 0; i < 60; ++i) {
        EXPECT_EQ(shown[i], i % 2 == 1) << i;
        EXPECT_EQ(input[i], i >= 29) << i;
    }
}

// Stars thrown at a crow bring it down; a samurai that cannot reach past a
// wall falls to two sword taps. A swing while it blinks from the first passes
// through it.
TEST_F(EnemySceneTest, NinjaKillsACrowWithAStarAndASamuraiWithTwoSwordTaps) {
    Start(WalledGround, {{6, 2, cells::Crow}, {11, 4, cells::WeakSamurai}});
    int throws = 0;
    for (int i = 0; i < 20 && Find<Crow>() != nullptr; ++i) {
        const Crow* crow = Find<Crow>();
        // Lead the crow by its flight time at 30 pixels a frame.
        const float dx = crow->X - Player().X;
        const float dy = crow->Y - Player().Y;
        const float frames = std::hypot(dx, dy) / 30;
        Throw(dx + crow->Vx * frames, dy + crow->Vy * frames);
        ++throws;
        Idle(15);
    }
    EXPECT_EQ(Find<Crow>(), nullptr) << "the crow survived " << throws << " stars";
    EXPECT_LE(throws, 5);

    WalkRightUntil([&] { return Player().X > 8 * 96 - 60; });
    Idle(60);  // the samurai walks up to the wall's far side
    const WeakSamurai* samurai = Find<WeakSamurai>();
    ASSERT_NE(samurai, nullptr);
    ASSERT_LT(samurai->X - Player().X, 208) << "the samurai is out of the sword's reach";
    ASSERT_GT(samurai->X - Player().X, 188) << "the ninja is within the samurai's slash";
    ASSERT_FALSE(PlayGlobals.SlashRequest);

    Tap();
    EXPECT_EQ(samurai->Hp, 1);
    EXPECT_EQ(samurai->InvincibleTimer, 60);
    Idle(20);
    Tap();  // still invincible: the swing passes through
    EXPECT_EQ(samurai->Hp, 1);
    Idle(60);
    Tap();
    EXPECT_EQ(Find<WeakSamurai>(), nullptr);
    EXPECT_EQ(Player().Hp, 10);
}

// An enemy ninja notices the ninja, leaps away and, from the top of a leap,
// throws a star that flies at where the ninja stood.
TEST_F(EnemySceneTest, EnemyNinjaLeapsAwayAndItsStarFliesAtTheNinja) {
    const WeakNinja* enemy = nullptr;
    float firstX = 0;
    float highest = 1e9F;
    float farthest = 0;
    const ShurikenHitting* star = nullptr;
    check = [&] {
        if (enemy == nullptr) {
            enemy = Find<WeakNinja>();
            firstX = enemy != nullptr ? enemy->X : 0;
        }
        if (enemy != nullptr) {
            highest = std::min(highest, enemy->Y);
            farthest = std::max(farthest, enemy->X);
        }
        if (star == nullptr) {
            star = Find<ShurikenHitting>();
            if (star != nullptr) {
                // Served this frame at the thrower's place, aimed at the ninja.
                const float dx = Player().X - star->X;
                const float dy = Player().Y - star->Y;
                EXPECT_NEAR(star->X, enemy->X - enemy->Vx, 0.01);
                EXPECT_NEAR(std::hypot(star->Vx, star->Vy), 20, 0.05);
                EXPECT_NEAR(star->Vx * dy - star->Vy * dx, 0, 0.01 * std::hypot(dx, dy));
                EXPECT_GT(star->Vx * dx + star->Vy * dy, 0);
            }
        }
    };
    // Less than 300 pixels from the ninja: it notices at once.
    Start(OpenGround, {{15, 4, cells::WeakNinja}});
    ASSERT_NE(enemy, nullptr);
    for (int i = 0; i < 300 && Player().Hp == 10; ++i) {
        Idle(1);
    }
    EXPECT_EQ(enemy->Alerted, 1);
    EXPECT_LT(highest, 480 - 48 - 200) << "no leap";  // from the floor, 480
    EXPECT_GT(farthest, firstX + 100) << "it did not keep its distance";
    ASSERT_NE(star, nullptr) << "no star was thrown";
    EXPECT_EQ(Player().Hp, 9) << "the star missed";
}

}  // namespace
