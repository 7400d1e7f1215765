#include <gtest/gtest.h>

#include "EnemyTest.h"
#include "actors/enemies/Boar.h"
#include "actors/enemies/Crow.h"
#include "actors/enemies/Spider.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/WeakSamurai.h"
#include "actors/enemies/Wolf.h"
#include "play/Assets.h"

namespace {

class EnemyStartTest : public enemytest::EnemyTest {};

// What every enemy has when the spawner has just built it: hit points,
// facing, its frames and its body capsule (a radius-48 capsule from A to B).
struct Start {
    int Hp;
    int Facing;
    const int* Frames;
    float AX, AY, BX, BY;
};

void ExpectStart(const Object& fresh, const Start& want) {
    EXPECT_EQ(fresh.Hp, want.Hp);
    EXPECT_EQ(fresh.Facing, want.Facing);
    EXPECT_TRUE(fresh.TerrainCollision);
    EXPECT_EQ(fresh.Frames, want.Frames);
    EXPECT_EQ(fresh.Hit.Radius, 48);
    EXPECT_EQ(fresh.Hit.AX, want.AX);
    EXPECT_EQ(fresh.Hit.AY, want.AY);
    EXPECT_EQ(fresh.Hit.BX, want.BX);
    EXPECT_EQ(fresh.Hit.BY, want.BY);
}

// Each kind as the spawner builds it, with the state of its own that the
// first frame reads.
TEST_F(EnemyStartTest, EachKindStartsAsTheSpawnerBuildsIt) {
    {
        SCOPED_TRACE("Boar");
        const Boar fresh;
        ExpectStart(fresh, {1, 1, assets::BoarFrames, 0.0F, 0.0F, -95.0F, 0.0F});
        EXPECT_EQ(fresh.Timer, 240);
        EXPECT_EQ(fresh.Charging, 0);
    }
    {
        SCOPED_TRACE("Crow");
        const Crow fresh;
        ExpectStart(fresh, {1, 0, assets::CrowFrames, 0.0F, 0.0F, 0.0F, 1.0F});
        EXPECT_EQ(fresh.Age, 0);
        EXPECT_EQ(fresh.FlightSpeed, 12.0F);
    }
    {
        SCOPED_TRACE("Spider");
        const Spider fresh;
        ExpectStart(fresh, {1, 0, assets::SpiderFrames, 47.0F, 0.0F, -47.0F, 0.0F});
        EXPECT_EQ(fresh.JumpTimer, 0);
    }
    {
        SCOPED_TRACE("WeakNinja");
        const WeakNinja fresh;
        ExpectStart(fresh, {2, 0, assets::WeakNinjaFrames, 0.0F, 0.0F, 0.0F, -95.0F});
        EXPECT_EQ(fresh.Alerted, 0);
        EXPECT_EQ(fresh.ThrowCooldown, 50);
    }
    {
        SCOPED_TRACE("WeakSamurai");
        const WeakSamurai fresh;
        ExpectStart(fresh, {2, 0, assets::WeakSamuraiFrames, 0.0F, 0.0F, 0.0F, -95.0F});
        EXPECT_EQ(fresh.WanderTimer, 0);
        EXPECT_EQ(fresh.SlashCooldown, 0);
    }
    {
        SCOPED_TRACE("Wolf");
        const Wolf fresh;
        ExpectStart(fresh, {5, 1, assets::WolfFrames, 0.0F, 0.0F, -95.0F, 0.0F});
        EXPECT_EQ(fresh.State, Wolf::Watching);
        EXPECT_EQ(fresh.Timer, 0);
    }
}

}  // namespace
