#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArtTest.h"
#include "actors/boss/Kulipotch.h"
#include "kit/Headless.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"

namespace {

constexpr float FloorY = 2304.0F;  // where the stand-in floor holds the boss's centre
constexpr float StartX = 1584.0F;
constexpr int RollSoundHandle = 9001;
constexpr int ImpactSoundHandle = 9002;

// The boss on a stand-in terrain: a flat floor that stops it exactly as a
// floor push does (straight up, Vy 0, on the ground) and, when asked, a wall
// on its right that shoves it back sideways.
class KulipotchTest : public testsupport::ArtTest {
protected:
    void SetUp() override {
        ArtTest::SetUp();
        savedRoll = assets::RollSound;
        savedImpact = assets::BossImpactSound;
        assets::RollSound = RollSoundHandle;
        assets::BossImpactSound = ImpactSoundHandle;
        Restart();
    }
    // A fresh boss standing on the floor at StartX, a fresh sound log.
    void Restart() {
        kit::headless::ClearSoundCalls();
        boss = std::make_unique<Kulipotch>();
        boss->X = StartX;
        boss->Y = FloorY;
        boss->UpdateHitbox();
    }
    void TearDown() override {
        assets::RollSound = savedRoll;
        assets::BossImpactSound = savedImpact;
    }

    // One boss update, then the stand-in terrain, then a flip so the sound
    // log can tell updates apart.
    void Step() {
        boss->Update();
        if (floor && boss->Y >= FloorY) {
            boss->Y = FloorY;
            boss->Vy = 0.0F;
            boss->Airborne = false;
        } else {
            boss->Airborne = true;
        }
        if (wallX > 0.0F && boss->X > wallX) {
            boss->X = wallX;
        }
        boss->UpdateHitbox();
        kit::ScreenFlip();
    }
    // Starts the roll phase from its first frame.
    void StartRollPhase() {
        boss->HopCount = Kulipotch::HopsPerCycle;
        boss->PhaseTimer = 0;
    }
    static int Plays(int sound) {
        int n = 0;
        for (const kit::headless::SoundCall& call : kit::headless::SoundCalls()) {
            n += call.Op == "Play" && call.Sound == sound ? 1 : 0;
        }
        return n;
    }
    static int Stops(int sound) {
        int n = 0;
        for (const kit::headless::SoundCall& call : kit::headless::SoundCalls()) {
            n += call.Op == "Stop" && call.Sound == sound ? 1 : 0;
        }
        return n;
    }
    kit::headless::DrawCall Drawn() {
        kit::ClsDrawScreen();
        boss->Draw();
        const auto calls = CallsOf("DrawRotaGraph");
        return calls.empty() ? kit::headless::DrawCall{} : calls.back();
    }

    std::unique_ptr<Kulipotch> boss;
    bool floor = true;
    float wallX = 0.0F;  // 0: no wall
    int savedRoll = -1;
    int savedImpact = -1;
};

TEST_F(KulipotchTest, StartsAndShapesAsTheEncounterExpects) {
    const Kulipotch fresh;
    EXPECT_EQ(fresh.Hp, 8);
    EXPECT_EQ(fresh.Hit.Radius, 96);
    EXPECT_TRUE(fresh.TerrainCollision);
    EXPECT_EQ(fresh.Frames, assets::KulipotchFrames);
    EXPECT_EQ(fresh.Facing, 0);
    EXPECT_FALSE(fresh.AltForm);
    EXPECT_EQ(fresh.HopCount, 0);
    EXPECT_EQ(fresh.PhaseTimer, 0);
    EXPECT_EQ(fresh.Hit.BX, -48.0F);  // already shaped, at the origin

    struct Case {
        bool ball;
        int facing;
        float bx, by;
    };
    for (const Case c : {Case{false, 0, StartX - 48, FloorY}, Case{false, 1, StartX + 48, FloorY},
                         Case{true, 0, StartX, FloorY + 0.1F}, Case{true, 1, StartX, FloorY + 0.1F}}) {
        boss->AltForm = c.ball;
        boss->Facing = c.facing;
        boss->UpdateHitbox();
        EXPECT_EQ(boss->Hit.AX, StartX);
        EXPECT_EQ(boss->Hit.AY, FloorY);
        EXPECT_EQ(boss->Hit.BX, c.bx) << c.ball << c.facing;
        EXPECT_EQ(boss->Hit.BY, c.by) << c.ball << c.facing;
        EXPECT_EQ(boss->Hit.Radius, 96);
    }
}

// The take-off update: k frames of flight from the distance to the player,
// at most 50; Vy = -0.75 k before this update's gravity is added.
TEST_F(KulipotchTest, TakeOffAimsAtThePlayer) {
    struct Case {
        float playerDx;
        float vy;  // at take-off
        float vx;
    };
    const Case cases[] = {
        {100, -4.5F, 15},  {-100, -4.5F, -15},    {1000, -37.5F, 15}, {-1000, -37.5F, -15},
        {764, -37.5F, 15}, {749.9F, -36.75F, 15}, {14.9F, 0, 15},     {15, -0.75F, 15},
        {-14, 0, -15},     {0, 0, -15},  // exactly above counts as left
    };
    for (const Case& c : cases) {
        Restart();
        PlayGlobals.PlayerX = StartX + c.playerDx;
        boss->PhaseTimer = boss->HopStart;
        Step();
        EXPECT_EQ(boss->Vx, c.vx) << c.playerDx;
        EXPECT_EQ(boss->X, StartX + c.vx) << c.playerDx;
        EXPECT_EQ(boss->Facing, c.vx < 0 ? 1 : 0) << c.playerDx;
        // This update's gravity is added; a hop that low is back on the floor at once.
        const bool rising = c.vy + 1.5F < 0;
        EXPECT_EQ(boss->Vy, rising ? c.vy + 1.5F : 0.0F) << c.playerDx;
        if (rising) {
            EXPECT_EQ(boss->Y, FloorY + c.vy + 1.5F) << c.playerDx;
            EXPECT_TRUE(boss->Airborne);
        }
    }
}

// With the player within 14 pixels the boss shifts 15 pixels along the
// ground, lands in the next update with the impact and closes the hop.
TEST_F(KulipotchTest, AHopOfNoHeightLandsAtOnce) {
    PlayGlobals.PlayerX = StartX;  // exactly above
    boss->PhaseTimer = boss->HopStart;
    Step();
    EXPECT_EQ(boss->X, StartX - 15);
    EXPECT_FALSE(boss->Airborne);
    EXPECT_EQ(Plays(ImpactSoundHandle), 0);
    Step();
    EXPECT_EQ(boss->X, StartX - 15);
    EXPECT_EQ(Plays(ImpactSoundHandle), 1);
    EXPECT_EQ(boss->PhaseTimer, boss->HopEnd + 1);
    EXPECT_EQ(boss->HopCount, 0);
    Step();
    EXPECT_EQ(boss->HopCount, 1);
    EXPECT_EQ(boss->PhaseTimer, 1);
}

// Three full hops from a standing start: each stands 70 frames, lands near
// where the player stood at take-off (at most about 750 pixels on) with one
// impact, and the cycle then turns to the roll phase.
TEST_F(KulipotchTest, ThreeHopsThenTheRoll) {
    struct Case {
        float playerDx;
        float landedDx;  // from the take-off point, under the stand-in floor
    };
    for (const Case c : {Case{100, 75}, Case{-400, -375}, Case{1000, 735}}) {
        Restart();
        PlayGlobals.PlayerX = StartX + c.playerDx;
        int updates = 0;
        while (boss->HopCount < Kulipotch::HopsPerCycle && updates < 1000) {
            const int hop = boss->HopCount;
            const float takeOffX = boss->X;
            while (boss->HopCount == hop && updates < 1000) {
                EXPECT_TRUE(boss->PhaseTimer > boss->HopStart || boss->X == takeOffX);
                Step();
                ++updates;
            }
            EXPECT_EQ(boss->X - takeOffX, c.landedDx) << c.playerDx << " hop " << hop;
            PlayGlobals.PlayerX = boss->X + c.playerDx;
        }
        EXPECT_EQ(Plays(ImpactSoundHandle), 3) << c.playerDx;
        EXPECT_EQ(boss->HopCount, 3);
        EXPECT_EQ(boss->PhaseTimer, 1);
    }
}

// A hop that has not landed by the end of its time is closed anyway; the
// next hop's standing time then starts in the air and the boss drops
// straight down, with no limit on its fall speed.
TEST_F(KulipotchTest, AHopNotLandedByItsEndIsClosed) {
    PlayGlobals.PlayerX = StartX + 1000;
    boss->PhaseTimer = boss->HopStart;
    floor = false;
    while (boss->HopCount == 0) {
        Step();
        ASSERT_LE(boss->PhaseTimer, boss->HopEnd + 1);
    }
    EXPECT_EQ(boss->PhaseTimer, 1);
    EXPECT_EQ(Plays(ImpactSoundHandle), 0);
    // Across in the take-off update, the 50 of the flight and the closing one.
    EXPECT_EQ(boss->X, StartX + 52 * 15);
    const float x = boss->X;
    for (int i = 0; i < 30; ++i) {
        Step();
    }
    EXPECT_EQ(boss->X, x);
    EXPECT_GT(boss->Vy, 40.0F);
}

// On flat ground nothing shoves the ball sideways: it rolls from T 80 to
// 170 with the rolling sound every 5 frames, is never stopped, bounces at
// 170 and stays a ball into the next cycle's hops.
TEST_F(KulipotchTest, RollOnFlatGroundIsNeverStopped) {
    PlayGlobals.PlayerX = StartX + 5000;
    StartRollPhase();
    std::vector<int> rollSounds;
    bool landedBeforeTheRoll = false;
    for (int t = 0; t <= 190; ++t) {
        ASSERT_EQ(boss->PhaseTimer, t);
        const size_t before = kit::headless::SoundCalls().size();
        Step();
        for (size_t i = before; i < kit::headless::SoundCalls().size(); ++i) {
            if (kit::headless::SoundCalls()[i].Sound == RollSoundHandle) {
                rollSounds.push_back(t);
            }
        }
        if (t == 30) {
            EXPECT_EQ(boss->Vx, 0);
            EXPECT_EQ(boss->Y, FloorY - 36.0F);  // -37.5 plus this update's gravity
        }
        if (t == 79) {
            landedBeforeTheRoll = !boss->Airborne;
            EXPECT_FALSE(boss->AltForm);
        }
        if (t >= 80 && t < 170) {
            EXPECT_TRUE(boss->AltForm) << t;
            EXPECT_EQ(boss->Vx, 30) << t;
        }
        if (t == 170) {
            EXPECT_EQ(boss->Vx, 0);
            EXPECT_EQ(boss->Vy, -13.5F);
        }
    }
    EXPECT_TRUE(landedBeforeTheRoll);
    std::vector<int> expected;
    for (int t = 80; t <= 165; t += 5) {
        expected.push_back(t);
    }
    EXPECT_EQ(rollSounds, expected);
    EXPECT_EQ(Stops(RollSoundHandle), 0);
    EXPECT_EQ(Plays(ImpactSoundHandle), 0);
    EXPECT_EQ(boss->HopCount, 0);
    EXPECT_EQ(boss->PhaseTimer, 1);

    // Still curled up through the hops: the disc and the ball images.
    while (boss->HopCount == 0) {
        Step();
    }
    EXPECT_TRUE(boss->AltForm);
    EXPECT_EQ(boss->Hit.BX, boss->X);
    EXPECT_EQ(boss->Hit.BY, boss->Y + 0.1F);
    const int image = Drawn().Image;
    EXPECT_TRUE(image == assets::KulipotchFrames[3] || image == assets::KulipotchFrames[4]);
}

// A wall shoves the ball back: in the next update the rolling sound stops,
// the impact plays, the boss uncurls and bounces, all in that one update.
TEST_F(KulipotchTest, AWallStopsTheRollAndItBouncesAtOnce) {
    PlayGlobals.PlayerX = StartX + 5000;
    wallX = StartX + 500;
    StartRollPhase();
    while (boss->X < wallX && boss->PhaseTimer < 170) {
        Step();
    }
    ASSERT_EQ(boss->X, wallX);  // shoved back by the wall in this frame
    const int t = boss->PhaseTimer;
    EXPECT_GT(t, 80);
    EXPECT_TRUE(boss->AltForm);
    kit::headless::ClearSoundCalls();
    Step();
    EXPECT_FALSE(boss->AltForm);
    EXPECT_EQ(boss->PhaseTimer, 171);
    EXPECT_EQ(boss->Vx, 0);
    EXPECT_EQ(boss->Vy, -13.5F);
    EXPECT_EQ(boss->X, wallX);
    const auto& calls = kit::headless::SoundCalls();
    ASSERT_GE(calls.size(), 2U);
    const kit::headless::SoundCall& stop = calls[calls.size() - 2];
    const kit::headless::SoundCall& impact = calls.back();
    EXPECT_EQ(stop.Op, "Stop");
    EXPECT_EQ(stop.Sound, RollSoundHandle);
    EXPECT_EQ(impact.Op, "Play");
    EXPECT_EQ(impact.Sound, ImpactSoundHandle);
    EXPECT_EQ(Plays(RollSoundHandle), t % 5 == 0 ? 1 : 0);

    // The cycle then runs on as usual: hops after T 190, standing again.
    while (boss->HopCount != 0) {
        Step();
    }
    EXPECT_EQ(boss->PhaseTimer, 1);
    EXPECT_FALSE(boss->AltForm);
    EXPECT_EQ(Drawn().Image, assets::KulipotchFrames[0]);
}

TEST_F(KulipotchTest, DrawsByVelocityAndRollsTheBallImages) {
    struct Case {
        bool ball;
        int timer;
        float vy;
        int facing;
        int invincible;
        int image;  // index into KulipotchFrames, -1 = not drawn
    };
    const Case cases[] = {
        {false, 5, 0.0F, 0, 0, 0},   {false, 5, -0.5F, 0, 0, 1}, {false, 5, 0.5F, 1, 0, 2}, {true, 2, 0.0F, 0, 0, 3},
        {true, 3, 5.0F, 0, 0, 3},    {true, 4, -5.0F, 1, 0, 4},  {true, 5, 0.0F, 0, 0, 4},  {true, 6, 0.0F, 0, 0, 3},
        {false, 5, 0.0F, 0, 59, -1}, {false, 5, 0.0F, 0, 58, 0},
    };
    PlayGlobals.CameraX = StartX - 800.5F;
    PlayGlobals.CameraY = FloorY - 450.0F;
    for (const Case& c : cases) {
        boss->AltForm = c.ball;
        boss->PhaseTimer = c.timer;
        boss->Vy = c.vy;
        boss->Facing = c.facing;
        boss->InvincibleTimer = c.invincible;
        const kit::headless::DrawCall call = Drawn();
        if (c.image < 0) {
            EXPECT_EQ(CallsOf("DrawRotaGraph").size(), 0U);
            continue;
        }
        EXPECT_EQ(call.Image, assets::KulipotchFrames[c.image]) << c.ball << " " << c.timer;
        EXPECT_EQ(call.X1, 800);
        EXPECT_EQ(call.Y1, 450);
        EXPECT_EQ(call.Mirror, c.facing == 1);
    }
}

}  // namespace
