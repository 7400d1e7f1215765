#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "StandInActor.h"
#include "StandInArt.h"
#include "actors/projectiles/ShurikenHitting.h"
#include "actors/projectiles/SwordHitting.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "world/Events.h"
#include "world/World.h"

namespace {

using testsupport::StandInActor;

// Map i starts the player in column i of row 1, so where it stands tells
// which map is loaded. A floor runs along rows 2 and 3.
std::vector<std::string> NumberedMap(int index) {
    std::string start(8, '.');
    start[static_cast<size_t>(index)] = 'S';
    return {"........", start, "########", "########"};
}
float StartX(int index) { return static_cast<float>(index * 96 + 48); }

class EventsTest : public testsupport::ArtTest {
protected:
    static void SetUpTestSuite() {
        ArtTest::SetUpTestSuite();
        for (int i = 0; i < 5; ++i) {
            const std::string name = "BG" + std::to_string(i + 1) + ".png";
            testsupport::WriteBmp(Stage->Root() / "Graphics" / name, 8, 8, 10, 20, static_cast<unsigned char>(i));
        }
    }
    void SetUp() override {
        ArtTest::SetUp();
        for (int i = 0; i < 7; ++i) {
            Stage->WriteMap(i, NumberedMap(i));
        }
        NewWorld();
    }
    void NewWorld() {
        world.reset();
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
    }
    // Puts an event code into the cell under the player.
    void StepOn(int code) {
        const Ninja& player = *world->Player;
        SetGridValue(*world->Map, world->Map->EventGrid, TileIndex(player.X), TileIndex(player.Y), code);
    }
    void Events() {
        kit::ClsDrawScreen();
        RunEvents(*world);
    }

    std::unique_ptr<World> world;
};

// Every exit loads its map afresh: slots emptied, the player at rest on the
// new start cell, a fade-in begun, the map remembered. Maps 5 and 6 show the
// castle background of map 4, loading it only when it is not already up.
TEST_F(EventsTest, ExitsLoadTheirMap) {
    struct Case {
        const char* Name;
        std::vector<int> Codes;  // exits stepped on, one event step each
        int Map;
        int Background;  // map index whose background is up
        bool Reloaded;   // the last step loaded a background
    };
    const Case cases[] = {
        {"16 names the map already loaded: the same picture stays up", {16}, 0, 0, false},
        {"17", {17}, 1, 1, true},
        {"18", {18}, 2, 2, true},
        {"19", {19}, 3, 3, true},
        {"20", {20}, 4, 4, true},
        {"21 from map 0 brings the castle background", {21}, 5, 4, true},
        {"22 from map 0 brings the castle background", {22}, 6, 4, true},
        {"21 from map 4 loads nothing", {20, 21}, 5, 4, false},
        {"22 from map 5 loads nothing", {20, 21, 22}, 6, 4, false},
        {"22 from map 3 brings the castle background", {19, 22}, 6, 4, true},
        {"22 names the map already loaded", {22, 22}, 6, 4, false},
    };
    for (const Case& c : cases) {
        SetUp();
        bool reloaded = false;
        for (const int code : c.Codes) {
            Ninja& player = *world->Player;
            player.X += 30;  // away from the start, moving
            player.Vx = 7;
            player.Vy = -3;
            player.AccelX = 1;
            player.AccelY = 1.5F;
            world->Slots[5] = std::make_unique<StandInActor>(0.0F, 0.0F, 1);
            StepOn(code);
            const int background = assets::BackgroundImage;
            PlayGlobals.FadeInActive = false;
            PlayGlobals.FadeInCounter = 0;
            Events();
            reloaded = assets::BackgroundImage != background;
        }
        EXPECT_EQ(reloaded, c.Reloaded) << c.Name;
        const Ninja& player = *world->Player;
        EXPECT_EQ(world->Map->MapIndex, c.Map) << c.Name;
        EXPECT_EQ(world->LastMapIndex, c.Map) << c.Name;
        EXPECT_FALSE(world->LoadFailed) << c.Name;
        EXPECT_EQ(player.X, StartX(c.Map)) << c.Name;
        EXPECT_EQ(player.Y, 96 + 48) << c.Name;
        EXPECT_EQ(player.Vx, 0) << c.Name;
        EXPECT_EQ(player.Vy, 0) << c.Name;
        EXPECT_EQ(player.AccelX, 0) << c.Name;
        EXPECT_EQ(player.AccelY, 0) << c.Name;
        EXPECT_EQ(world->Slots[5], nullptr) << c.Name;
        EXPECT_EQ(assets::LoadedBackground(), c.Background) << c.Name;
        EXPECT_NE(assets::BackgroundImage, -1) << c.Name;
        // The veil of the new map's first step is already drawn.
        EXPECT_TRUE(PlayGlobals.FadeInActive) << c.Name;
        EXPECT_EQ(PlayGlobals.FadeInCounter, 1) << c.Name;
    }
}

TEST_F(EventsTest, OtherCodes) {
    struct Case {
        const char* Name;
        int Code;
        bool Boss;
        int Dead;
    };
    const Case cases[] = {
        {"boss trigger", cells::BossTrigger, true, 0},
        {"deadly", cells::Deadly, false, 1},
        {"nothing", 1, false, 0},
        {"no exit beyond the last", cells::LastExit + 1, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        world->Slots[5] = std::make_unique<StandInActor>(0.0F, 0.0F, 1);
        StepOn(c.Code);
        Events();
        EXPECT_EQ(PlayGlobals.BossTriggered, c.Boss) << c.Name;
        EXPECT_EQ(PlayGlobals.PlayerDead, c.Dead) << c.Name;
        EXPECT_EQ(world->Player->Hp, c.Dead != 0 ? 0 : 10) << c.Name;
        EXPECT_NE(world->Slots[5], nullptr) << c.Name;
        EXPECT_EQ(world->Map->MapIndex, 0) << c.Name;
    }
}

// Standing on a deadly cell kills again every frame; the death fade still
// runs on by 5 a frame and the 201st frame of it ends in game over.
TEST_F(EventsTest, DeadlyCellRunsTheDeathFadeToGameOver) {
    StepOn(cells::Deadly);
    PlayGlobals.FadeInActive = false;
    for (int frame = 1; frame <= 201; ++frame) {
        kit::ClsDrawScreen();
        const int result = world->FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        ASSERT_EQ(PlayGlobals.PlayerDead, 1);
        ASSERT_EQ(world->Player->Hp, 0);
        ASSERT_EQ(PlayGlobals.DeathFadeCounter, 5 * frame);
        ASSERT_FALSE(PlayGlobals.PlayerControllable);
        ASSERT_EQ(result, frame < 201 ? World::ResultPlay : World::ResultGameOver) << frame;
    }
    EXPECT_EQ(world->DeathCount, 1);
}

// A continue builds a World on map 0 that remembers the map of the death:
// its first event step goes there, whatever the cell under the player says.
TEST_F(EventsTest, ContinueLoadsTheRememberedMap) {
    struct Case {
        int Remembered;
        bool Reloads;
    };
    for (const Case c : {Case{0, false}, Case{4, true}, Case{6, true}}) {
        SetUp();
        ResetPlayGlobals();
        world->LastMapIndex = c.Remembered;
        world->Slots[5] = std::make_unique<StandInActor>(0.0F, 0.0F, 1);
        StepOn(17);  // ignored when a map is remembered
        if (c.Reloads) {
            Events();
        } else {
            SetGridValue(*world->Map, world->Map->EventGrid, 0, 1, 0);
            StepOn(0);
            Events();
        }
        EXPECT_EQ(world->Map->MapIndex, c.Remembered);
        EXPECT_EQ(world->LastMapIndex, c.Remembered);
        EXPECT_EQ(world->Slots[5] == nullptr, c.Reloads) << c.Remembered;
        EXPECT_EQ(world->Player->X, StartX(c.Remembered));
        EXPECT_EQ(assets::LoadedBackground(), std::min(c.Remembered, 4));
        // The run's own fade-in, started by the reset, goes on either way.
        EXPECT_TRUE(PlayGlobals.FadeInActive);
        EXPECT_EQ(PlayGlobals.FadeInCounter, 1);
    }
}

TEST_F(EventsTest, MapChangeDuringAFadeInContinuesIt) {
    PlayGlobals.FadeInCounter = 10;
    StepOn(18);
    Events();
    EXPECT_EQ(world->Map->MapIndex, 2);
    EXPECT_TRUE(PlayGlobals.FadeInActive);
    EXPECT_EQ(PlayGlobals.FadeInCounter, 11);
}

TEST_F(EventsTest, DeathDuringAFadeInLetsTheFadeInDecideControl) {
    PlayGlobals.PlayerDead = 1;
    PlayGlobals.FadeInCounter = 20;
    Events();
    EXPECT_TRUE(PlayGlobals.PlayerControllable);
    EXPECT_EQ(PlayGlobals.DeathFadeCounter, 5);
}

TEST_F(EventsTest, AMapThatFailsToLoadIsReported) {
    std::filesystem::remove_all(Stage->MapDirectory(3));
    StepOn(19);
    Events();
    EXPECT_TRUE(world->LoadFailed);
    EXPECT_NE(world->LoadFailure.find("map/04"), std::string::npos) << world->LoadFailure;
    EXPECT_EQ(world->LastMapIndex, 3);
}

// Requests go into the lowest free slot; with none free they wait.
TEST_F(EventsTest, ProjectileRequestsAreServedIntoTheLowestFreeSlot) {
    world->Slots[0] = std::make_unique<StandInActor>(0.0F, 0.0F, 1);
    world->Slots[2] = std::make_unique<StandInActor>(0.0F, 0.0F, 1);
    PlayGlobals.SlashRequest = true;
    PlayGlobals.SlashX = 400;
    PlayGlobals.SlashY = 250;
    PlayGlobals.SlashFacing = 1;
    PlayGlobals.ThrowRequest = true;
    PlayGlobals.ThrowX = 900;
    PlayGlobals.ThrowY = 100;
    PlayGlobals.PlayerX = 900 - 300;
    PlayGlobals.PlayerY = 100 + 400;
    Events();
    EXPECT_FALSE(PlayGlobals.SlashRequest);
    EXPECT_FALSE(PlayGlobals.ThrowRequest);
    const auto* slash = dynamic_cast<SwordHitting*>(world->Slots[1].get());
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->X, 400);
    EXPECT_EQ(slash->Y, 250);
    EXPECT_EQ(slash->Facing, 1);
    EXPECT_EQ(slash->Age, 0);
    const auto* star = dynamic_cast<ShurikenHitting*>(world->Slots[3].get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->X, 900);
    EXPECT_EQ(star->Y, 100);
    // Toward the player at about 20 pixels a frame (the quick root is close).
    EXPECT_NEAR(star->Vx, -12, 0.05);
    EXPECT_NEAR(star->Vy, 16, 0.05);

    for (int i = 0; i < World::SlotCount; ++i) {
        if (!world->Slots[static_cast<size_t>(i)]) {
            world->Slots[static_cast<size_t>(i)] = std::make_unique<StandInActor>(0.0F, 0.0F, 1);
        }
    }
    PlayGlobals.SlashRequest = true;
    PlayGlobals.ThrowRequest = true;
    Events();
    EXPECT_TRUE(PlayGlobals.SlashRequest);
    EXPECT_TRUE(PlayGlobals.ThrowRequest);
    world->Slots[40].reset();
    Events();
    EXPECT_FALSE(PlayGlobals.SlashRequest);  // the slash came first
    EXPECT_TRUE(PlayGlobals.ThrowRequest);
    EXPECT_NE(dynamic_cast<SwordHitting*>(world->Slots[40].get()), nullptr);
}

// The reset that comes with a new World leaves requests alone: one still
// pending is served in the new World's first frame, at the stored position.
TEST_F(EventsTest, APendingRequestIsServedInANewWorld) {
    PlayGlobals.ThrowRequest = true;
    PlayGlobals.ThrowX = 333;
    PlayGlobals.ThrowY = 222;
    NewWorld();
    ResetPlayGlobals();
    kit::ClsDrawScreen();
    world->FrameUpdate(play::ReadFrameInput());
    const auto* star = dynamic_cast<ShurikenHitting*>(world->Slots[0].get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->X, 333);
    EXPECT_EQ(star->Y, 222);
    EXPECT_FALSE(PlayGlobals.ThrowRequest);
}

TEST_F(EventsTest, StarAimedFromThePlayersOwnPositionStandsStill) {
    struct Case {
        float Dx;
        float Dy;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1e-30F}, Case{-1e-20F, 0}}) {
        PlayGlobals.ThrowX = 500;
        PlayGlobals.ThrowY = 500;
        PlayGlobals.PlayerX = 500 + c.Dx;
        PlayGlobals.PlayerY = 500 + c.Dy;
        PlayGlobals.ThrowRequest = true;
        std::unique_ptr<Object> slot;
        SpawnShurikenHitting(slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(PlayGlobals.ThrowRequest);
        EXPECT_TRUE(std::isfinite(slot->Vx)) << c.Dx << "," << c.Dy;
        EXPECT_TRUE(std::isfinite(slot->Vy)) << c.Dx << "," << c.Dy;
        if (c.Dx == 0 && c.Dy == 0) {
            EXPECT_EQ(slot->Vx, 0);
            EXPECT_EQ(slot->Vy, 0);
        }
    }
}

}  // namespace
