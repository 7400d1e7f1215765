#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "actors/boss/Kulipotch.h"
#include "kit/Headless.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "world/BossEncounter.h"
#include "world/World.h"

namespace {

// An arena like the last map's: walls left of column 8 and right of column
// 24, the floor at row 25, the boss's start (column 16, row 23) in between.
// The player starts on a trigger in column 20; more triggers lie along the
// floor and one on a ledge, and a deadly cell in the corner must survive the
// wiping of the triggers.
std::vector<std::string> ArenaRows() {
    std::vector<std::string> rows(25, "########.................#####");
    rows[24] = "########............S....#####";
    rows.push_back("##############################");
    rows.push_back("##############################");
    return rows;
}
const std::vector<testsupport::CellValue> ArenaEvents = {
    {20, 24, cells::BossTrigger}, {9, 24, cells::BossTrigger}, {10, 21, cells::BossTrigger},
    {24, 24, cells::BossTrigger}, {8, 5, cells::Deadly},
};

// A slot actor that counts its updates and says when it is destroyed.
class Bystander : public Object {
public:
    explicit Bystander(bool* destroyed = nullptr) : Destroyed(destroyed) { Hp = 1; }
    ~Bystander() override {
        if (Destroyed != nullptr) {
            *Destroyed = true;
        }
    }
    void UpdateHitbox() override {}
    void Update() override { ++Updates; }
    void Draw() override {}

    bool* Destroyed;
    int Updates = 0;
};

class BossEncounterTest : public testsupport::ArtTest {
protected:
    void SetUp() override {
        ArtTest::SetUp();
        Stage->WriteMap(0, ArenaRows(), ArenaEvents);
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        kit::headless::ClearSoundCalls();
    }
    void TearDown() override { world.reset(); }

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
    world->Slots[0] = std::make_unique<Bystander>(&firstDestroyed);
    world->Slots[1] = std::make_unique<Bystander>(&secondDestroyed);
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

    world->Slots[0] = std::make_unique<Bystander>();
    Encounter();
    EXPECT_EQ(PlayGlobals.BossDefeated, 1);
    EXPECT_FALSE(PlayGlobals.BossTriggered);
    EXPECT_EQ(PlayGlobals.BossState, 3);
    EXPECT_TRUE(CallsOf("DrawBox").empty());
}

}  // namespace
