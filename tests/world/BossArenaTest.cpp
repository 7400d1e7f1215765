// The boss in the shipped last map's arena, with the game's own terrain
// collision: it stays inside, every roll ends against a wall, and a ninja
// has room to keep out of its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "actors/boss/Kulipotch.h"
#include "actors/player/Ninja.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"
#include "stage/StageMap.h"
#include "world/CapsuleTests.h"
#include "world/TerrainCollision.h"

namespace {

constexpr int BossMap = 6;  // map index of the last map
// The arena: columns 8 to 24, rows 16 to 24, its floor at row 25.
constexpr float ArenaLeft = 8 * 96;
constexpr float ArenaRight = 25 * 96;
constexpr float ArenaTop = 16 * 96;
constexpr float ArenaFloor = 25 * 96;

class BossArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetContentRoot("");
        if (!std::filesystem::exists(kit::ContentPath("stage/01/map/07/Terrain.csv"))) {
            GTEST_SKIP() << "no shipped maps under " << kit::ContentRoot();
        }
        PlayGlobals = PlayGlobalsState{};
        map = std::make_unique<StageMap>();
        map->MapIndex = BossMap;
        float x = 0;
        float y = 0;
        std::string failure;
        ASSERT_TRUE(LoadStageMap(x, y, *map, kit::ContentRoot(), &failure)) << failure;
        boss = std::make_unique<Kulipotch>();
        boss->X = 1584;
        boss->Y = 2256;
    }
    void TearDown() override {
        if (map) {
            ReleaseGrids(*map);
        }
    }
    // One frame of the boss as the world runs it.
    void Step() {
        boss->Update();
        CollideWithTerrain(*boss, *map);
        if (std::getenv("VASKOREL_TRACE") != nullptr) {
            std::printf("hop %d t %3d x %7.2f y %7.2f vx %6.2f vy %6.2f air %d ball %d\n", boss->HopCount,
                        boss->PhaseTimer, boss->X, boss->Y, boss->Vx, boss->Vy, boss->Airborne, boss->AltForm);
        }
    }

    std::unique_ptr<StageMap> map;
    std::unique_ptr<Kulipotch> boss;
};

// Wherever the ninja keeps to, the boss stays inside the arena (neither the
// ceiling nor the shaft above lets it out) and every roll ends against a wall
// rather than running its full time.
TEST_F(BossArenaTest, TheBossStaysInsideAndEveryRollEndsAtAWall) {
    struct Case {
        const char* where;
        float playerX;  // 0: the ninja runs from one end to the other now and then
    };
    const Case cases[] = {
        {"left end", 800},         {"on the low platform", 1104}, {"middle", 1584},
        {"under the shaft", 2112}, {"right end", 2350},           {"running to and fro", 0},
    };
    for (const Case& c : cases) {
        boss = std::make_unique<Kulipotch>();
        boss->X = 1584;
        boss->Y = 2256;
        int rolls = 0;
        int wallStops = 0;
        for (int frame = 0; frame < 4000; ++frame) {
            PlayGlobals.PlayerX = c.playerX > 0 ? c.playerX : ((frame / 700) % 2 == 0 ? 850.0F : 2300.0F);
            const bool rolling = boss->HopCount == Kulipotch::HopsPerCycle && boss->PhaseTimer >= boss->RollStart &&
                                 boss->PhaseTimer < boss->RollEnd;
            rolls += rolling && boss->PhaseTimer == boss->RollStart ? 1 : 0;
            Step();
            wallStops += rolling && boss->PhaseTimer == boss->RollEnd + 1 && !boss->AltForm ? 1 : 0;
            const float left = std::min(boss->Hit.AX, boss->Hit.BX) - 96;
            const float right = std::max(boss->Hit.AX, boss->Hit.BX) + 96;
            ASSERT_GE(left, ArenaLeft - 1) << c.where << " frame " << frame;
            ASSERT_LE(right, ArenaRight + 1) << c.where << " frame " << frame;
            ASSERT_GE(boss->Y - 96, ArenaTop - 1) << c.where << " frame " << frame;
            ASSERT_LE(boss->Y + 96, ArenaFloor + 1) << c.where << " frame " << frame;
        }
        EXPECT_GE(rolls, 10) << c.where;
        EXPECT_EQ(wallStops, rolls) << c.where;
    }
}

// A ninja standing on the low platform is out of the ball's way: the ball
// rolls beneath it to the wall without touching it.
TEST_F(BossArenaTest, TheBallRollsUnderTheLowPlatform) {
    Ninja ninja;
    ninja.X = 1104;
    ninja.Y = 2000;
    for (int i = 0; i < 30; ++i) {
        ninja.Vy = 10;
        ninja.Y += ninja.Vy;
        ninja.UpdateHitbox();
        CollideWithTerrain(ninja, *map);
    }
    ASSERT_FALSE(ninja.Airborne);
    ASSERT_NEAR(ninja.Y + 93, 22 * 96, 1.0F);  // on the platform's top
    PlayGlobals.PlayerX = ninja.X;

    boss->X = 2112;
    boss->HopCount = Kulipotch::HopsPerCycle;
    bool passedUnder = false;
    while (boss->HopCount == Kulipotch::HopsPerCycle) {
        Step();
        ASSERT_FALSE(CapsulesOverlap(boss->Hit, ninja.Hit)) << "T " << boss->PhaseTimer;
        passedUnder |= boss->AltForm && boss->X < ninja.X;
    }
    EXPECT_TRUE(passedUnder);
    EXPECT_LT(boss->X, ArenaLeft + 96 + 1);  // stopped by the left wall
}

}  // namespace
