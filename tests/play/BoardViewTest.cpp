// The board view that the match game layer and the board tests share: the depth every factory
// gives a piece (the piece's own rule, so a piece keeps its depth when it lands), the layer each
// factory uses, and the pieces no slot holds going back to their pool when the view goes.
#include "candy/SpawnManager.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

using BoardViewTest = BoardFixture;

constexpr CandyKind kRed{CandyType::COLOR, CandyColor::RED, 0, 0};
constexpr CandyKind kBomb{CandyType::BOMB, CandyColor::RED, 0, 0};
constexpr CandyKind kJelly{CandyType::JELLY, CandyColor::NONE, 1, 0};
constexpr CandyKind kIce{CandyType::FROZEN, CandyColor::NONE, 1, 0};

TEST_F(BoardViewTest, FactoriesGiveEachPieceItsOwnDepthInItsLayer) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    ASSERT_EQ(board->minRow, 0);
    ASSERT_EQ(board->rowCount, 5);
    struct Case {
        const char* what;
        CandySprite* piece;
        sugar::Node* layer;
        int depth;  // a piece further down is drawn beneath the ones above; a bomb 10 higher
    };
    const Case cases[] = {
        {"a candy on row 0", host->addNewCandy(0, 1, kRed, board.get()), host->getCandyLayer(), 4},
        {"a candy on row 4", host->addNewCandy(4, 1, kRed, board.get()), host->getCandyLayer(), 0},
        {"a bomb on row 2", host->addNewCandy(2, 2, kBomb, board.get()), host->getCandyLayer(), 12},
        {"a floor on row 3", host->addNewBottomCandy(3, 3, kJelly, board.get()), host->getBottomLayer(), 1},
        {"a cover on row 1", host->addNewTopCandy(1, 4, kIce, board.get()), host->getTopLayer(), 3},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.piece, nullptr) << c.what;
        EXPECT_EQ(c.piece->getParent(), c.layer) << c.what;
        EXPECT_EQ(c.piece->getLocalZOrder(), c.depth) << c.what;
        EXPECT_EQ(c.piece->getLocalZOrder(), c.piece->calcZOrder(c.piece->getRow())) << c.what << ": landing keeps it";
    }

    // A piece that enters from outside the board (one row above it) lies above every row.
    CandySprite* entering = SpawnManager::getInstance()->spawnCandySprite(kRed, board.get());
    ASSERT_NE(host->addChildCandy(-1, 3, entering, board.get()), nullptr);
    EXPECT_EQ(entering->getLocalZOrder(), 5);
    EXPECT_EQ(entering->getParent(), host->getCandyLayer());

    // Moved to the top layer, a piece keeps its scale and takes the depth of its own square.
    CandySprite* moved = host->addNewCandy(2, 0, kRed, board.get());
    ASSERT_NE(moved, nullptr);
    moved->setScale(2.0f);
    ASSERT_NE(host->addTopCandy(moved, board.get()), nullptr);
    EXPECT_EQ(moved->getParent(), host->getTopLayer());
    EXPECT_EQ(moved->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(moved->getScale(), 2.0f);
}

TEST_F(BoardViewTest, PiecesNoSlotHoldsGoBackToThePoolWhenTheViewGoes) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    test_support::drainCandyPools();
    SpawnManager* pool = SpawnManager::getInstance();
    // Spawned for the square above the board and not yet moved in: no slot holds it.
    CandySprite* entering = pool->spawnCandySprite(kBomb, board.get());
    ASSERT_NE(host->addChildCandy(-1, 2, entering, board.get()), nullptr);
    board.reset();  // the board hands back what its slots hold
    const int afterBoard = pool->getPooledCandyCount(CandyType::BOMB);
    host.reset();
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::BOMB), afterBoard + 1) << "the stray piece was lost";
}

}  // namespace
