#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArtTest.h"
#include "StandInActor.h"
#include "StandInArt.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "stage/Backgrounds.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "stage/TileShapes.h"
#include "world/World.h"

namespace {

using testsupport::StandInActor;

// A stand-in that marks its drawing with a box of this colour.
std::unique_ptr<StandInActor> Marker(std::uint32_t colour) {
    auto actor = std::make_unique<StandInActor>();
    actor->Colour = colour;
    return actor;
}

// The player starts in column 2, row 1 on a floor along row 3; a block of
// kind 1 scenery sits in column 5, row 1 and a full block in column 6, row 1.
const std::vector<std::string> SmallMap = {
    "........",
    "..S..+#.",
    "........",
    "########",
};

class WorldTest : public testsupport::ArtTest {
protected:
    // This hides the base class's static function of the same name, so the base must be called
    // explicitly, and first, because Stage is used right after it.
    static void SetUpTestSuite() {
        ArtTest::SetUpTestSuite();
        testsupport::WriteBmp(Stage->Root() / "Graphics" / "BG1.png", 64, 64, 10, 20, 30);
    }
    // The order matters: the map must be on disk before the World is constructed, and the sound
    // record is cleared last so that Count sees only what happens after construction.
    void SetUp() override {
        ArtTest::SetUp();
        // These frames are played long after the map faded in: no veil, no
        // frozen player.
        PlayGlobals.FadeInActive = false;
        Stage->WriteMap(0, SmallMap);
        world = std::make_unique<World>();
        ASSERT_FALSE(world->LoadFailed) << world->LoadFailure;
        kit::headless::ClearSoundCalls();
    }
    void TearDown() override { world.reset(); }

    // One frame as the play scene runs it.
    int Frame(int mouseX = 800, int mouseY = 450, int buttons = 0) {
        kit::headless::SetMouse(mouseX, mouseY, buttons);
        kit::ClsDrawScreen();
        const int result = world->FrameUpdate(play::ReadFrameInput());
        kit::ScreenFlip();
        return result;
    }
    static const std::vector<kit::headless::DrawCall>& Drawn() { return kit::headless::LastFrameCalls(); }
    static int Count(const std::string& op, int sound) {
        int n = 0;
        for (const kit::headless::SoundCall& call : kit::headless::SoundCalls()) {
            n += call.Op == op && call.Sound == sound ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldTest, BuildsOnMapZeroWithThePlayerAtItsStart) {
    // Tiles are 96 pixels wide and the player starts at the centre of its cell: column 2 gives 192
    // + 48 = 240, and row 1 gives 96 + 48 = 144.
    EXPECT_EQ(world->Player->X, 2 * 96 + 48);
    EXPECT_EQ(world->Player->Y, 96 + 48);
    EXPECT_EQ(world->Map->MapIndex, 0);
    EXPECT_EQ(world->Map->Width, 8);
    EXPECT_EQ(world->LastMapIndex, 0);
    EXPECT_EQ(world->DeathCount, 0);
    // Construction chooses the music but does not start it: PlayingMusic stays at -1 until a frame
    // asks for the sound.
    EXPECT_EQ(world->PlayingMusic, -1);
    EXPECT_EQ(PlayGlobals.CurrentMusic, assets::StageMusic);
    EXPECT_NE(assets::BackgroundImage, -1);
    for (const auto& slot : world->Slots) {
        EXPECT_EQ(slot, nullptr);
    }
    EXPECT_EQ(world->FreeSlot(), 0);
}

TEST_F(WorldTest, AMissingMapIsReportedAndPlayDoesNotBreak) {
    world.reset();
    // The rest of the map stays intact, so the failure text has to name this one file.
    std::filesystem::remove(Stage->MapDirectory(0) / "Mover.csv");
    world = std::make_unique<World>();
    EXPECT_TRUE(world->LoadFailed);
    EXPECT_NE(world->LoadFailure.find("Mover.csv"), std::string::npos) << world->LoadFailure;
    // The shell stops at the next frame; a frame run anyway must still be safe.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(), World::ResultPlay);
    }
}

// Damaged map files either fail the load or load as something playable;
// either way a few frames of play must run safely.
TEST_F(WorldTest, DamagedMapFilesNeverBreakPlay) {
    struct Case {
        const char* Name;
        const char* File;
        std::string Text;
    };
    const Case cases[] = {
        {"absurd size", "info.ini", "[header]\nwidth=100000\nheight=100000\n"},
        {"negative size", "info.ini", "[header]\nwidth=-5\nheight=3\n"},
        {"no header", "info.ini", ""},
        {"garbage terrain", "Terrain.csv", std::string("\xff\x00,,\"x\n9999999999,-7,\n", 20)},
        {"truncated terrain", "Terrain.csv", "2,2,"},
        {"empty movers", "Mover.csv", ""},
    };
    for (const Case& c : cases) {
        world.reset();
        Stage->WriteMap(0, SmallMap);
        {
            std::ofstream out(Stage->MapDirectory(0) / c.File, std::ios::binary | std::ios::trunc);
            out << c.Text;
        }
        world = std::make_unique<World>();
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(Frame(1200 - 20 * i, 300 + (i % 3) * 20, kit::MouseLeft), World::ResultPlay) << c.Name;
        }
        EXPECT_TRUE(std::isfinite(world->Player->X)) << c.Name;
        EXPECT_TRUE(std::isfinite(world->Player->Y)) << c.Name;
    }
}

TEST_F(WorldTest, DestructionStopsTheMusic) {
    // No frame has run, so PlayingMusic is still -1; the stop must therefore go by
    // PlayGlobals.CurrentMusic.
    PlayGlobals.CurrentMusic = 4321;
    world.reset();
    EXPECT_EQ(Count("Stop", 4321), 1);
}

// The frame draws, in order: the white clear, the background, the player, the
// slot actors in slot order, the stars, the sword, then the heads-up display.
TEST_F(WorldTest, DrawOrderOfAFrame) {
    auto first = Marker(0xFF000001U);
    auto beaten = Marker(0xFF000002U);
    beaten->HpLossPerUpdate = 1;
    auto last = Marker(0xFF000003U);
    world->Slots[3] = std::move(last);
    world->Slots[1] = std::move(beaten);
    world->Slots[0] = std::move(first);
    world->Player->Stars[2].Launch(world->Player->X, world->Player->Y, 1, 0);
    world->Player->Blade.Live = 1;
    world->Player->Blade.Timer = 5;

    Frame();
    std::vector<std::string> order;
    for (const kit::headless::DrawCall& call : Drawn()) {
        std::string name = call.Op;
        if (call.Op == "DrawBox" && call.X2 == 1) {
            name = "marker " + std::to_string(call.Colour & 0xFF);
        } else if (call.Image == assets::ShurikenImage) {
            name = "star";
        } else if (call.Image == assets::SwordImage) {
            name = "sword";
        } else if (call.Image == assets::CursorFrames[2]) {
            name = "cursor";
        } else if (call.Image >= 0 && call.Image == world->Player->Frames[17]) {
            name = "player";
        }
        order.push_back(name);
    }
    const std::vector<std::string> expected = {
        "DrawBox", "DrawGraph", "player",  "marker 1",   "marker 3", "star",
        "sword",   "DrawBox",   "DrawBox", "DrawCircle", "cursor",
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(world->Slots[1], nullptr);  // beaten and gone before the drawing

    const auto& calls = Drawn();
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls[0].Colour, kit::GetColor(255, 255, 255));
    EXPECT_EQ(calls[0].X2, 1600);
    EXPECT_EQ(calls[0].Y2, 900);
    EXPECT_EQ(calls[7].Colour, 0U);
    EXPECT_EQ(calls[7].X1, 32);
    EXPECT_EQ(calls[7].Y1, 45);
    EXPECT_EQ(calls[7].X2, 352);
    EXPECT_EQ(calls[7].Y2, 90);
    EXPECT_EQ(calls[8].Colour, kit::GetColor(255, 0, 0));
    EXPECT_EQ(calls[9].BlendMode, kit::BlendMulA);
    EXPECT_EQ(calls[9].BlendParameter, 30);
    EXPECT_EQ(calls[9].X1, 800);
    EXPECT_EQ(calls[9].Y1, 450);
    EXPECT_EQ(calls[9].X2, 120);  // the radius, as the kit records circles
    EXPECT_EQ(calls[10].BlendMode, kit::BlendNone);
}

TEST_F(WorldTest, HitPointBarWidths) {
    struct Case {
        int Hp;
        int Right;
    };
    // The right edge is 32 + 32 * Hp: 10 points give 352, the full backing, and 1 point gives 64.
    // At 0 the edge falls on 32, and the empty bar is still drawn as one box.
    for (const Case c : {Case{10, 352}, Case{1, 64}, Case{2, 96}, Case{0, 32}}) {
        world->Player->Hp = c.Hp;
        Frame();
        std::vector<kit::headless::DrawCall> red;
        for (const kit::headless::DrawCall& call : Drawn()) {
            if (call.Op == "DrawBox" && call.Colour == kit::GetColor(255, 0, 0)) {
                red.push_back(call);
            }
        }
        ASSERT_EQ(red.size(), 1U) << c.Hp;
        EXPECT_EQ(red[0].X1, 32);
        EXPECT_EQ(red[0].X2, c.Right) << c.Hp;
    }
}

// 14393 at (912, 493) is the nearest whole-pixel point inside 120 pixels
// (14399 is no sum of two squares); 14400 at (920, 450) is outside.
TEST_F(WorldTest, CursorFrameByDistanceAndButtons) {
    struct Case {
        int X;
        int Y;
        int Buttons;
        int Frame;
    };
    const Case cases[] = {
        {912, 493, 0, 2},
        {912, 493, kit::MouseLeft, 2},
        {920, 450, 0, 0},
        {920, 450, kit::MouseLeft, 1},
        {920, 450, kit::MouseLeft | kit::MouseRight, 0},
        {100, 800, kit::MouseRight, 0},
    };
    for (const Case& c : cases) {
        Frame(c.X, c.Y, c.Buttons);
        const kit::headless::DrawCall& cursor = Drawn().back();
        EXPECT_EQ(cursor.Image, assets::CursorFrames[c.Frame]) << c.X << "," << c.Y;
        EXPECT_EQ(cursor.X1, c.X);
        EXPECT_EQ(cursor.Y1, c.Y);
        Frame(800, 450, 0);  // let go between cases
    }
}

// The placements themselves are checked against the paintings by the map
// generator's tests; here the world draws each map's as placed, a stretched
// one over the fixture's 8 x 4 cells.
TEST_F(WorldTest, BackgroundOriginByMapIndex) {
    for (int index = 0; index < backgrounds::MapCount; ++index) {
        SCOPED_TRACE(index);
        const backgrounds::Placement place = backgrounds::Of(index);
        world->Map->MapIndex = index;
        Frame();
        const kit::headless::DrawCall& background = Drawn()[1];
        const int x1 = static_cast<int>(static_cast<float>(place.OriginX) - PlayGlobals.CameraX);
        const int y1 = static_cast<int>(static_cast<float>(place.OriginY) - PlayGlobals.CameraY);
        EXPECT_EQ(background.X1, x1);
        EXPECT_EQ(background.Y1, y1);
        EXPECT_FALSE(background.Fill);
        if (place.Stretched) {
            EXPECT_EQ(background.Op, "DrawExtendGraph");
            EXPECT_EQ(background.X2, x1 + 8 * TileSize);
            EXPECT_EQ(background.Y2, y1 + 4 * TileSize);
        } else {
            EXPECT_EQ(background.Op, "DrawGraph");
        }
    }
}

TEST_F(WorldTest, CameraCentresThePlayerAndInputFollowsTheHurtTimer) {
    // The timer drops by one per frame and input returns at 30, so 32 puts the two frames on
    // either side of that limit.
    world->Player->InvincibleTimer = 32;
    Frame();
    EXPECT_EQ(PlayGlobals.CameraX, world->Player->X - 800);
    EXPECT_EQ(PlayGlobals.CameraY, world->Player->Y - 450);
    EXPECT_FALSE(world->Player->InputEnabled);  // 31 left
    Frame();
    EXPECT_TRUE(world->Player->InputEnabled);  // 30 left
}

TEST_F(WorldTest, FallingOutOfTheMapNeedsToPassItsFloor) {
    PlayGlobals.PlayerControllable = false;  // the player stays where it is put
    world->Player->X = 7 * 96 + 300;         // beside the map: nothing to land on
    // Four rows of 96 pixels end at 384. Standing exactly on that edge is not yet a fall; the
    // comparison is strict, so half a pixel more is.
    world->Player->Y = 4 * 96;
    Frame();
    EXPECT_EQ(PlayGlobals.PlayerDead, 0);
    world->Player->Y = 4 * 96 + 0.5F;
    Frame();
    EXPECT_EQ(PlayGlobals.PlayerDead, 1);
}

TEST_F(WorldTest, AFrozenPlayerStillCollidesAndItsWeaponsMove) {
    for (int i = 0; i < 30; ++i) {
        Frame();  // come to rest on the floor
    }
    Ninja& player = *world->Player;
    ASSERT_FALSE(player.Airborne);
    PlayGlobals.PlayerControllable = false;
    player.Vx = 10;
    player.Vy = 10;
    player.AccelX = 1;
    player.ThrowPoseTimer = 7;
    player.Y -= 5;  // lifted off the floor: collision must find it airborne
    // Y was changed by hand, so the capsule must be brought along before the frame tests it
    // against the terrain.
    player.UpdateHitbox();
    player.Stars[0].Launch(player.X, player.Y - 150, 1, 0);
    const float starX = player.Stars[0].X;
    const float x = player.X;
    // The pointer and the button differ from the resting frames, so any input that got through
    // would change MouseX from 800.
    Frame(1200, 200, kit::MouseLeft);
    EXPECT_EQ(player.Vx, 0);
    EXPECT_EQ(player.Vy, 0);
    EXPECT_EQ(player.AccelX, 0);
    EXPECT_EQ(player.X, x);
    // An unchanged timer shows that the player's own update was skipped, while the star below
    // still flew its 30 pixels.
    EXPECT_EQ(player.ThrowPoseTimer, 7);
    EXPECT_EQ(player.MouseX, 800);  // the mouse is not even read
    EXPECT_TRUE(player.Airborne);
    EXPECT_EQ(player.Stars[0].X, starX + 30);
}

TEST_F(WorldTest, StarsStopInSolidCellsOnly) {
    struct Case {
        const char* Name;
        float X;
        float Y;
        bool Stops;
    };
    // Positions are where the star is after this frame's flight of 30 px right.
    const Case cases[] = {
        {"scenery kind 1", 5 * 96 + 10, 96 + 40, false},
        {"full block", 6 * 96 + 10, 96 + 40, true},
        {"floor", 3 * 96, 3 * 96 + 10, true},
        {"outside the map", 8 * 96 + 10, 3 * 96 + 10, false},
        {"above the map", 3 * 96, -200, false},
    };
    for (const Case& c : cases) {
        Shuriken& star = world->Player->Stars[0];
        // Launched 30 pixels short, the star reaches the listed position with this frame's flight,
        // and the cell there decides whether it stops.
        star.Launch(c.X - 30, c.Y, 1, 0);
        Frame();
        EXPECT_EQ(star.Live == 0, c.Stops) << c.Name;
        // A star that did not stop is still flying, so it is put out by hand before the next case.
        star.Live = 0;
    }
}

TEST_F(WorldTest, HeadRoomLooksAtTheCell94PixelsAbove) {
    Ninja& player = *world->Player;
    PlayGlobals.PlayerControllable = false;
    player.X = 6 * 96 + 48;  // 94 pixels above lies in the full block of row 1
    // Y is 250, so the point 94 pixels above is at 156, inside row 1 (96 to 191); X 624 puts it in
    // column 6, the full block.
    player.Y = 96 + 94 + 60;
    player.UpdateHitbox();
    Frame();
    EXPECT_FALSE(player.HeadRoom);
    player.X = 5 * 96 + 48;  // in scenery
    // Y is set again because the collision of the frame before may have moved the player.
    player.Y = 96 + 94 + 60;
    player.UpdateHitbox();
    Frame();
    EXPECT_TRUE(player.HeadRoom);
}

TEST_F(WorldTest, MusicIsAskedForUntilItPlaysAndNeverAgain) {
    // Not a loaded sound: the kit reports -1 for it, which counts as settled.
    PlayGlobals.CurrentMusic = 777;
    Frame();
    Frame();
    // Two frames, one request: after the first, PlayingMusic equals CurrentMusic and nothing more
    // is asked for.
    EXPECT_EQ(Count("Play", 777), 1);
    EXPECT_EQ(world->PlayingMusic, 777);
    PlayGlobals.CurrentMusic = -1;  // as during the boss's entrance
    Frame();
    Frame();
    // The value -1 takes the same path as a real handle: it is requested once and then counts as
    // settled.
    EXPECT_EQ(Count("Play", -1), 1);
    EXPECT_EQ(world->PlayingMusic, -1);
    EXPECT_EQ(Count("Stop", 777), 0);  // whoever changes the music stops the old one
}

TEST_F(WorldTest, ResultOfAFrame) {
    struct Case {
        int Fade;
        int BossDefeated;
        int Result;
        int Deaths;
    };
    // The death fade has to pass 1000, so 1000 itself still plays on. When the boss is beaten in
    // the same frame, the game over wins.
    const Case cases[] = {
        {1000, 0, World::ResultPlay, 0},
        {1001, 0, World::ResultGameOver, 1},
        {0, 1, World::ResultGameClear, 0},
        {1001, 1, World::ResultGameOver, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, so DeathCount starts at 0. Replacing the old world destroys
        // it, and clearing the sound record afterwards drops the stop this causes.
        SetUp();
        // Set after SetUp because building a World chooses its own CurrentMusic.
        PlayGlobals.CurrentMusic = 55;
        PlayGlobals.DeathFadeCounter = c.Fade;
        PlayGlobals.BossDefeated = c.BossDefeated;
        EXPECT_EQ(Frame(), c.Result) << c.Fade << " " << c.BossDefeated;
        EXPECT_EQ(world->DeathCount, c.Deaths);
        EXPECT_EQ(Count("Stop", 55), c.Result == World::ResultPlay ? 0 : 1);
    }
}

TEST_F(WorldTest, SlotActorsRestWhileEnemiesAreInactive) {
    auto marker = Marker(0xFF000009U);
    marker->TerrainCollision = true;
    StandInActor& seen = *marker;
    world->Slots[7] = std::move(marker);
    Frame();
    EXPECT_EQ(seen.Updates, 1);
    EXPECT_GE(seen.HitboxUpdates, 1);
    PlayGlobals.EnemiesActive = false;
    seen.HpLossPerUpdate = 5;
    seen.Hp = 0;  // would be removed if the step ran
    Frame();
    EXPECT_EQ(seen.Updates, 1);
    ASSERT_NE(world->Slots[7], nullptr);
    int markers = 0;
    for (const kit::headless::DrawCall& call : Drawn()) {
        markers += call.Op == "DrawBox" && call.X2 == 1 ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);  // still drawn
    EXPECT_EQ(world->FreeSlot(), 0);
}

TEST(PlayGlobalsResetTest, SetsTheTenRunValuesOnly) {
    PlayGlobals.CameraX = 5;
    PlayGlobals.PlayerX = 6;
    PlayGlobals.SlashRequest = true;
    PlayGlobals.ThrowRequest = true;
    PlayGlobals.CurrentMusic = 9;
    PlayGlobals.FadeInActive = false;
    PlayGlobals.FadeInCounter = 20;
    PlayGlobals.PlayerControllable = false;
    PlayGlobals.EnemiesActive = false;
    PlayGlobals.PlayerDead = 1;
    PlayGlobals.DeathFadeCounter = 300;
    PlayGlobals.BossTriggered = true;
    PlayGlobals.BossDefeated = 1;
    PlayGlobals.BossState = 2;
    PlayGlobals.BossCounter = 40;
    ResetPlayGlobals();
    EXPECT_TRUE(PlayGlobals.FadeInActive);
    EXPECT_EQ(PlayGlobals.FadeInCounter, 0);
    EXPECT_TRUE(PlayGlobals.PlayerControllable);
    EXPECT_TRUE(PlayGlobals.EnemiesActive);
    EXPECT_EQ(PlayGlobals.PlayerDead, 0);
    EXPECT_EQ(PlayGlobals.DeathFadeCounter, 0);
    EXPECT_FALSE(PlayGlobals.BossTriggered);
    EXPECT_EQ(PlayGlobals.BossDefeated, 0);
    EXPECT_EQ(PlayGlobals.BossState, 0);
    EXPECT_EQ(PlayGlobals.BossCounter, 0);
    EXPECT_EQ(PlayGlobals.CameraX, 5);
    EXPECT_EQ(PlayGlobals.PlayerX, 6);
    EXPECT_TRUE(PlayGlobals.SlashRequest);
    EXPECT_TRUE(PlayGlobals.ThrowRequest);
    EXPECT_EQ(PlayGlobals.CurrentMusic, 9);
    PlayGlobals = PlayGlobalsState{};
}

}  // namespace

namespace {

// A slot actor whose body is a disc at its position, for the weapons to hit.
class Target : public Object {
public:
    explicit Target(int hp) { Hp = hp; }
    void UpdateHitbox() override {}
    // Both ends of the capsule lie on the same point, which makes it a disc of radius 50. Hit is
    // filled only here, so the actor must be updated before a weapon can strike it.
    void Update() override { Hit = {X, Y, 50, X, Y}; }
    void Draw() override {}
};

TEST_F(WorldTest, KillsCountWhatTheWeaponsBeatByKind) {
    // One target a star brings to 0, one it only hurts, and one that runs out
    // by itself the way an enemy's projectile does.
    const float y = world->Player->Y - 300;
    auto beaten = std::make_unique<Target>(1);
    beaten->X = world->Player->X + 400;
    beaten->Y = y;
    auto hurt = std::make_unique<Target>(2);
    hurt->X = world->Player->X - 400;
    hurt->Y = y;
    world->Slots[3] = std::move(beaten);
    world->Slots[4] = std::move(hurt);
    world->Slots[5] = Marker(0xFF000005U);
    static_cast<StandInActor&>(*world->Slots[5]).HpLossPerUpdate = 1;
    world->Player->Stars[0].Launch(world->Player->X + 370, y, 1, 0);
    world->Player->Stars[1].Launch(world->Player->X - 370, y, -1, 0);
    Frame();
    EXPECT_FALSE(world->Slots[3]);
    EXPECT_TRUE(world->Slots[4]);
    EXPECT_FALSE(world->Slots[5]);
    const std::map<std::string, int> expected = {{"(anonymous namespace)::Target", 1}};
    EXPECT_EQ(world->Kills, expected);
}

}  // namespace

// Fixture rows read the maps' legend: the loader finds the terrain, movers
// and events a map source with the same characters would give, and a
// character the legend does not know is refused rather than read as free.
TEST(FixtureStageTest, RowsReadTheMapsLegend) {
    const testsupport::FixtureStage stage;
    stage.WriteMap(0, {"S.b2", "+#^_"});
    StageMap map;
    float x = 0.0F;
    float y = 0.0F;
    std::string failure;
    ASSERT_TRUE(LoadStageMapFrom(x, y, map, stage.MapDirectory(0).string(), &failure)) << failure;
    EXPECT_EQ(x, 48.0F);  // the start cell, at the middle of its tile
    const int terrain[] = {0, 0, 0, 0, 1, 2, 0, 4};
    const int movers[] = {cells::Start, 0, cells::Boar, 0, 0, 0, 0, 0};
    const int events[] = {0, 0, 0, cells::FirstExit + 1, 0, 0, cells::Deadly, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(GridValue(map, map.TerrainGrid, i % 4, i / 4), terrain[i]) << "cell " << i;
        EXPECT_EQ(GridValue(map, map.MoverGrid, i % 4, i / 4), movers[i]) << "cell " << i;
        EXPECT_EQ(GridValue(map, map.EventGrid, i % 4, i / 4), events[i]) << "cell " << i;
    }
    ReleaseGrids(map);
    EXPECT_THROW(stage.WriteMap(1, {"S,#"}), std::invalid_argument);
}
