// Removal of a piece: who is told (the level at once, or the target bar when the piece arrives
// there), the count of pieces in the air that keeps the turn open, removal that runs only once,
// the special piece a pending conversion leaves behind, and bonus coins in bonus time.
#include "pro/GameState.h"
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using test_support::BoardFixture;
using test_support::kindOf;
using test_support::placeProbe;
using test_support::ProbeCandy;

class CandySpriteRemovalTest : public BoardFixture {
protected:
    // Targets of open_area: 0 = five red candies, 1 = two line pieces, 2 = nine tiles.
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    }
    void TearDown() override {
        GameState::_isBonusTime = false;
        BoardFixture::TearDown();
    }

    ProbeCandy* put(int row, int col, CandyType type, CandyColor color, int extra = 0) {
        ProbeCandy* probe = ProbeCandy::create(kindOf(type, color, extra), board.get());
        placeProbe(*board, probe, row, col, host->getCandyLayer());
        return probe;
    }

    int redLeft() const { return level.targets[0].remaining; }
};

// A piece a target needs flies to its icon and counts only when it gets there, 0.9 s later;
// until then the board reports it in the air, so the turn cannot end before it counts.
TEST_F(CandySpriteRemovalTest, ANeededCandyCountsOnlyWhenItReachesTheTargetBar) {
    ProbeCandy* red = put(2, 2, CandyType::COLOR, CandyColor::RED);
    red->destroy(7, REASON_MATCH, 0, false, CandyColor::NONE);
    runSeconds(0.15f);
    EXPECT_EQ(candy(2, 2), nullptr);
    EXPECT_EQ(board->getFlyingCount(), 1);
    EXPECT_EQ(red->getParent(), host->getTopNode());
    EXPECT_EQ(redLeft(), 5);
    EXPECT_EQ(sounds, std::vector<int>{28});

    runSeconds(0.8f);
    EXPECT_EQ(redLeft(), 5) << "still in the air";
    EXPECT_EQ(board->getFlyingCount(), 1);
    runSeconds(0.15f);
    EXPECT_EQ(redLeft(), 4);
    EXPECT_EQ(board->getFlyingCount(), 0);
    EXPECT_EQ(sounds, (std::vector<int>{28, 46}));
    EXPECT_EQ(red->getParent(), nullptr);
    EXPECT_EQ(SpawnManager::getInstance()->getPooledCandyCount(CandyType::COLOR), 1);
}

TEST_F(CandySpriteRemovalTest, WhoIsToldDependsOnTheKindAndTheFlags) {
    struct Case {
        const char* what;
        CandyType type;
        CandyColor color;
        bool silent, quiet;
        int target, expectedLeft;
    };
    const Case cases[] = {
        {"a special piece counts at once", CandyType::HORIZONTAL, CandyColor::RED, false, false, 1, 1},
        {"quiet removal counts at once", CandyType::COLOR, CandyColor::RED, false, true, 0, 4},
        {"silent removal tells nobody", CandyType::COLOR, CandyColor::RED, true, false, 0, 5},
        {"nobody needs a green candy", CandyType::COLOR, CandyColor::GREEN, false, false, 0, 5},
    };
    int col = 0;
    for (const Case& c : cases) {
        const int before = level.targets[c.target].remaining;
        ProbeCandy* piece = put(3, col++, c.type, c.color);
        piece->destroyImmediately(c.silent, c.quiet);
        EXPECT_EQ(level.targets[c.target].remaining, c.expectedLeft) << c.what;
        EXPECT_EQ(piece->getParent(), nullptr) << c.what << ": straight back to the pool";
        EXPECT_EQ(board->getFlyingCount(), 0) << c.what;
        level.targets[c.target].remaining = before;
    }
}

// The board may remove at once a piece whose own removal is already scheduled (the special
// target of a match): the piece must count once, go back to the pool once, and the scheduled
// removal must not touch the piece that now stands in its square.
TEST_F(CandySpriteRemovalTest, RemovalRunsOnceAndAStaleRemovalLeavesTheNewPieceAlone) {
    SpawnManager* pool = SpawnManager::getInstance();
    test_support::drainCandyPools();
    ProbeCandy* old = put(2, 2, CandyType::COLOR, CandyColor::RED);
    old->destroy(7, REASON_MATCH, 0, false, CandyColor::NONE);  // removal due in 0.1 s
    old->destroyImmediately(false, true);
    old->destroyImmediately(false, true);
    EXPECT_EQ(redLeft(), 4);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::COLOR), 1);

    ProbeCandy* successor = put(2, 2, CandyType::COLOR, CandyColor::BLUE);
    CandyKind reused = kindOf(CandyType::COLOR, CandyColor::YELLOW);
    CandySprite* recycled = host->addNewCandy(2, 3, reused, board.get());  // the old piece, reused
    ASSERT_EQ(recycled, old);
    runSeconds(0.3f);
    EXPECT_EQ(candy(2, 2), successor);
    EXPECT_EQ(candy(2, 3), recycled);
    EXPECT_FALSE(recycled->isDestroyed());
    EXPECT_EQ(redLeft(), 4);
    EXPECT_EQ(board->getFlyingCount(), 0);
}

TEST_F(CandySpriteRemovalTest, APendingConversionLeavesTheSpecialPieceInTheSquare) {
    ProbeCandy* piece = put(2, 2, CandyType::COLOR, CandyColor::YELLOW);
    piece->setConvertType(CONVERT_BOMB);
    piece->destroy(7, REASON_RAINBOW, 0, false, CandyColor::NONE);
    runSeconds(0.15f);
    CandySprite* bomb = candy(2, 2);
    ASSERT_NE(bomb, nullptr);
    EXPECT_NE(bomb, piece);
    EXPECT_EQ(bomb->getType(), CandyType::BOMB);
    EXPECT_EQ(bomb->getColor(), CandyColor::YELLOW);
    EXPECT_EQ(piece->afterDestroyCalls, 1);
}

TEST_F(CandySpriteRemovalTest, BonusTimeSendsCoinsFromDestroyedSpecialPieces) {
    GameState::_isBonusTime = true;
    struct Case {
        CandyType type;
        int extra;
        int coins;
    };
    const Case cases[] = {
        {CandyType::RAINBOW, 0, 5}, {CandyType::BOMB, 0, 3}, {CandyType::BOMB, 1, 0},
        {CandyType::HORIZONTAL, 0, 1}, {CandyType::COLOR, 0, 0},
    };
    int col = 0;
    for (const Case& c : cases) {
        host->bonusCoins = 0;
        ProbeCandy* piece = put(4, col++, c.type, CandyColor::GREEN, c.extra);
        piece->destroy(7, REASON_BOOSTER, 0, false, CandyColor::NONE);
        EXPECT_EQ(host->bonusCoins, 0) << "coins are credited as they land";
        runSeconds(1.3f);
        EXPECT_EQ(host->bonusCoins, c.coins) << "type " << toInt(c.type) << " extra " << c.extra;
    }
    EXPECT_EQ(level.bonusCoins, 9);
}

}  // namespace
