#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ArtTest.h"
#include "actors/projectiles/ShurikenHitting.h"
#include "actors/projectiles/SwordHitting.h"
#include "play/Assets.h"

namespace {

// What the world lets a projectile do over its life.
struct Life {
    int Contacts = 0;
    int Draws = 0;
};

class EnemyProjectileTest : public testsupport::ArtTest {
protected:
    // As the world runs a slot actor: update, then the contact test (which
    // does not look at Hp), removal at 0 hit points, and drawing for the
    // survivors.
    static Life Live(Object& projectile) {
        Life life;
        for (int frame = 0; frame < 1000; ++frame) {
            projectile.Update();
            ++life.Contacts;
            if (projectile.Hp <= 0) {
                break;
            }
            kit::ClsDrawScreen();
            projectile.Draw();
            life.Draws += static_cast<int>(CallsOf("DrawRotaGraph").size());
        }
        return life;
    }
};

TEST_F(EnemyProjectileTest, LifetimesAndShapes) {
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<Object>()> Make;
        int Radius;
        int Image;
        int Contacts;
        int Draws;
    };
    const Case cases[] = {
        {"slash", [] { return std::make_unique<SwordHitting>(); }, 100, assets::SwordImage, 21, 20},
        {"star", [] { return std::make_unique<ShurikenHitting>(); }, 40, assets::ShurikenImage, 101, 100},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Object> projectile = c.Make();
        EXPECT_EQ(projectile->Hp, 1) << c.Name;
        EXPECT_FALSE(projectile->TerrainCollision) << c.Name;
        EXPECT_EQ(projectile->Hit.Radius, c.Radius) << c.Name;
        EXPECT_EQ(projectile->Frames[0], c.Image) << c.Name;
        projectile->X = 300;
        projectile->Y = 200;
        const Life life = Live(*projectile);
        EXPECT_EQ(life.Contacts, c.Contacts) << c.Name;
        EXPECT_EQ(life.Draws, c.Draws) << c.Name;
        // Untouchable by the player's weapons to the end.
        EXPECT_EQ(projectile->InvincibleTimer, 60) << c.Name;
    }
}

TEST_F(EnemyProjectileTest, SlashStandsStillAndFacesItsSamuraisWay) {
    SwordHitting slash;
    slash.X = 1000;
    slash.Y = 600;
    slash.Facing = 1;
    PlayGlobals.CameraX = 200.5F;
    PlayGlobals.CameraY = 100;
    slash.Update();
    EXPECT_EQ(slash.X, 1000);
    EXPECT_EQ(slash.Y, 600);
    EXPECT_EQ(slash.Hit.AX, 1000);
    EXPECT_EQ(slash.Hit.AY, 600);
    EXPECT_EQ(slash.Hit.BX, 1000);
    EXPECT_EQ(slash.Hit.BY, 601);
    slash.Draw();
    const auto drawn = CallsOf("DrawRotaGraph");
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].X1, 799);
    EXPECT_EQ(drawn[0].Y1, 500);
    EXPECT_TRUE(drawn[0].Mirror);
    EXPECT_EQ(drawn[0].Angle, 0.0);
    // It keeps the blink test of every actor: an odd timer hides it.
    kit::ClsDrawScreen();
    slash.InvincibleTimer = 59;
    slash.Draw();
    EXPECT_TRUE(CallsOf("DrawRotaGraph").empty());
}

TEST_F(EnemyProjectileTest, StarFliesStraightAndSpins) {
    ShurikenHitting star;
    star.X = 100;
    star.Y = 100;
    star.Vx = 12;
    star.Vy = -16;
    for (int i = 0; i < 3; ++i) {
        star.Update();
    }
    EXPECT_EQ(star.X, 136);
    EXPECT_EQ(star.Y, 52);
    EXPECT_EQ(star.Hit.AX, 136);
    EXPECT_EQ(star.Hit.BY, 53);
    EXPECT_EQ(star.Age, 3);
    star.InvincibleTimer = 59;  // no blink test: drawn whatever the timer
    star.Draw();
    const auto drawn = CallsOf("DrawRotaGraph");
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].X1, 136);
    EXPECT_EQ(drawn[0].Y1, 52);
    EXPECT_EQ(drawn[0].Angle, -1.5);
    EXPECT_FALSE(drawn[0].Mirror);
}

}  // namespace
