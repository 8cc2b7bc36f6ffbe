// Hit rules of the blockers and collectables on real boards: jars next to a real match, a wooden
// box of three layers counting once for its target, a key bag that gives keys only while the level
// needs them, a compass under ice, a mirror leaving the colour that broke it, and every piece
// that survives a delayed hit standing again afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

class BlockerHitRulesTest : public test_support::BoardFixture {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    void hit(int row, int col, ExplosionReason reason = REASON_EFFECT) {
        candy(row, col)->destroy(CandyList::generateUid(), reason, 600, false, CandyColor::NONE);
    }
    int soundCount(int number) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), number)); }
};

// Board 0: a colourless jar (0,0) and a red jar (0,2) over a blue line of three.
TEST_F(BlockerHitRulesTest, MatchBesideJarsBreaksOnlyTheJarsItsColourReaches) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 0));
    CandySprite* redJar = candy(0, 2);
    ASSERT_TRUE(board->explodeCandies());
    runSeconds(0.5f);
    EXPECT_EQ(candy(0, 0), nullptr);
    EXPECT_EQ(candy(0, 2), redJar);
    EXPECT_TRUE(redJar->isStanding());
    EXPECT_EQ(soundCount(10), 1);
}

// Board 1: a wooden box of three layers; the level wants one wooden box.
TEST_F(BlockerHitRulesTest, WoodenBoxNeedsThreeHitsAndCountsOnce) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 1));
    CandySprite* box = candy(0, 0);
    hit(0, 0);
    EXPECT_EQ(box->getExtra(), 2);
    EXPECT_EQ(box->getImageName(), "images/plist/img_candy/box_2.png");
    hit(0, 0);
    EXPECT_EQ(box->getExtra(), 1);
    runSeconds(1.5f);
    EXPECT_EQ(candy(0, 0), box);
    EXPECT_EQ(level.targets[0].remaining, 1);
    hit(0, 0);
    runSeconds(0.05f);
    EXPECT_EQ(candy(0, 0), box);  // it goes 0.1 s after the hit
    runSeconds(1.5f);
    EXPECT_EQ(candy(0, 0), nullptr);
    EXPECT_EQ(level.targets[0].remaining, 0);
    EXPECT_EQ(soundCount(4), 3);
}

// Board 3: a key bag; the level wants two keys.
TEST_F(BlockerHitRulesTest, KeyBagGivesKeysWhileTheLevelNeedsThem) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 3));
    CandySprite* bag = candy(0, 0);
    for (int hitCount = 1; hitCount <= 2; ++hitCount) {
        hit(0, 0);
        EXPECT_EQ(board->getFlyingCount(), 1) << "a key flies to the target bar";
        runSeconds(1.5f);
        EXPECT_EQ(level.targets[1].remaining, 2 - hitCount);
    }
    // The key target is complete: the bag still answers the hit, gives nothing, and stays.
    hit(0, 0);
    EXPECT_EQ(board->getFlyingCount(), 0);
    EXPECT_EQ(soundCount(11), 3);
    runSeconds(0.5f);
    EXPECT_EQ(candy(0, 0), bag);
    EXPECT_TRUE(bag->isStanding());
}

// Board 6: a compass under two layers of ice.
TEST_F(BlockerHitRulesTest, CompassGoesWithTheHitThatUncoversIt) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 6));
    CandySprite* compass = candy(0, 0);
    hit(0, 0);
    ASSERT_NE(board->getTopmostCandy(0, 0), nullptr);
    EXPECT_EQ(board->getTopmostCandy(0, 0)->getExtra(), 1);
    EXPECT_FALSE(compass->isDestroyed());
    hit(0, 0);
    EXPECT_EQ(board->getTopmostCandy(0, 0), nullptr);
    EXPECT_TRUE(compass->isDestroyed());
    runSeconds(0.5f);
    EXPECT_EQ(candy(0, 0), nullptr);
}

// Board 4: a green candy (0,0) beside a mirror (0,1).
TEST_F(BlockerHitRulesTest, MirrorLeavesTheColourOfTheMatchThatBrokeIt) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 4));
    hit(0, 0, REASON_MATCH);
    runSeconds(0.15f);
    CandySprite* left = candy(0, 1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getType(), CandyType::COLOR);
    EXPECT_EQ(left->getColor(), CandyColor::GREEN);
    EXPECT_EQ(left->getState(), STATE_SETTLING);
    runSeconds(0.35f);
    EXPECT_EQ(left->getState(), STATE_IDLE);

    // Broken by a line sweep, it leaves an empty square.
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 4));
    candy(0, 1)->destroyDelay(0.1f, CandyList::generateUid(), REASON_LINE, 600, false, CandyColor::NONE);
    runSeconds(0.5f);
    EXPECT_EQ(candy(0, 1), nullptr);
}

// Board 7: a wooden box, a bear, a letter, a button, a closed crown, a crystal, a lamp, a key bag
// and an uncovered compass, each hit by a delayed blow it survives. Each must use that pending
// hit up and stand again, or the board would never be quiet.
TEST_F(BlockerHitRulesTest, EverySurvivorOfADelayedHitStandsAgain) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 7));
    const int uid = CandyList::generateUid();
    std::vector<CandySprite*> survivors;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (row == 1 && col == 4) continue;  // the plain candy
            survivors.push_back(candy(row, col));
            candy(row, col)->destroyDelay(0.1f, uid, REASON_EFFECT, 600, false, CandyColor::NONE);
        }
    }
    EXPECT_FALSE(board->checkQuiet());
    runSeconds(0.5f);
    for (CandySprite* piece : survivors) {
        EXPECT_EQ(candy(piece->getRow(), piece->getCol()), piece) << toInt(piece->getType());
        EXPECT_TRUE(piece->isStanding()) << toInt(piece->getType());
        EXPECT_EQ(piece->getPendingHits(), 0) << toInt(piece->getType());
    }
    EXPECT_TRUE(board->checkQuiet());
}

}  // namespace
