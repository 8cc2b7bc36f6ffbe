// Planes on a 9 x 9 board of plain candies whose only target is jelly, at (1,7) and (7,1): the
// take-off hits the four squares around the plane, the flying plane lands on a jelly square
// (never one another plane in flight heads for, while another choice is left), carries its
// function there, and the host's count of flights keeps the turn open until it has landed. A
// jelly square under a cover wins over plain ones (a board of its own).
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardHost.h"
#include "candy/SpawnManager.h"
#include "candy/FiredFixture.h"
#include "candy/effects/PlaneFlight.h"
#include "candy/effects/PlaneTarget.h"
#include "engine/core/CompositeActions.h"
#include "pro/Math.h"

namespace special_test {
namespace {

const Squares kJelly = {{1, 7}, {7, 1}};
const Squares kAroundCentre = {{3, 4}, {4, 3}, {5, 4}, {4, 5}};

class SpecialPlaneTest : public SpecialFixture {
protected:
    Squares jellyLost() const {
        Squares out;
        for (const auto& square : kJelly) {
            if (!board->getBottomCandy(square.first, square.second)) out.insert(square);
        }
        return out;
    }

    int planesOnTop() const { return static_cast<int>(host->getTopNode()->getChildrenCount()); }
};

TEST_F(SpecialPlaneTest, TakesOffHitsItsNeighboursAndLandsOnATarget) {
    ASSERT_TRUE(load("plane_targets.txt"));
    fire(place(CONVERT_PLANE, CandyColor(2), IntVec2(4, 4)), FUNCTION_DEFAULT);
    EXPECT_EQ(host->inFlightCount, 1);  // the take-off holds the turn from the start

    runSeconds(0.75f);
    EXPECT_EQ(hitPieces(), (Squares{{4, 4}}));
    EXPECT_EQ(planesOnTop(), 1);
    EXPECT_EQ(effects::getTargetedSquares().count, 1);
    EXPECT_EQ(host->inFlightCount, 1);  // the take-off is over, the flight is on
    runSeconds(0.1f);
    Squares hit = kAroundCentre;
    hit.insert({4, 4});
    EXPECT_EQ(hitPieces(), hit);

    runSeconds(2.0f);
    EXPECT_EQ(host->inFlightCount, 0);
    EXPECT_EQ(effects::getTargetedSquares().count, 0);
    EXPECT_EQ(planesOnTop(), 0);
    ASSERT_EQ(jellyLost().size(), 1u);
    hit.insert(*jellyLost().begin());
    EXPECT_EQ(hitPieces(), hit);
    EXPECT_EQ(count(47), 1);
    EXPECT_EQ(count(48), 1);
}

// With the start item that doubles planes, both planes of one take-off leave at once; the second
// does not take the square the first heads for, so each jelly square gets one.
TEST_F(SpecialPlaneTest, DoubledPlanesLandOnDifferentSquares) {
    struct Case {
        int function;
        int flights;
    };
    for (const Case& c : {Case{FUNCTION_DEFAULT, 2}, Case{FUNCTION_BIG_PLANE, 6}}) {
        SCOPED_TRACE(c.function);
        ASSERT_TRUE(load("plane_targets.txt"));
        level.itemFlags[3] = true;
        sounds.clear();
        fire(place(CONVERT_PLANE, CandyColor(2), IntVec2(4, 4)), c.function);
        runSeconds(3.0f);
        EXPECT_EQ(count(47), c.flights);
        EXPECT_EQ(count(48), c.flights);
        EXPECT_EQ(jellyLost(), kJelly);
        EXPECT_EQ(host->inFlightCount, 0);
        EXPECT_EQ(effects::getTargetedSquares().count, 0);
    }
}

// The big plane hits the eight squares around it after 0.5 s.
TEST_F(SpecialPlaneTest, BigPlaneHitsTheEightSquaresAround) {
    ASSERT_TRUE(load("plane_targets.txt"));
    fire(place(CONVERT_PLANE, CandyColor(2), IntVec2(4, 4)), FUNCTION_BIG_PLANE);
    runSeconds(0.45f);
    EXPECT_EQ(hitPieces(), (Squares{{4, 4}}));
    runSeconds(0.1f);
    EXPECT_EQ(hitPieces(), where([](int r, int c) { return std::abs(r - 4) <= 1 && std::abs(c - 4) <= 1; }));
    runSeconds(3.0f);
    EXPECT_EQ(count(47), 3);
    EXPECT_EQ(host->inFlightCount, 0);
}

// A square another plane heads for is skipped for the other square of the same band; when both
// are taken the choice falls to the lower bands (any other square here), never to a taken one.
TEST_F(SpecialPlaneTest, TargetChoiceAvoidsSquaresOfPlanesInFlight) {
    ASSERT_TRUE(load("plane_targets.txt"));
    for (int seed = 1; seed <= 20; ++seed) {
        pro::Math::seed(seed);
        effects::getTargetedSquares().clear();
        const IntVec2 free = effects::findTarget(*board, false);
        EXPECT_TRUE(kJelly.count({free.x, free.y})) << seed;

        effects::getTargetedSquares().add(IntVec2(1, 7));
        EXPECT_EQ(effects::findTarget(*board, false), IntVec2(7, 1)) << seed;

        effects::getTargetedSquares().add(IntVec2(7, 1));
        const IntVec2 lower = effects::findTarget(*board, false);
        EXPECT_TRUE(board->isCellEnabled(lower.x, lower.y)) << seed;
        EXPECT_FALSE(kJelly.count({lower.x, lower.y})) << seed;
    }
}

// Jelly on all eighteen squares of rows 1 and 7, one of them, (7,1), under a frozen cover: a hit
// there helps more (1.1) than on plain jelly (1.0), so whatever the draws, the plane picks that
// square, and the plane set off lands there and breaks the ice.
TEST_F(SpecialPlaneTest, CoveredTargetWinsOverPlainOnes) {
    ASSERT_TRUE(load("plane_covered_target.txt"));
    for (int seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        EXPECT_EQ(effects::findTarget(*board, false), IntVec2(7, 1)) << seed;
    }
    ASSERT_NE(board->getTopCandies(7, 1), nullptr);
    ASSERT_EQ(board->getTopCandies(7, 1)->count, 1);
    fire(place(CONVERT_PLANE, CandyColor(2), IntVec2(4, 4)), FUNCTION_DEFAULT);
    runSeconds(3.0f);
    EXPECT_EQ(host->inFlightCount, 0);
    EXPECT_EQ(board->getTopCandies(7, 1)->count, 0);
    EXPECT_EQ(hitPieces(), (Squares{{4, 4}, {3, 4}, {4, 3}, {5, 4}, {4, 5}}));
}

// The flying plane carries its function to the square it lands on: a row, a column or a blast
// from there. The other jelly square is held by "another plane", so the plane lands at (1,7).
TEST_F(SpecialPlaneTest, FlyingPlaneCarriesItsFunctionToItsTarget) {
    struct Case {
        int function;
        std::function<bool(int, int)> atTarget;
    };
    const Case cases[] = {
        {FUNCTION_CLEAR_ROW, [](int r, int) { return r == 1; }},
        {FUNCTION_CLEAR_COLUMN, [](int, int c) { return c == 7; }},
        {FUNCTION_BOMB, [](int r, int c) { return std::abs(r - 1) + std::abs(c - 7) <= 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        ASSERT_TRUE(load("plane_targets.txt"));
        effects::getTargetedSquares().clear();
        effects::getTargetedSquares().add(IntVec2(7, 1));
        fire(place(CONVERT_PLANE, CandyColor(2), IntVec2(4, 4)), c.function);
        runSeconds(3.0f);
        Squares expected = where(c.atTarget);
        expected.insert(kAroundCentre.begin(), kAroundCentre.end());
        expected.insert({4, 4});
        EXPECT_EQ(hitPieces(), expected);
        EXPECT_EQ(effects::getTargetedSquares().count, 1);  // only the square of "another plane"
    }
}

// A plane that finds no square at all (every square holds a stone and is already targeted)
// lands nowhere: it leaves at once, its picture goes back to the pool, the flight counter never
// rises, the targeted squares stay as they were, and nothing is hit.
TEST_F(SpecialPlaneTest, PlaneWithoutATargetLandsNowhere) {
    ASSERT_TRUE(load("stones.txt"));
    pro::List<IntVec2>& targeted = effects::getTargetedSquares();
    forEnabled([&](int row, int col) { targeted.add(IntVec2(row, col)); });
    ASSERT_EQ(effects::findTarget(*board, false), IntVec2::MINUS_ONE);

    SpawnManager* pool = SpawnManager::getInstance();
    sugar::Node* plane = effects::prepareFlyingPlane(*board, CandyColor(1), board->getCellWorldPos(IntVec2(0, 0)), 0.0f);
    ASSERT_NE(plane, nullptr);
    const int pooled = pool->getPooledEffectCount(EFFECT_PLANE_FLYING);
    effects::flyToHitTarget(plane, *board, CandyList::generateUid(), FUNCTION_BOMB, false);
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PLANE_FLYING), pooled + 1);
    EXPECT_EQ(planesOnTop(), 0);
    EXPECT_EQ(host->inFlightCount, 0);
    EXPECT_EQ(targeted.count, 6);
    runSeconds(2.0f);
    EXPECT_TRUE(hitPieces().empty());
    EXPECT_EQ(count(47), 0);
}

// The flight ends on the centre of the target square and lasts 1.6 s per 145^0.5 cells of
// distance, at least 1 s and at most 2 s.
TEST_F(SpecialPlaneTest, FlightTimeGrowsWithTheDistance) {
    ASSERT_TRUE(load("plane_targets.txt"));
    sugar::Node* top = host->getTopNode();
    const sugar::Vec2 end = top->convertToNodeSpace(board->getCellWorldPos(IntVec2(4, 4)));
    const float cell = board->getCellSize().width;
    struct Case {
        float cells;
        float seconds;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{10.0f, 1.6f * 10.0f / std::sqrt(145.0f)}, Case{20.0f, 2.0f}}) {
        SCOPED_TRACE(c.cells);
        sugar::RefPtr<sugar::Node> node = sugar::Node::create();
        node->setPosition(end + sugar::Vec2(0.0f, -c.cells * cell));
        top->addChild(node);
        sugar::RefPtr<sugar::FiniteTimeAction> flight = effects::makeFlyAnimation(node.get(), IntVec2(4, 4), *board);
        ASSERT_NE(flight, nullptr);
        EXPECT_NEAR(flight->getDuration(), c.seconds, 1e-4);
        node->runAction(flight);
        runSeconds(c.seconds + 0.05f);
        EXPECT_NEAR(node->getPosition().x, end.x, 1e-3);
        EXPECT_NEAR(node->getPosition().y, end.y, 1e-3);
        node->removeFromParent(true);
    }
}

}  // namespace
}  // namespace special_test
