#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "StandInActor.h"
#include "actors/boss/Kulipotch.h"
#include "kit/Headless.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "world/BossEncounter.h"
#include "world/World.h"

namespace {

// An arena like the last map's: walls left of column 8 and right of column
// 24, the floor at row 25, the boss's start (column 16, row 23) in between.
// The player starts in column 19, next to a trigger in column 20; more
// triggers lie along the floor and in the air, and a deadly cell in the
// corner must survive the wiping of the triggers.
std::vector<std::string> ArenaRows() {
    std::vector<std::string> rows(25, "########.................#####");
    rows[24] = "########...........S.....#####";
    rows.push_back("##############################");
    rows.push_back("##############################");
    return rows;
}
const std::vector<testsupport::CellValue> ArenaEvents = {
    {20, 24, cells::BossTrigger}, {9, 24, cells::BossTrigger}, {10, 21, cells::BossTrigger},
    {24, 24, cells::BossTrigger}, {8, 5, cells::Deadly},
};

using testsupport::StandInActor;

constexpr int StageMusicHandle = 9101;
constexpr int BossMusicHandle = 9102;

class BossEncounterTest : public testsupport::ArtTest {
protected:
    void SetUp() override {
        ArtTest::SetUp();
        savedStageMusic = assets::StageMusic;
        savedBossMusic = assets::BossMusic;
        assets::StageMusic = StageMusicHandle;
        assets::BossMusic = BossMusicHandle;
        Stage->WriteMap(0, ArenaRows(), ArenaEvents);
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        kit::headless::ClearSoundCalls();
    }
    void TearDown() override {
        world.reset();
        assets::StageMusic = savedStageMusic;
        assets::BossMusic = savedBossMusic;
    }

    // One frame as the play scene runs it, the mouse left alone.
    int Frame() {
        kit::headless::SetMouse(800, 450, 0);
        kit::ClsDrawScreen();
        const int result = world->FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        return result;
    }
    // Lets the map's fade-in end and the player come to rest.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(Frame(), World::ResultPlay);
        }
        ASSERT_FALSE(PlayGlobals.FadeInActive);
        ASSERT_FALSE(world->Player->Airborne);
    }
    // The event cell under the player becomes code.
    void PutUnderPlayer(int code) {
        SetGridValue(*world->Map, world->Map->EventGrid, TileIndex(world->Player->X), TileIndex(world->Player->Y),
                     code);
    }
    // From rest to the first frame of the fight, through the play frame.
    void PlayToFight() {
        Settle();
        PutUnderPlayer(cells::BossTrigger);
        for (int i = 0; i < 102; ++i) {
            ASSERT_EQ(Frame(), World::ResultPlay);
        }
        ASSERT_EQ(PlayGlobals.BossState, 2);
        ASSERT_NE(Boss(), nullptr);
    }
    // Index of the first recorded draw call of the last frame that matches.
    static int FirstBox(int x1, int y1, int x2) {
        const auto& calls = kit::headless::LastFrameCalls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].Op == "DrawBox" && calls[i].X1 == x1 && calls[i].Y1 == y1 && calls[i].X2 == x2) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // One call of the encounter, drawn into a fresh frame.
    void Encounter() {
        kit::ClsDrawScreen();
        RunBossEncounter(*world);
    }
    // Takes the encounter from the trigger to the first frame of the fight.
    void StartFight() {
        PlayGlobals.BossTriggered = true;
        for (int i = 0; i < 102; ++i) {
            Encounter();
        }
        ASSERT_EQ(PlayGlobals.BossState, 2);
        ASSERT_NE(Boss(), nullptr);
    }
    Kulipotch* Boss() const { return dynamic_cast<Kulipotch*>(world->Slots[0].get()); }
    static int Count(const std::string& op, int sound) {
        int n = 0;
        for (const kit::headless::SoundCall& call : kit::headless::SoundCalls()) {
            n += call.Op == op && call.Sound == sound ? 1 : 0;
        }
        return n;
    }
    int TriggersLeft() const {
        int n = 0;
        for (int row = 0; row < world->Map->Height; ++row) {
            for (int column = 0; column < world->Map->Width; ++column) {
                n += GridValue(*world->Map, world->Map->EventGrid, column, row) == cells::BossTrigger;
            }
        }
        return n;
    }

    std::unique_ptr<World> world;
    int savedStageMusic = -1;
    int savedBossMusic = -1;
};

TEST_F(BossEncounterTest, TriggerSilencesFreezesAndWipesTheTriggers) {
    ASSERT_EQ(TriggersLeft(), 4);
    PlayGlobals.BossTriggered = true;
    PlayGlobals.CurrentMusic = assets::StageMusic;
    Encounter();
    EXPECT_EQ(Count("Stop", assets::StageMusic), 1);
    EXPECT_EQ(PlayGlobals.CurrentMusic, -1);
    EXPECT_FALSE(PlayGlobals.PlayerControllable);
    EXPECT_FALSE(PlayGlobals.EnemiesActive);
    EXPECT_EQ(TriggersLeft(), 0);
    EXPECT_EQ(GridValue(*world->Map, world->Map->EventGrid, 8, 5), cells::Deadly);
    EXPECT_EQ(PlayGlobals.BossState, 1);
    EXPECT_EQ(PlayGlobals.BossCounter, 0);
    EXPECT_EQ(world->Slots[0], nullptr);
    EXPECT_TRUE(PlayGlobals.BossTriggered);
}

// The boss appears on the 50th frame of the introduction, replacing whatever
// sits in slot 0, and the fight begins on the 101st with the boss's music.
TEST_F(BossEncounterTest, IntroductionBringsTheBossThenTheFight) {
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    world->Slots[0] = std::make_unique<StandInActor>(&firstDestroyed);
    world->Slots[1] = std::make_unique<StandInActor>(&secondDestroyed);
    PlayGlobals.BossTriggered = true;
    Encounter();  // state 0
    for (int frame = 1; frame <= 101; ++frame) {
        Encounter();
        if (frame < 50) {
            ASSERT_EQ(Boss(), nullptr) << frame;
            ASSERT_FALSE(firstDestroyed) << frame;
        }
        if (frame == 50) {
            EXPECT_TRUE(firstDestroyed);
            ASSERT_NE(Boss(), nullptr);
            EXPECT_EQ(Boss()->X, 1584);
            EXPECT_EQ(Boss()->Y, 2256);
            EXPECT_EQ(Boss()->Hp, 8);
        }
        if (frame <= 100) {
            ASSERT_EQ(PlayGlobals.BossState, 1) << frame;
            ASSERT_EQ(PlayGlobals.BossCounter, frame);
            ASSERT_FALSE(PlayGlobals.PlayerControllable);
            ASSERT_FALSE(PlayGlobals.EnemiesActive);
            ASSERT_EQ(PlayGlobals.CurrentMusic, -1);
        }
    }
    EXPECT_EQ(PlayGlobals.BossState, 2);
    EXPECT_EQ(PlayGlobals.BossCounter, 0);
    EXPECT_TRUE(PlayGlobals.PlayerControllable);
    EXPECT_TRUE(PlayGlobals.EnemiesActive);
    EXPECT_EQ(PlayGlobals.CurrentMusic, assets::BossMusic);
    EXPECT_FALSE(secondDestroyed);
    EXPECT_NE(world->Slots[1], nullptr);
    EXPECT_EQ(Boss()->X, 1584);  // the encounter never moves the boss itself
}

TEST_F(BossEncounterTest, TheBarShowsTheBossHitPoints) {
    StartFight();
    struct Case {
        int hp;
        int right;
    };
    for (const Case c : {Case{8, 1440}, Case{5, 960}, Case{2, 480}, Case{1, 208}, Case{0, 208}}) {
        Boss()->Hp = c.hp;
        Encounter();
        const auto boxes = CallsOf("DrawBox");
        ASSERT_EQ(boxes.size(), 2U) << c.hp;
        EXPECT_EQ(boxes[0].Colour, kit::GetColor(0, 0, 0));
        EXPECT_EQ(boxes[0].X1, 160);
        EXPECT_EQ(boxes[0].Y1, 810);
        EXPECT_EQ(boxes[0].X2, 1440);
        EXPECT_EQ(boxes[0].Y2, 855);
        EXPECT_TRUE(boxes[0].Fill);
        EXPECT_EQ(boxes[1].Colour, kit::GetColor(255, 0, 0));
        EXPECT_EQ(boxes[1].X1, 160);
        EXPECT_EQ(boxes[1].Y1, 810);
        EXPECT_EQ(boxes[1].X2, c.right) << c.hp;
        EXPECT_EQ(boxes[1].Y2, 855);
    }
}

// Once slot 0 is empty the fight is over: the next call draws nothing and
// moves to state 3, whose call then ends the encounter as won, even if
// something has meanwhile taken slot 0.
TEST_F(BossEncounterTest, AnEmptySlotZeroWinsInTheFollowingCall) {
    StartFight();
    world->Slots[0].reset();
    Encounter();
    EXPECT_EQ(PlayGlobals.BossState, 3);
    EXPECT_TRUE(CallsOf("DrawBox").empty());
    EXPECT_EQ(PlayGlobals.BossDefeated, 0);
    EXPECT_TRUE(PlayGlobals.BossTriggered);

    world->Slots[0] = std::make_unique<StandInActor>();
    Encounter();
    EXPECT_EQ(PlayGlobals.BossDefeated, 1);
    EXPECT_FALSE(PlayGlobals.BossTriggered);
    EXPECT_EQ(PlayGlobals.BossState, 3);
    EXPECT_TRUE(CallsOf("DrawBox").empty());
}

// Through the play frame: the frame in which the player steps on a trigger
// runs state 0, so the next one already counts the introduction.
TEST_F(BossEncounterTest, TheTriggerStartsTheEncounterInTheSameFrame) {
    Settle();
    PutUnderPlayer(cells::BossTrigger);
    kit::headless::ClearSoundCalls();
    EXPECT_EQ(Frame(), World::ResultPlay);
    EXPECT_TRUE(PlayGlobals.BossTriggered);
    EXPECT_EQ(PlayGlobals.BossState, 1);
    EXPECT_EQ(PlayGlobals.BossCounter, 0);
    EXPECT_EQ(Count("Stop", StageMusicHandle), 1);
    EXPECT_EQ(PlayGlobals.CurrentMusic, -1);
    EXPECT_EQ(TriggersLeft(), 0);
    EXPECT_FALSE(PlayGlobals.PlayerControllable);
    Frame();
    EXPECT_EQ(PlayGlobals.BossCounter, 1);
    EXPECT_EQ(Count("Play", StageMusicHandle), 0);  // the stage music is not started again
}

// During the introduction enemies stand frozen and harmless, also those the
// spawner adds meanwhile; the player stands frozen too. An enemy the spawner
// put into slot 0 makes way for the boss. With the fight everyone moves and
// hurts again, and the boss's music starts.
TEST_F(BossEncounterTest, TheIntroductionFreezesEveryoneUntilTheFight) {
    Settle();
    const float px = world->Player->X;
    const float py = world->Player->Y;
    const int column = TileIndex(px);
    const int row = TileIndex(py);
    world->Slots[1] = std::make_unique<StandInActor>(px + 200, py);
    PutUnderPlayer(cells::BossTrigger);
    Frame();  // the trigger frame: the enemies still had their turn
    auto* early = dynamic_cast<StandInActor*>(world->Slots[1].get());
    ASSERT_EQ(early->Updates, 1);
    const Object* spawned = nullptr;
    float spawnedX = 0;
    float spawnedY = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        if (frame == 30) {
            SetGridValue(*world->Map, world->Map->MoverGrid, column - 3, row, cells::Spider);
        }
        if (frame == 60) {
            SetGridValue(*world->Map, world->Map->MoverGrid, column + 3, row, cells::Spider);
            // A newcomer right on top of the player.
            world->Slots[3] = std::make_unique<StandInActor>(px, py);
        }
        ASSERT_EQ(Frame(), World::ResultPlay);
        if (frame == 30) {
            spawned = world->Slots[0].get();
            ASSERT_NE(spawned, nullptr);
            ASSERT_EQ(Boss(), nullptr);
            spawnedX = spawned->X;
            spawnedY = spawned->Y;
        }
        if (frame > 30 && frame < 50) {
            ASSERT_EQ(world->Slots[0].get(), spawned);
            ASSERT_EQ(spawned->X, spawnedX) << frame;
            ASSERT_EQ(spawned->Y, spawnedY) << frame;
        }
        if (frame >= 50) {
            ASSERT_NE(Boss(), nullptr) << frame;
            ASSERT_EQ(Boss()->Y, 2256) << frame;
        }
        if (frame == 60) {
            spawned = world->Slots[2].get();
            ASSERT_NE(spawned, nullptr);
            spawnedX = spawned->X;
            spawnedY = spawned->Y;
        }
        if (frame > 60) {
            ASSERT_EQ(spawned->X, spawnedX) << frame;
            ASSERT_EQ(spawned->Y, spawnedY) << frame;
        }
        ASSERT_EQ(early->Updates, 1) << frame;
        ASSERT_EQ(world->Player->Hp, 10) << frame;
        ASSERT_EQ(world->Player->X, px);
    }
    auto* late = dynamic_cast<StandInActor*>(world->Slots[3].get());
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Updates, 0);
    Frame();  // the 101st: the fight begins after the slot actors' turn
    EXPECT_EQ(PlayGlobals.BossState, 2);
    EXPECT_EQ(world->Player->Hp, 10);
    EXPECT_EQ(Count("Play", BossMusicHandle), 0);
    Frame();
    EXPECT_EQ(early->Updates, 2);
    EXPECT_EQ(late->Updates, 1);
    EXPECT_LT(world->Player->Hp, 10);  // the newcomer's contact
    EXPECT_EQ(Count("Play", BossMusicHandle), 1);
}

// The boss beaten in one frame: that frame still plays on, the next ends the
// run as won, even if slot 0 was refilled in between.
TEST_F(BossEncounterTest, TheFrameAfterTheBossFallsEndsInGameClear) {
    PlayToFight();
    Frame();
    EXPECT_GE(FirstBox(160, 810, 1440), 0);  // the bar
    Boss()->Hp = 0;
    EXPECT_EQ(Frame(), World::ResultPlay);
    EXPECT_EQ(world->Slots[0], nullptr);
    EXPECT_EQ(PlayGlobals.BossState, 3);
    EXPECT_LT(FirstBox(160, 810, 1440), 0);
    world->Slots[0] = std::make_unique<StandInActor>(0.0F, 0.0F);  // as the spawner might
    kit::headless::ClearSoundCalls();
    EXPECT_EQ(Frame(), World::ResultGameClear);
    EXPECT_EQ(PlayGlobals.BossDefeated, 1);
    EXPECT_FALSE(PlayGlobals.BossTriggered);
    EXPECT_EQ(Count("Stop", BossMusicHandle), 1);
}

// Leaving through an exit during the fight empties slot 0: a win.
TEST_F(BossEncounterTest, AMapChangeDuringTheFightCountsAsAWin) {
    PlayToFight();
    Frame();
    PutUnderPlayer(cells::FirstExit);  // back to this very map
    EXPECT_EQ(Frame(), World::ResultPlay);
    EXPECT_EQ(PlayGlobals.BossState, 3);
    EXPECT_EQ(Frame(), World::ResultGameClear);
}

// Dying in the fight does not stop it: the bar is drawn on, under the grey.
TEST_F(BossEncounterTest, DeathDuringTheFightKeepsTheBarUnderTheFade) {
    PlayToFight();
    PlayGlobals.PlayerDead = 1;
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(Frame(), World::ResultPlay);
    }
    EXPECT_EQ(PlayGlobals.BossState, 2);
    const int bar = FirstBox(160, 810, 1440);
    const int fade = FirstBox(0, 0, 1600);  // the first is the clear to white
    const auto& calls = kit::headless::LastFrameCalls();
    int grey = -1;
    for (size_t i = static_cast<size_t>(fade) + 1; i < calls.size(); ++i) {
        if (calls[i].Op == "DrawBox" && calls[i].X1 == 0 && calls[i].X2 == 1600) {
            grey = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(bar, 0);
    ASSERT_GT(grey, bar);
}

// Continue builds a new World and resets the encounter: the map comes back
// with its triggers, and stepping on one starts the encounter again.
TEST_F(BossEncounterTest, ContinueRearmsTheTrigger) {
    PlayToFight();
    world.reset();
    world = std::make_unique<World>();
    ResetPlayGlobals();
    EXPECT_EQ(PlayGlobals.BossState, 0);
    EXPECT_FALSE(PlayGlobals.BossTriggered);
    EXPECT_EQ(TriggersLeft(), 4);
    Settle();
    // The trigger one column to the right of the start, walked onto.
    world->Player->X += 96;
    EXPECT_EQ(Frame(), World::ResultPlay);
    EXPECT_EQ(PlayGlobals.BossState, 1);
    EXPECT_EQ(TriggersLeft(), 0);
}

}  // namespace
