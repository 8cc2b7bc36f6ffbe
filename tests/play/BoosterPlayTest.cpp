// Boosters, start items and the booster hint on the real layer: what each does to the board,
// what it costs, and that the follow-up always comes once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Settings.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "support/LayerFixture.h"
#include "support/PlayerDataScope.h"

namespace play_test {
namespace {

class BoosterPlayTest : public LayerFixture {
protected:
    // Start items are charged to the player's store: the test has a store of its own.
    test_support::PlayerDataScope store{"booster"};
    CandySprite* findPiece(CandyType type) const {
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                CandySprite* c = candy(row, col);
                if (c && c->isAlive() && c->getType() == type) return c;
            }
        }
        return nullptr;
    }
    // Aims a booster as the scene does once the player picked the piece.
    bool aim(BoosterType type, CandySprite* target, int* doneCount) {
        layer->boosterSelecting = true;
        const bool accepted = layer->useBooster(type, target, nullptr, [doneCount] { ++*doneCount; });
        layer->boosterSelecting = false;
        return accepted;
    }
};

TEST_F(BoosterPlayTest, TheHintNamesTheBoosterThatReachesTheTargets) {
    const std::pair<const char*, BoosterType> cases[] = {
        {"hint_cross.txt", BOOSTER_CROSS},
        {"hint_bomb.txt", BOOSTER_BOMB},
        {"hint_hammer.txt", BOOSTER_HAMMER},
        {"hint_none.txt", BOOSTER_NONE},
    };
    for (const auto& [file, booster] : cases) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(loadLevel(file));
        ASSERT_TRUE(startPlay());
        EXPECT_EQ(board()->checkBoosterHint(), booster) << snapshot();
        dropLayer();
        test_support::drainCandyPools();
    }
}

TEST_F(BoosterPlayTest, AHammerOnACoveredPieceHitsOnlyTheCover) {
    ASSERT_TRUE(loadLevel("boosters.txt"));
    ASSERT_TRUE(startPlay());
    CandySprite* covered = nullptr;
    IntVec2 at;
    for (int row = 0; row < 7 && !covered; ++row) {
        for (int col = 0; col < 9 && !covered; ++col) {
            const auto* tops = board()->getTopCandies(row, col);
            if (tops && tops->count > 0) {
                covered = candy(row, col);
                at = IntVec2(row, col);
            }
        }
    }
    ASSERT_NE(covered, nullptr) << snapshot();
    int done = 0;
    ASSERT_TRUE(aim(BOOSTER_HAMMER, covered, &done));
    // A second press while the first one works is refused.
    int second = 0;
    EXPECT_FALSE(aim(BOOSTER_HAMMER, covered, &second));
    ASSERT_TRUE(waitForInput());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(candy(at.x, at.y), covered);
    EXPECT_TRUE(covered->isAlive());
    const auto* tops = board()->getTopCandies(at.x, at.y);
    EXPECT_TRUE(!tops || tops->count == 0);
}

TEST_F(BoosterPlayTest, ARainbowBoosterOnABombBlastsEveryPieceOfItsColour) {
    ASSERT_TRUE(loadLevel("boosters.txt"));
    ASSERT_TRUE(startPlay());
    CandySprite* bomb = findPiece(CandyType::BOMB);
    ASSERT_NE(bomb, nullptr);
    const CandyColor color = bomb->getColor();
    const IntVec2 bombAt = bomb->getPos();
    int ofTheColour = 0;
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 9; ++col) ofTheColour += candy(row, col) && candy(row, col)->getColor() == color;
    }
    const int scoreBefore = level.score;
    int done = 0;
    ASSERT_TRUE(aim(BOOSTER_RAINBOW, bomb, &done));
    ASSERT_TRUE(waitForInput()) << snapshot() << " state " << static_cast<int>(layer->getPlayState()) << " busy "
                                << board()->_busyCount << " done " << done;
    EXPECT_EQ(done, 1);
    // Every piece of the colour went with a blast around it: far more points than the pieces
    // of the colour alone; the bomb itself is gone.
    const CandySprite* now = candy(bombAt.x, bombAt.y);
    EXPECT_TRUE(!now || now->getType() != CandyType::BOMB || now->getColor() != color);
    EXPECT_GT(level.score - scoreBefore, 600 * 2 * ofTheColour);
}

TEST_F(BoosterPlayTest, ThreeStartItemsOnTwoFreeCandiesPlaceTwoAndChargeThree) {
    // No move on this board: the items are placed before play starts, as at a level's start.
    ASSERT_TRUE(loadLevel("two_free_candies.txt"));
    for (int k = 0; k < 3; ++k) level.itemFlags[k] = true;
    int done = 0;
    ASSERT_TRUE(board()->applyStartItems(0.0f, [&done] { ++done; }));
    driver.runUntil([&done] { return done > 0; }, 5.0);
    driver.step(120);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(countOfTypes({CandyType::PLANE, CandyType::HORIZONTAL, CandyType::VERTICAL, CandyType::BOMB}), 2);
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(GameData::getInstance()->getBoosterCount(type), 2) << type;
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(level.itemFlags[k]);
}

TEST_F(BoosterPlayTest, AWinStreakOfSixPlacesThreePiecesAndAddsThreeMoves) {
    ASSERT_TRUE(loadLevel("boosters.txt"));
    ASSERT_TRUE(startPlay());
    level.streakItemLevel = 6;
    const int movesBefore = level.remaining;
    int done = 0;
    ASSERT_TRUE(board()->applyStartItems(0.0f, [&done] { ++done; }));
    driver.step(30);  // 0.5 s: the first two items are placed, 0.4 s apart
    EXPECT_EQ(countOfTypes({CandyType::PLANE}), 1);
    driver.runUntil([&done] { return done > 0; }, 5.0);
    driver.step(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(countOfTypes({CandyType::RAINBOW}), 1);
    EXPECT_GE(countOfTypes({CandyType::HORIZONTAL, CandyType::VERTICAL}), 2);  // the placed one and (5,1)
    EXPECT_EQ(level.remaining, movesBefore + 3);
    EXPECT_EQ(level.streakItemLevel, 0);
    // Nothing was charged for a streak reward.
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(GameData::getInstance()->getBoosterCount(type), 3) << type;
}

TEST_F(BoosterPlayTest, NoStartItemsMeansTheFollowUpAtOnce) {
    ASSERT_TRUE(loadLevel("boosters.txt"));
    ASSERT_TRUE(startPlay());
    int done = 0;
    EXPECT_FALSE(board()->applyStartItems(0.3f, [&done] { ++done; }));
    EXPECT_EQ(done, 1);
}

TEST(BoosterCatalogue, SlotsAndEntries) {
    BoosterManager* m = BoosterManager::getInstance();
    EXPECT_EQ(m->getStartItemType(0), BOOSTER_START_PLANE);
    EXPECT_EQ(m->getStartItemType(2), BOOSTER_START_BOMB);
    EXPECT_EQ(m->getStartItemType(3), BOOSTER_NONE);
    EXPECT_EQ(m->getStartItemType(-1), BOOSTER_NONE);
    EXPECT_EQ(m->getInGameItemType(0), BOOSTER_HAMMER);
    EXPECT_EQ(m->getInGameItemType(4), BOOSTER_NONE);
    EXPECT_EQ(m->getInGameItemIndex(BOOSTER_START_BOMB), -1);
    EXPECT_EQ(m->getInGameItemIndex(BOOSTER_RAINBOW), 3);
    EXPECT_EQ(m->getItemPhase(BOOSTER_NONE), 0);
    EXPECT_EQ(m->getItemPhase(BOOSTER_CROSS), 1);
    EXPECT_EQ(m->getItemCost(BOOSTER_BOMB), 50);
    EXPECT_EQ(m->getItemImageFilename(BOOSTER_BOMB), "images/plist/img_atlas2/Item_line.png");
    EXPECT_EQ(m->getItem(static_cast<BoosterType>(42)).type, BOOSTER_NONE);
}

}  // namespace
}  // namespace play_test
