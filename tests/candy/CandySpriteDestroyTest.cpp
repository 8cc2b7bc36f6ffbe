// The destroy protocol of the piece base on a real board: covers take the hit, moving and
// protected pieces absorb it, delayed hits and their pending count, what reaches the floor and
// the neighbours, the removal delay, and the absorbing destroy of a match forming a special.
#include <string>
#include <vector>

#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using test_support::BoardFixture;
using test_support::kindOf;
using test_support::placeProbe;
using test_support::ProbeCandy;
using test_support::ProbeCover;

class CandySpriteDestroyTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Rows 0-4, columns 0-4; a tile at (0,0), jellies of one and two layers at (0,1), (0,2).
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    }

    // Puts a probe on the square in the candy layer. The default colour is green because red
    // candies are a target of this level, and a green one reports none unless a test asks for red.
    ProbeCandy* put(int row, int col, CandyType type = CandyType::COLOR, CandyColor color = CandyColor::GREEN) {
        ProbeCandy* probe = ProbeCandy::create(kindOf(type, color), board.get());
        placeProbe(*board, probe, row, col, host->getCandyLayer());
        return probe;
    }

    // Puts a cover on the square in the top layer, with an extra of 1. Covers stack in the order
    // of the calls, so the last one made is the topmost and takes the next hit.
    ProbeCover* cover(int row, int col, CandyType type = CandyType::FROZEN) {
        ProbeCover* probe = ProbeCover::create(kindOf(type, CandyColor::NONE, 1), board.get());
        placeProbe(*board, probe, row, col, host->getTopLayer());
        return probe;
    }
};

TEST_F(CandySpriteDestroyTest, AHitOnACoveredPieceDamagesOnlyTheTopmostCover) {
    ProbeCandy* piece = put(2, 2);
    ProbeCover* lower = cover(2, 2, CandyType::TIED);
    ProbeCover* upper = cover(2, 2, CandyType::FROZEN);
    // The state and the pending count change at once, while the blow itself lands 0.2 s later. The
    // checks before and after runSeconds look at these two moments.
    piece->destroyDelay(0.2f, 7, REASON_EFFECT, 600, false, CandyColor::NONE);
    EXPECT_EQ(piece->getState(), STATE_DYING);
    EXPECT_EQ(piece->getPendingHits(), 1);
    runSeconds(0.25f);

    EXPECT_EQ(upper->hits, 1);
    EXPECT_EQ(lower->hits, 0);
    ASSERT_EQ(board->getTopCandies(2, 2)->count, 1);
    EXPECT_EQ(board->getTopmostCandy(2, 2), lower);
    // The cover used up the whole blow, so the piece's own destroy function was not called.
    EXPECT_EQ(piece->functionCalls, 0);
    EXPECT_EQ(piece->getPendingHits(), 0);
    EXPECT_EQ(piece->getState(), STATE_IDLE) << "the hit is used up and the piece stands again";
    EXPECT_EQ(candy(2, 2), piece);
}

// The blow is checked on both sides of its 0.2 s delay: at 0.15 s nothing has happened, at 0.25 s
// it has landed once.
TEST_F(CandySpriteDestroyTest, ADelayedBlowArrivesAfterItsDelayWithAllItsArguments) {
    struct Case {
        int uid;
        ExplosionReason reason;
        bool onTile;
        CandyColor color;
    };
    // The three cases differ in every argument, so a swapped or dropped one shows up. The large
    // uid still fits an int, but a trip through a float would turn 2000000001 into 2000000000.
    const Case cases[] = {{12345, REASON_LINE, true, CandyColor::RED},
                          {7, REASON_EFFECT, false, CandyColor::NONE},
                          {2000000001, REASON_RAINBOW, false, CandyColor::BLUE}};
    int col = 0;
    for (const Case& c : cases) {
        ProbeCandy* piece = put(3, col++);
        piece->destroyDelay(0.2f, c.uid, c.reason, 600, c.onTile, c.color);
        runSeconds(0.15f);
        EXPECT_EQ(piece->functionCalls, 0) << "not before its delay";
        runSeconds(0.1f);
        ASSERT_EQ(piece->functionCalls, 1) << c.uid;
        EXPECT_EQ(piece->lastUid, c.uid);
        EXPECT_EQ(piece->lastReason, c.reason);
        EXPECT_EQ(piece->onTile, c.onTile);
        EXPECT_EQ(piece->lastColor, c.color);
    }
}

// Unlike the covered piece in the first test, a padlock takes the hit itself and the chain above
// it is left unharmed.
TEST_F(CandySpriteDestroyTest, APadlockIsHitDirectlyUnderCovers) {
    ProbeCandy* padlock = put(2, 2, CandyType::PADLOCK, CandyColor::RED);
    ProbeCover* chain = cover(2, 2, CandyType::CHAINED);
    padlock->destroy(7, REASON_MATCH, 0, false, CandyColor::NONE);
    EXPECT_EQ(padlock->functionCalls, 1);
    EXPECT_EQ(chain->hits, 0);
    EXPECT_TRUE(padlock->isDestroyed());
}

TEST_F(CandySpriteDestroyTest, ANeighbourHitReachesOnlyPiecesThatReactToItsColour) {
    struct Case {
        ExplosionReason reason;
        CandyColor color;
        bool destroyed;
    };
    // All the probes react to red. A neighbour hit in blue is refused and leaves the piece idle,
    // one in red destroys it, and a match destroys it in blue too because the colour filter does
    // not apply to a match.
    const Case cases[] = {
        {REASON_NEIGHBOR, CandyColor::BLUE, false},
        {REASON_NEIGHBOR, CandyColor::RED, true},
        {REASON_MATCH, CandyColor::BLUE, true},
    };
    int col = 0;
    for (const Case& c : cases) {
        ProbeCandy* piece = put(3, col++);
        piece->reactsTo = CandyColor::RED;
        piece->destroy(7, c.reason, 600, false, c.color);
        EXPECT_EQ(piece->isDestroyed(), c.destroyed) << "reason " << c.reason << " colour " << toInt(c.color);
        EXPECT_EQ(piece->getState(), c.destroyed ? STATE_DYING : STATE_IDLE);
    }
}

TEST_F(CandySpriteDestroyTest, AMovingPieceCannotBeHit) {
    ProbeCandy* piece = put(1, 1);
    piece->addNextMovePos(3, 1, true, 0);
    piece->startMoving();
    // The hit comes while the piece is on its way from row 1 to row 3. It is dropped, not kept for
    // later: after landing, the piece is idle and still on the board.
    piece->destroy(7, REASON_MATCH, 600, false, CandyColor::NONE);
    EXPECT_EQ(piece->functionCalls, 0);
    EXPECT_FALSE(piece->isDestroyed());
    runSeconds(0.5f);
    EXPECT_EQ(piece->getState(), STATE_IDLE);
    EXPECT_EQ(candy(3, 1), piece);
}

// A delayed hit that leaves the piece on the board must use up its pending hit: otherwise the
// piece stays dying for ever and the board never becomes quiet.
TEST_F(CandySpriteDestroyTest, APieceThatSurvivesDelayedHitsStandsAgainAfterTheLast) {
    ProbeCandy* survivor = put(1, 1);
    survivor->survive = true;
    // The blows land at 0.1 s and 0.3 s, and the checks fall at 0.2 s and 0.4 s. The pending count
    // goes from 2 to 1 to 0, and the piece may stand again only at 0, or it would look idle with a
    // blow still coming.
    survivor->destroyDelay(0.1f, 7, REASON_LINE, 600, false, CandyColor::NONE);
    survivor->destroyDelay(0.3f, 8, REASON_LINE, 600, false, CandyColor::NONE);
    runSeconds(0.2f);
    EXPECT_EQ(survivor->functionCalls, 1);
    EXPECT_EQ(survivor->getPendingHits(), 1);
    EXPECT_EQ(survivor->getState(), STATE_DYING) << "one hit is still on its way";
    runSeconds(0.2f);
    EXPECT_EQ(survivor->functionCalls, 2);
    EXPECT_EQ(survivor->getPendingHits(), 0);
    EXPECT_EQ(survivor->getState(), STATE_IDLE);

    ProbeCandy* unbreakable = put(1, 2);
    // A piece that cannot be exploded turns the blow away before its destroy function is reached.
    // The pending hit must be used up on this path as well.
    unbreakable->explodable = false;
    unbreakable->destroyDelay(0.1f, 7, REASON_LINE, 600, false, CandyColor::NONE);
    runSeconds(0.2f);
    EXPECT_EQ(unbreakable->functionCalls, 0);
    EXPECT_EQ(unbreakable->getState(), STATE_IDLE);
}

TEST_F(CandySpriteDestroyTest, AHitPieceIsRemovedAfterItsDelayWithItsScoreLabel) {
    ProbeCandy* piece = put(2, 2, CandyType::COLOR, CandyColor::BLUE);
    piece->destroy(7, REASON_MATCH, 610, false, CandyColor::NONE);
    EXPECT_TRUE(piece->isDestroyed());
    EXPECT_EQ(piece->getState(), STATE_DYING);
    ASSERT_EQ(host->labels.size(), 1u);
    EXPECT_EQ(host->labels[0].points, 610);
    EXPECT_EQ(host->labels[0].color, CandyColor::BLUE);

    // The second hit carries points too, so the single label counted at the end of the test also
    // shows that an ignored hit scores nothing.
    piece->destroy(8, REASON_MATCH, 610, false, CandyColor::NONE);
    EXPECT_EQ(piece->functionCalls, 1) << "a destroyed piece ignores further hits";
    runSeconds(0.05f);
    EXPECT_EQ(candy(2, 2), piece) << "removal waits the 0.1 s of destroyByFunction";
    runSeconds(0.1f);
    EXPECT_EQ(candy(2, 2), nullptr);
    EXPECT_EQ(piece->getParent(), nullptr);

    ProbeCandy* instant = put(2, 3);
    // With no removal delay the square is empty as soon as destroy returns, without a frame being
    // run.
    instant->removalDelay = 0.0f;
    instant->destroy(7, REASON_MATCH, 0, false, CandyColor::NONE);
    EXPECT_EQ(candy(2, 3), nullptr);
    EXPECT_EQ(host->labels.size(), 1u) << "no label for 0 points";
}

TEST_F(CandySpriteDestroyTest, TheFloorIsHitExceptBySweepsAndNeighbourHits) {
    struct Case {
        ExplosionReason reason;
        bool floorHit;
    };
    const Case cases[] = {{REASON_MATCH, true}, {REASON_EFFECT, true}, {REASON_LINE, false}, {REASON_NEIGHBOR, false}};
    for (const Case& c : cases) {
        // A floor hit uses up the single jelly layer, so each case needs the board loaded again.
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // a fresh one-layer jelly at (0,1)
        ProbeCandy* piece = put(0, 1);
        // Without this the probe would refuse the neighbour hit, and an unbroken jelly would say
        // nothing about the floor rule.
        piece->reactsToAnyNeighbor = true;
        piece->destroy(7, c.reason, 0, false, CandyColor::NONE);
        EXPECT_EQ(board->getBottomCandy(0, 1) == nullptr, c.floorHit) << "reason " << c.reason;
    }
}

TEST_F(CandySpriteDestroyTest, TheProtocolTellsTheKindAboutTilesAndTargets) {
    // Every destroy below passes false for the tile flag, yet this piece reports true: the flag is
    // also taken from the floor under the piece. The delayed blow test shows the other way, a true
    // passed in for a square without a tile.
    ProbeCandy* onTile = put(0, 0, CandyType::COLOR, CandyColor::GREEN);  // (0,0) has a tile
    ProbeCandy* red = put(2, 0, CandyType::COLOR, CandyColor::RED);       // red candies are a target
    ProbeCandy* line = put(2, 1, CandyType::HORIZONTAL, CandyColor::RED);  // line pieces too, but count at once
    for (ProbeCandy* piece : {onTile, red, line}) piece->destroy(7, REASON_MATCH, 0, false, CandyColor::NONE);
    EXPECT_TRUE(onTile->onTile);
    EXPECT_FALSE(red->onTile);
    EXPECT_FALSE(onTile->hasTarget);
    EXPECT_TRUE(red->hasTarget);
    EXPECT_FALSE(line->hasTarget);
}

TEST_F(CandySpriteDestroyTest, AMatchHitsReactingNeighboursLeftUpRightDownInItsColour) {
    std::vector<const ProbeCandy*> order;
    ProbeCandy* centre = put(2, 2, CandyType::COLOR, CandyColor::RED);
    centre->effectiveToNeighbors = true;
    ProbeCandy* below = put(3, 2);
    ProbeCandy* right = put(2, 3);
    ProbeCandy* above = put(1, 2);
    ProbeCandy* left = put(2, 1);
    // It reacts to red like the other four, so its silence can come only from its place on the
    // board.
    ProbeCandy* blind = put(1, 1);  // diagonal: never a neighbour
    for (ProbeCandy* piece : {below, right, above, left, blind}) {
        piece->reactsTo = CandyColor::RED;
        piece->hitLog = &order;
    }
    // The centre is destroyed by this sweep, but the hit stops there and the four neighbours stay
    // for the rainbow below.
    centre->destroy(9, REASON_LINE, 0, false, CandyColor::NONE);
    EXPECT_TRUE(order.empty()) << "only matches and rainbows reach the neighbours";

    // This pair stands away from the first group, so the match reaches one reacting piece. The
    // neighbour is green and the call passes NONE, so the red it receives is the colour of the
    // piece that was matched. The uid 9 is handed on unchanged.
    ProbeCandy* again = put(4, 4, CandyType::COLOR, CandyColor::RED);
    again->effectiveToNeighbors = true;
    ProbeCandy* neighbourOfAgain = put(4, 3);
    neighbourOfAgain->reactsTo = CandyColor::RED;
    neighbourOfAgain->hitLog = &order;
    again->destroy(9, REASON_MATCH, 0, false, CandyColor::NONE);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(neighbourOfAgain->lastReason, REASON_NEIGHBOR);
    EXPECT_EQ(neighbourOfAgain->lastColor, CandyColor::RED);
    EXPECT_EQ(neighbourOfAgain->lastUid, 9);

    // The log still holds the neighbour of the second match and must be emptied before the order
    // of the four is checked.
    order.clear();
    runSeconds(0.2f);  // the first centre is gone; a new one in its place hits all four
    ProbeCandy* fresh = put(2, 2, CandyType::COLOR, CandyColor::RED);
    fresh->effectiveToNeighbors = true;
    fresh->destroy(10, REASON_RAINBOW, 0, false, CandyColor::NONE);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], left);
    EXPECT_EQ(order[1], above);
    EXPECT_EQ(order[2], right);
    EXPECT_EQ(order[3], below);
    EXPECT_EQ(blind->functionCalls, 0);
    // One label comes from the match at (4,4) and four from the rainbow. The centres were
    // destroyed with 0 points and add none.
    EXPECT_EQ(host->labels.size(), 5u) << "every neighbour hit scores 600";
}

TEST_F(CandySpriteDestroyTest, ACoverThatReactsToNeighboursIsHitThroughItsPiece) {
    ProbeCandy* centre = put(2, 2, CandyType::COLOR, CandyColor::RED);
    centre->effectiveToNeighbors = true;
    ProbeCandy* covered = put(2, 3);  // reacts to nothing itself
    ProbeCover* ice = cover(2, 3);
    // The piece below reacts to nothing, so the neighbour hit gets in only because its cover
    // reacts. It is then spent on the cover.
    ice->reactsToNeighbors = true;
    centre->destroy(9, REASON_MATCH, 0, false, CandyColor::NONE);
    EXPECT_EQ(ice->hits, 1);
    EXPECT_EQ(covered->functionCalls, 0);
}

// A member of a match that forms a special piece winds up away from the special's square in
// 0.144 s, shoots into it in 0.096 s and is removed there.
TEST_F(CandySpriteDestroyTest, AbsorbingDestroyPullsThePieceIntoTheSquare) {
    ProbeCandy* piece = put(2, 1);
    const sugar::Vec2 start = piece->getPosition();
    const sugar::Vec2 target = board->getCellPos(2.0f, 2.0f);
    // This overload takes the square of the special piece instead of a colour. The piece is green,
    // which is no target here, yet it reports one, and the pull counts as a pending hit until it
    // ends.
    piece->destroy(7, REASON_MATCH, 610, false, pro::IntVec2(2, 2));
    EXPECT_TRUE(piece->hasTarget) << "an absorbed piece always reports a target";
    EXPECT_EQ(piece->getPendingHits(), 1);
    driver.step(8);  // 0.133 s: still winding up
    // The special forms one column to the right, so winding up first takes the piece to the left
    // of its start.
    EXPECT_LT(piece->getPosition().x, start.x);
    driver.step(6);  // 0.233 s
    EXPECT_EQ(candy(2, 1), piece);
    driver.step(1);  // 0.25 s: past 0.24 s
    EXPECT_EQ(candy(2, 1), nullptr);
    EXPECT_NEAR(piece->getPosition().x, target.x, 0.01f);
    EXPECT_NEAR(piece->getPosition().y, target.y, 0.01f);
}

TEST_F(CandySpriteDestroyTest, PlayAnimWithoutTheAnimationCallsBackOnceOnTheNextFrame) {
    ProbeCandy* piece = put(2, 2);
    int calls = 0;
    // The follow-up does not run inside playAnim even though there is nothing to play, so a caller
    // can finish its own work first. The later steps show that it is not repeated.
    piece->playAnim("no_such_animation", false, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    driver.step(1);
    EXPECT_EQ(calls, 1);
    driver.step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(CandySpriteDestroyTest, ALaterFallbackReplacesAWaitingOneAndAFollowUpMayChainAnother) {
    ProbeCandy* piece = put(2, 2);
    std::vector<std::string> calls;
    piece->playAnim("no_such_animation", false, [&calls] { calls.push_back("first"); });
    piece->playAnim("no_such_animation", false, [&calls, piece] {
        // The follow-up asks for another one while it is running itself. The new request must
        // outlive the end of the current one and wait for the next frame, so the first step logs
        // "second" alone and the next adds "chained".
        calls.push_back("second");
        piece->playAnim("still_missing", false, [&calls] { calls.push_back("chained"); });
    });
    piece->playAnim("no_such_animation", true, nullptr);  // no follow-up: the waiting one stays
    driver.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "only the latest follow-up runs";
    driver.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "chained"}));
    driver.step(3);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
