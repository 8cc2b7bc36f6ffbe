// The 2 x 2 pieces on real boards: a vault giving a bar per hit on any of its squares (while the
// gold target wants bars) and going with the sixth, a big cup that no hit removes but an exit
// collects, a bookshelf giving one book per explosion group and only for colours it still holds,
// and an umbrella that opens with five colours and clears the board, farther squares later.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/BookshelfCandySprite.h"
#include "candy/kinds/UmbrellaCandySprite.h"
#include "candy/kinds/VaultCandySprite.h"
#include "support/BoardFixture.h"

namespace {

using C = CandyColor;

class BigPieceTest : public test_support::BoardFixture {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    void hit(int row, int col, ExplosionReason reason = REASON_EFFECT) {
        candy(row, col)->destroy(CandyList::generateUid(), reason, 600, false, C::NONE);
    }
    // A plain candy of the colour on the square, exploding as part of a match.
    void matchBeside(int row, int col, C color) {
        CandySprite* neighbour = host->addNewCandy(row, col, CandyKind{CandyType::COLOR, color, 0, 0}, board.get());
        ASSERT_NE(neighbour, nullptr);
        neighbour->destroy(CandyList::generateUid(), REASON_MATCH, 600, false, C::NONE);
        runSeconds(0.3f);
    }
    bool spanEmpty(int row, int col) const {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                if (candy(row + i, col + j)) return false;
            }
        }
        return true;
    }
};

// Board 0: a vault at (0,0); the level wants three gold bars.
TEST_F(BigPieceTest, VaultGivesABarPerHitAndGoesWithTheSixth) {
    ASSERT_TRUE(loadBoard("pieces/big.txt", 0));
    auto* vault = dynamic_cast<VaultCandySprite*>(candy(0, 0));
    ASSERT_NE(vault, nullptr);
    const int squares[6][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}, {0, 0}, {1, 1}};
    for (int i = 0; i < 6; ++i) {
        hit(squares[i][0], squares[i][1]);
        // Bars fly while the target still wants one; it counts them on arrival.
        EXPECT_EQ(board->getFlyingCount(), i < 3 ? 1 : 0) << "hit " << i + 1;
        runSeconds(1.5f);
        if (i < 5) {
            EXPECT_EQ(vault->getGoldLeft(), 5 - i);
            EXPECT_EQ(candy(1, 1)->getType(), CandyType::VAULT);
            EXPECT_TRUE(vault->isStanding());
        }
    }
    EXPECT_EQ(level.targets[0].remaining, 0);
    EXPECT_TRUE(spanEmpty(0, 0));
    EXPECT_TRUE(board->checkQuiet());
}

// Board 1: a big cup over (0,0)-(1,1); its lower row stands on exits.
TEST_F(BigPieceTest, BigCupGoesOnlyThroughAnExit) {
    ASSERT_TRUE(loadBoard("pieces/big.txt", 1));
    CandySprite* master = candy(0, 0);
    for (const ExplosionReason reason : {REASON_MATCH, REASON_LINE, REASON_EFFECT, REASON_BOOSTER, REASON_UMBRELLA}) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                candy(i, j)->destroyDelay(0.1f, CandyList::generateUid(), reason, 600, false, C::NONE);
            }
        }
        runSeconds(0.3f);
        ASSERT_EQ(candy(0, 0), master) << reason;
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) EXPECT_TRUE(candy(i, j)->isStanding()) << reason;
        }
    }
    EXPECT_TRUE(board->onUpdate());
    EXPECT_TRUE(spanEmpty(0, 0));
    EXPECT_EQ(level.targets[1].remaining, 1);
    runSeconds(1.5f);
    EXPECT_EQ(level.targets[1].remaining, 0);
}

// Board 2: a colourless bookshelf at (0,0); the level wants five books.
TEST_F(BigPieceTest, LineSweepAcrossBothRowsTakesOneBook) {
    ASSERT_TRUE(loadBoard("pieces/big.txt", 2));
    auto* shelf = dynamic_cast<BookshelfCandySprite*>(candy(0, 0));
    ASSERT_NE(shelf, nullptr);
    const int uid = CandyList::generateUid();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) candy(i, j)->destroyDelay(0.1f, uid, REASON_LINE, 600, false, C::NONE);
    }
    runSeconds(0.3f);
    EXPECT_EQ(shelf->getBooks(), 4);
    EXPECT_TRUE(shelf->isStanding());
    runSeconds(1.5f);
    EXPECT_EQ(level.targets[2].remaining, 4);
}

TEST_F(BigPieceTest, ColourlessShelfGivesEachColourOnce) {
    ASSERT_TRUE(loadBoard("pieces/big.txt", 2));
    auto* shelf = dynamic_cast<BookshelfCandySprite*>(candy(0, 0));
    ASSERT_NE(shelf, nullptr);
    matchBeside(0, 2, C::YELLOW);
    EXPECT_EQ(shelf->getBooks(), 4);
    EXPECT_FALSE(shelf->isBookShown(4));
    EXPECT_FALSE(shelf->isExplodableByNeighbor(C::YELLOW));
    EXPECT_FALSE(candy(1, 1)->isExplodableByNeighbor(C::YELLOW));  // its squares answer alike
    matchBeside(0, 2, C::YELLOW);
    EXPECT_EQ(shelf->getBooks(), 4);
    matchBeside(0, 2, C::BLUE);
    EXPECT_EQ(shelf->getBooks(), 3);
    EXPECT_FALSE(shelf->isBookShown(2));
    EXPECT_TRUE(shelf->isBookShown(1));
}

// Board 3: an umbrella at (0,0) with candies and a stone around it.
TEST_F(BigPieceTest, UmbrellaWantsColoursOneToFiveBesideIt) {
    ASSERT_TRUE(loadBoard("pieces/big.txt", 3));
    auto* umbrella = dynamic_cast<UmbrellaCandySprite*>(candy(0, 0));
    ASSERT_NE(umbrella, nullptr);
    matchBeside(0, 2, C::ORANGE);
    hit(1, 1);
    EXPECT_EQ(umbrella->getPanelsLeft(), 5);
    matchBeside(0, 2, C::GREEN);
    matchBeside(0, 2, C::GREEN);
    EXPECT_EQ(umbrella->getPanelsLeft(), 4);
    EXPECT_TRUE(umbrella->isPanelShown(C::GREEN));
    EXPECT_TRUE(umbrella->isStanding());
}

TEST_F(BigPieceTest, OpenUmbrellaClearsTheBoardFartherSquaresLater) {
    ASSERT_TRUE(loadBoard("pieces/big.txt", 3));
    for (C color : {C::GREEN, C::BLUE, C::RED, C::YELLOW}) matchBeside(0, 2, color);
    ASSERT_EQ(dynamic_cast<UmbrellaCandySprite*>(candy(0, 0))->getPanelsLeft(), 1);
    std::map<CandySprite*, float> distance;  // from the umbrella's top-left square, in cells
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 6; ++col) {
            CandySprite* piece = candy(row, col);
            if (piece && piece->getType() == CandyType::COLOR) {
                distance[piece] = std::hypot(static_cast<float>(row), static_cast<float>(col));
            }
        }
    }
    ASSERT_EQ(distance.size(), 12u);

    CandySprite* neighbour = host->addNewCandy(0, 2, CandyKind{CandyType::COLOR, C::PURPLE, 0, 0}, board.get());
    neighbour->destroy(CandyList::generateUid(), REASON_MATCH, 600, false, C::NONE);
    EXPECT_EQ(board->_busyCount, 1);  // the board waits while it opens
    driver.step(1);
    EXPECT_TRUE(spanEmpty(0, 0));
    EXPECT_EQ(candy(1, 3)->getType(), CandyType::STONE);

    // Every other standing piece is hit 2.625 s after the opening, 0.05 s later per cell away.
    std::map<CandySprite*, int> hitFrame;
    for (int frame = 1; frame <= 240 && hitFrame.size() < distance.size(); ++frame) {
        driver.step(1);
        for (const auto& [piece, d] : distance) {
            if (!hitFrame.count(piece) && piece->isDestroyed()) hitFrame[piece] = frame;
        }
    }
    ASSERT_EQ(hitFrame.size(), distance.size());
    for (const auto& [piece, d] : distance) {
        const float expectedSeconds = 2.625f + 0.05f * d;
        EXPECT_NEAR(hitFrame[piece] / 60.0f, expectedSeconds, 1.5f / 60.0f) << "distance " << d;
    }
    EXPECT_EQ(candy(1, 3)->getType(), CandyType::STONE);  // a stone cannot be destroyed
    runSeconds(1.0f);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_EQ(level.targets[3].remaining, 0);
}

}  // namespace
