// Every row of the enemy kinds makes an enemy that matches it: the kind it
// answers to, the frame table it draws from, and a body that fills the cells
// the row says the map must keep free for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/enemies/EnemyFactory.h"
#include "play/Assets.h"
#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"
#include "stage/TileShapes.h"

namespace {

TEST(EnemyFactoryTest, EveryRowMakesItsOwnKind) {
    for (int i = 0; i < enemies::KindCount; ++i) {
        const EnemyKind& row = enemies::Kinds[i];
        SCOPED_TRACE(row.Name);
        const auto enemy = enemies::Make(row.Code);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(&enemy->Kind(), &row);
        EXPECT_EQ(enemy->Frames, assets::EnemyFrames[i]);
        EXPECT_GT(enemy->Hp, 0);
        EXPECT_TRUE(enemy->TerrainCollision);

        // Spawned at the centre of cell (5, 5), the capsule's ends stay in
        // that cell or reach into the one the row names.
        enemy->X = 5.5F * TileSize;
        enemy->Y = 5.5F * TileSize;
        enemy->UpdateHitbox();
        const Capsule& hit = enemy->Hit;
        const float left = std::min(hit.AX, hit.BX), top = std::min(hit.AY, hit.BY);
        const bool reachesUp = top < 5.0F * TileSize;
        const bool reachesLeft = left < 5.0F * TileSize - TileSize / 4.0F;
        EXPECT_EQ(reachesUp, row.Body == EnemyBody::Upright);
        EXPECT_EQ(reachesLeft, row.Body == EnemyBody::Lying);
    }
}

TEST(EnemyFactoryTest, CodesOfNoKindMakeNothing) {
    for (const int code : {0, cells::Start, cells::Consumed, 63, 67, 81, 83, 85}) {
        EXPECT_EQ(enemies::Make(code), nullptr) << code;
    }
}

// The rows tell the kinds apart by code, letter, name and sheet; the names
// themselves are pinned by the shipped replays' kill counts.
TEST(EnemyFactoryTest, RowsAreUnique) {
    for (int i = 0; i < enemies::KindCount; ++i) {
        const EnemyKind& a = enemies::Kinds[i];
        for (int j = 0; j < i; ++j) {
            const EnemyKind& b = enemies::Kinds[j];
            EXPECT_NE(a.Code, b.Code) << a.Name;
            EXPECT_NE(a.Letter, b.Letter) << a.Name;
            EXPECT_NE(std::string(a.Name), b.Name);
            EXPECT_NE(std::string(a.Sheet), b.Sheet) << a.Name;
        }
    }
}

}  // namespace
