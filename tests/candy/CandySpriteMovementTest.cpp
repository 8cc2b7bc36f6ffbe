// Movement of a piece: the layer slot its type registers in, waypoints that move the middle-slot
// registration at once, and playing them: moving, landing idle (or dying, when a delayed blow
// caught the piece on its way), then the landing bounce.
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using test_support::BoardFixture;
using test_support::kindOf;
using test_support::placeProbe;
using test_support::ProbeCandy;
using test_support::ProbeCover;

class CandySpriteMovementTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // rows 0-4, columns 0-4, no pieces
    }
};

TEST_F(CandySpriteMovementTest, PutOnBoardRegistersByTypeAndSetsTheDepth) {
    ProbeCandy* candyPiece = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    ProbeCandy* bomb = ProbeCandy::create(kindOf(CandyType::BOMB, CandyColor::RED), board.get());
    ProbeCandy* floor = ProbeCandy::create(kindOf(CandyType::JELLY, CandyColor::NONE, 1), board.get());
    ProbeCover* cover = ProbeCover::create(kindOf(CandyType::TIED, CandyColor::NONE, 1), board.get());
    placeProbe(*board, candyPiece, 3, 1, host->getCandyLayer());
    placeProbe(*board, bomb, 3, 2, host->getCandyLayer());
    placeProbe(*board, floor, 3, 3, host->getBottomLayer());
    placeProbe(*board, cover, 3, 3, host->getTopLayer());

    EXPECT_EQ(candy(3, 1), candyPiece);
    EXPECT_EQ(candy(3, 2), bomb);
    EXPECT_EQ(board->getBottomCandy(3, 3), floor);
    EXPECT_EQ(candy(3, 3), nullptr);
    EXPECT_EQ(board->getTopmostCandy(3, 3), cover);
    EXPECT_EQ(cover->attaches, 1);
    EXPECT_EQ(candyPiece->getLocalZOrder(), 0 + 5 - 3 - 1);
    EXPECT_EQ(bomb->getLocalZOrder(), 0 + 5 - 3 - 1 + 10);
    EXPECT_EQ(candyPiece->getState(), STATE_IDLE);

    cover->putOffBoard();
    EXPECT_EQ(cover->detaches, 1);
    EXPECT_EQ(board->getTopCandies(3, 3)->count, 0);
    EXPECT_EQ(cover->getState(), STATE_MOVING);
}

TEST_F(CandySpriteMovementTest, WaypointsMoveTheRegistrationAtOnce) {
    ProbeCandy* piece = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    placeProbe(*board, piece, 0, 1, host->getCandyLayer());
    EXPECT_FALSE(piece->addNextMovePos(0, 1, true, 0)) << "the same square is no step";
    EXPECT_TRUE(piece->addNextMovePos(2, 1, true, 0));
    EXPECT_EQ(candy(0, 1), nullptr);
    EXPECT_EQ(candy(2, 1), piece);
    EXPECT_EQ(piece->getPos(), pro::IntVec2(2, 1));

    // A piece leaving a square that another piece has taken meanwhile leaves it alone.
    ProbeCandy* other = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::BLUE), board.get());
    placeProbe(*board, other, 2, 1, host->getCandyLayer());
    EXPECT_TRUE(piece->addNextMovePos(3, 2, true, 1));
    EXPECT_EQ(candy(2, 1), other);
    EXPECT_EQ(candy(3, 2), piece);
    ASSERT_EQ(piece->getPath().getStepCount(), 2);
    EXPECT_EQ(piece->getPath().getStep(1).value, 1);
}

// A fall of three cells lasts sqrt(3) x 0.12 = 0.208 s; the piece lands idle on its cell, then
// bounces along its cell's gravity 0.05 s later and ends exactly on the cell.
TEST_F(CandySpriteMovementTest, StartMovingPlaysThePathAndLandsIdle) {
    ProbeCandy* piece = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    placeProbe(*board, piece, 0, 2, host->getCandyLayer());
    piece->addNextMovePos(3, 2, 0.0f);
    piece->startMoving();
    EXPECT_EQ(piece->getState(), STATE_MOVING);
    EXPECT_TRUE(piece->getPath().isEmpty()) << "the path is played, not kept";
    driver.step(12);  // 0.2 s
    EXPECT_EQ(piece->getState(), STATE_MOVING);
    driver.step(1);
    EXPECT_EQ(piece->getState(), STATE_IDLE);
    const sugar::Vec2 cellCentre = board->getCellPos(3.0f, 2.0f);
    EXPECT_NEAR(piece->getPositionY(), cellCentre.y, 1e-3f);
    driver.step(5);  // the bounce started: pushed down by up to 0.08 of a cell
    EXPECT_LT(piece->getPositionY(), cellCentre.y);
    runSeconds(0.3f);
    EXPECT_NEAR(piece->getPositionY(), cellCentre.y, 1e-3f);
    EXPECT_NEAR(piece->getPositionX(), cellCentre.x, 1e-3f);
}

// An area blow scheduled while the piece falls into the blown square: the piece lands dying, so
// the board is not quiet and nothing falls until the blow has come. Then the blow takes it, or,
// when the piece survives it, the piece stands idle again.
TEST_F(CandySpriteMovementTest, APieceCaughtFallingByADelayedBlowLandsDying) {
    for (const bool survives : {false, true}) {
        SCOPED_TRACE(survives ? "the piece survives the blow" : "the blow takes the piece");
        ProbeCandy* piece = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
        placeProbe(*board, piece, 0, 3, host->getCandyLayer());
        piece->survive = survives;
        piece->addNextMovePos(3, 3, 0.0f);
        piece->startMoving();
        piece->destroyDelay(0.5f, 7, REASON_EFFECT, 600, false, CandyColor::NONE);
        runSeconds(0.3f);  // landed 0.1 s ago
        EXPECT_NEAR(piece->getPositionY(), board->getCellPos(3.0f, 3.0f).y, 1e-3f);
        EXPECT_EQ(piece->getState(), STATE_DYING);
        EXPECT_FALSE(board->checkQuiet());
        EXPECT_FALSE(board->dropCandies()) << "nothing falls while a blow is on its way";
        runSeconds(0.4f);  // the blow came 0.2 s ago, the removal 0.1 s after it
        if (survives) {
            EXPECT_EQ(candy(3, 3), piece);
            EXPECT_EQ(piece->getState(), STATE_IDLE);
            EXPECT_TRUE(board->checkQuiet());
            piece->destroyImmediately(true, true);
        } else {
            EXPECT_EQ(candy(3, 3), nullptr);
            EXPECT_EQ(piece->functionCalls, 1);
        }
    }
}

TEST_F(CandySpriteMovementTest, AWarpStepVanishesAtTheEntranceAndEntersTheExitFromItsSide) {
    ProbeCandy* piece = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    placeProbe(*board, piece, 1, 0, host->getCandyLayer());
    EXPECT_TRUE(piece->addNextMovePos(3, 4, pro::DIR_UP, pro::DIR_UP));
    EXPECT_EQ(candy(3, 4), piece);
    piece->startMoving();
    driver.step(4);  // the exit slide starts one cell above the exit
    EXPECT_NEAR(piece->getPositionX(), board->getCellPos(3.0f, 4.0f).x, 1e-3f);
    EXPECT_GT(piece->getPositionY(), board->getCellPos(3.0f, 4.0f).y);
    runSeconds(0.4f);
    EXPECT_NEAR(piece->getPositionY(), board->getCellPos(3.0f, 4.0f).y, 1e-3f);
    EXPECT_EQ(piece->getOpacity(), 255);
    EXPECT_EQ(piece->getState(), STATE_IDLE);
}

}  // namespace
