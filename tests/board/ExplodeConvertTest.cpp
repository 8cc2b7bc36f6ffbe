// Conversions on real boards: what each conversion puts on the square, with which sound, effect
// and settling time; what is refused; and the special piece a player's swap makes where the
// moved piece lands, which must survive the delayed removal of the piece it replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;

constexpr const char* kConvertEffect = "effect/convert_special.csb";

class ExplodeConvertTest : public test_support::BoardFixture {
protected:
    int effectCount(const std::string& name) const {
        return static_cast<int>(std::count(host->effects.begin(), host->effects.end(), name));
    }
};

TEST_F(ExplodeConvertTest, EachConversionPutsItsPieceOnTheSquare) {
    struct Case {
        const char* name;
        ConvertType convertType;
        CandyType type;
        CandyColor color;
        int sound;  // -1: none
        bool effect;
    } cases[] = {
        {"horizontal", CONVERT_HORIZONTAL, CandyType::HORIZONTAL, CandyColor::GREEN, 24, true},
        {"vertical", CONVERT_VERTICAL, CandyType::VERTICAL, CandyColor::GREEN, 24, true},
        {"bomb", CONVERT_BOMB, CandyType::BOMB, CandyColor::GREEN, 24, true},
        {"plane", CONVERT_PLANE, CandyType::PLANE, CandyColor::GREEN, 24, true},
        {"rainbow, colourless", CONVERT_RAINBOW, CandyType::RAINBOW, CandyColor::NONE, 25, true},
        {"lava, colourless and quiet", CONVERT_LAVA, CandyType::LAVA, CandyColor::NONE, -1, false},
        {"recolouring keeps the type", CONVERT_NONE, CandyType::COLOR, CandyColor::GREEN, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.reset();
        ASSERT_TRUE(loadBoard("match/swaps.txt"));
        host->effects.clear();
        sounds.clear();
        CandySprite* old = candy(0, 0);
        ASSERT_NE(old, nullptr);
        CandySprite* fresh = board->convertCandy(IntVec2(0, 0), CandyColor::GREEN, c.convertType, 0, false, false);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(candy(0, 0), fresh);
        EXPECT_EQ(fresh->getPos(), IntVec2(0, 0));
        // The old piece went back to its pool; a recolouring takes the same one out again.
        if (c.type != CandyType::COLOR) {
            EXPECT_NE(fresh, old);
            EXPECT_TRUE(old->isDestroyed());
        }
        EXPECT_EQ(fresh->getType(), c.type);
        EXPECT_EQ(fresh->getColor(), c.color);
        EXPECT_EQ(effectCount(kConvertEffect), c.effect ? 1 : 0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 24) + std::count(sounds.begin(), sounds.end(), 25),
                  c.sound < 0 ? 0 : 1);
        if (c.sound >= 0) {
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.sound), 1);
        }
        // A fresh piece settles before it stands idle.
        EXPECT_EQ(fresh->getState(), STATE_SETTLING);
        runSeconds(0.25f);
        EXPECT_EQ(fresh->getState(), STATE_SETTLING);
        runSeconds(0.1f);
        EXPECT_EQ(fresh->getState(), STATE_IDLE);
    }
}

TEST_F(ExplodeConvertTest, OptionsLabelEffectAndSettling) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    CandySprite* fresh = board->convertCandy(IntVec2(0, 0), CandyColor::BLUE, CONVERT_BOMB, 450, true, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(effectCount(kConvertEffect), 0);     // no effect asked
    EXPECT_EQ(fresh->getState(), STATE_IDLE);      // immediate: no settling
    ASSERT_EQ(host->labels.size(), 1u);
    EXPECT_EQ(host->labels[0].points, 450);
    EXPECT_EQ(host->labels[0].color, CandyColor::BLUE);
}

// The settle of a fresh piece ends on the very frame of a 0.3 s delay followed by a call started
// with it, whatever the frame times: a step later or earlier would change when it may fall.
TEST_F(ExplodeConvertTest, SettlingEndsOnTheFrameOfADelayAndCallStartedWithIt) {
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.0173f, 0.05f, 0.1f};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        board.reset();
        ASSERT_TRUE(loadBoard("match/swaps.txt"));
        CandySprite* fresh = board->convertCandy(IntVec2(0, 0), CandyColor::GREEN, CONVERT_BOMB, 0, false, false);
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(fresh->getState(), STATE_SETTLING);
        sugar::RefPtr<sugar::Node> reference = sugar::Node::create();
        scene->addChild(reference.get());
        int referenceFrame = -1;
        int frame = 0;
        reference->runAction(sugar::Sequence::create(sugar::DelayTime::create(0.3f),
                                                     sugar::CallFunc::create([&] { referenceFrame = frame; })));
        int idleFrame = -1;
        for (frame = 0; frame < 200 && (idleFrame < 0 || referenceFrame < 0); ++frame) {
            driver.director().mainLoop(dt);
            if (idleFrame < 0 && fresh->getState() == STATE_IDLE) idleFrame = frame;
        }
        EXPECT_GE(referenceFrame, 0);
        EXPECT_EQ(idleFrame, referenceFrame);
        reference->removeFromParent(true);
    }
}

TEST_F(ExplodeConvertTest, RefusedConversionsLeaveTheSquareAsItWas) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    CandySprite* red = candy(0, 0);
    struct Case {
        const char* why;
        IntVec2 pos;
        CandyColor color;
        int convertType;
    } cases[] = {
        {"recolouring to the same colour", {0, 0}, CandyColor::RED, CONVERT_NONE},
        {"recolouring without a colour", {0, 0}, CandyColor::NONE, CONVERT_NONE},
        {"recolouring an empty square", {1, 0}, CandyColor::RED, CONVERT_NONE},
        {"an unknown conversion", {0, 0}, CandyColor::GREEN, 7},
        {"a negative conversion", {0, 0}, CandyColor::GREEN, -1},
        {"off the grid", {10, 0}, CandyColor::GREEN, CONVERT_BOMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(board->convertCandy(c.pos, c.color, static_cast<ConvertType>(c.convertType), 100, false, false),
                  nullptr);
        EXPECT_EQ(candy(0, 0), red);
        EXPECT_FALSE(red->isDestroyed());
        EXPECT_EQ(candy(1, 0), nullptr);
    }
    EXPECT_TRUE(host->labels.empty());
    EXPECT_TRUE(host->effects.empty());
}

// A piece that still carries a pending conversion and is replaced by another conversion makes
// one piece, not two: the new conversion wins.
TEST_F(ExplodeConvertTest, ReplacedPieceDoesNotConvertAgain) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    candy(0, 0)->setConvertType(CONVERT_HORIZONTAL);
    const size_t before = host->getCandyLayer()->getChildren().size();
    CandySprite* fresh = board->convertCandy(IntVec2(0, 0), CandyColor::RED, CONVERT_BOMB, 0, false, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(candy(0, 0), fresh);
    EXPECT_EQ(fresh->getType(), CandyType::BOMB);
    EXPECT_EQ(host->getCandyLayer()->getChildren().size(), before);
}

// The player's four becomes a vertical piece where the moved piece lands. The piece it replaces
// had its removal scheduled by its own destruction, and goes back to its pool at once. That
// removal must not clear the new piece, count the piece twice or hand it back to the pool twice;
// nor may it reach the old piece once the pool has handed it out again for another square.
TEST_F(ExplodeConvertTest, SwapMakesTheSpecialAtTheMovedPieceAndItSurvives) {
    ASSERT_TRUE(loadBoard("match/swap_four.txt"));
    SpawnManager* pool = SpawnManager::getInstance();
    test_support::drainCandyPools();
    const int redsBefore = level.targets[0].remaining;
    CandySprite* moved = candy(2, 2);
    CandySprite* partner = nullptr;
    ASSERT_EQ(board->canSwapCandies(IntVec2(2, 2), pro::DIR_DOWN, &partner, true, true, nullptr), 4);
    ASSERT_EQ(partner, candy(3, 2));
    int swapped = 0;
    board->playSwapAnimation(moved, partner, [&] { ++swapped; });
    runSeconds(0.2f);
    ASSERT_EQ(swapped, 1);
    ASSERT_EQ(candy(3, 2), moved);

    ASSERT_TRUE(board->explodeCandies());
    CandySprite* special = candy(3, 2);
    ASSERT_NE(special, nullptr);
    EXPECT_NE(special, moved);
    EXPECT_EQ(special->getType(), CandyType::VERTICAL);
    EXPECT_EQ(special->getColor(), CandyColor::RED);
    EXPECT_EQ(host->turnScore, 3 * 610 + 910);

    // The moved piece is the one piece in the pool now; a new red on an empty square takes it.
    ASSERT_EQ(pool->getPooledCandyCount(CandyType::COLOR), 1);
    CandyKind red;
    red.type = CandyType::COLOR;
    red.color = CandyColor::RED;
    CandySprite* recycled = host->addNewCandy(0, 0, red, board.get());
    ASSERT_EQ(recycled, moved);

    runSeconds(2.0f);
    EXPECT_EQ(candy(3, 2), special);
    EXPECT_EQ(special->getState(), STATE_IDLE);
    EXPECT_EQ(candy(0, 0), recycled);
    EXPECT_FALSE(recycled->isDestroyed());
    EXPECT_EQ(candy(3, 0), nullptr);
    EXPECT_EQ(candy(3, 1), nullptr);
    EXPECT_EQ(candy(3, 3), nullptr);
    EXPECT_EQ(level.targets[0].remaining, redsBefore - 4);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::COLOR), 3);
}

}  // namespace
