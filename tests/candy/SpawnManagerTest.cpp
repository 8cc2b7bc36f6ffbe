// The piece and effect pools: what can be made, reuse with a new kind, and taking back twice.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

using SpawnManagerTest = BoardFixture;

TEST_F(SpawnManagerTest, NothingIsMadeForTypeZeroOrUnknownTypes) {
    SpawnManager* pool = SpawnManager::getInstance();
    EXPECT_EQ(pool->createCandySprite(CandyType::NONE), nullptr);
    EXPECT_EQ(pool->createCandySprite(static_cast<CandyType>(40)), nullptr);
    EXPECT_EQ(pool->createCandySprite(static_cast<CandyType>(-3)), nullptr);
    CandyKind none;
    EXPECT_EQ(pool->spawnCandySprite(none, nullptr), nullptr);
    none.type = static_cast<CandyType>(40);
    EXPECT_EQ(pool->spawnCandySprite(none, nullptr), nullptr);
}

TEST_F(SpawnManagerTest, EveryTypeGetsAPieceOfThatType) {
    SpawnManager* pool = SpawnManager::getInstance();
    for (int type = 1; type < kCandyTypeCount; ++type) {
        CandyKind kind;
        kind.type = static_cast<CandyType>(type);
        CandySprite* piece = pool->spawnCandySprite(kind, nullptr);
        ASSERT_NE(piece, nullptr) << type;
        EXPECT_EQ(piece->getTypeValue(), type);
        pool->returnCandySprite(piece);
    }
}

// A reused piece shows its new kind: initWithKind resets the picture and every flag.
TEST_F(SpawnManagerTest, APieceReusedWithAnotherKindShowsTheNewKind) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    test_support::drainCandyPools();
    SpawnManager* pool = SpawnManager::getInstance();
    CandyKind red{CandyType::COLOR, CandyColor::RED, 0, 0};
    CandySprite* piece = host->addNewCandy(2, 2, red, board.get());
    ASSERT_NE(piece, nullptr);
    piece->setRotation(30.0f);
    piece->setOpacity(10);
    piece->setVisible(false);
    piece->setReserved(true);
    piece->setFunction(FUNCTION_BIG_BOMB);
    piece->destroyImmediately(true, true);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::COLOR), 1);

    CandyKind blue{CandyType::COLOR, CandyColor::BLUE, 0, 0};
    CandySprite* again = pool->spawnCandySprite(blue, board.get());
    ASSERT_EQ(again, piece);
    EXPECT_EQ(again->getColor(), CandyColor::BLUE);
    EXPECT_EQ(again->getImageName(), "effect/normal_1.csb");
    EXPECT_EQ(again->getState(), STATE_DETACHED);
    EXPECT_EQ(again->getPos(), pro::IntVec2::MINUS_ONE);
    EXPECT_FALSE(again->isDestroyed());
    EXPECT_FALSE(again->isReserved());
    EXPECT_EQ(again->getFunction(), FUNCTION_DEFAULT);
    EXPECT_EQ(again->getRotation(), 0.0f);
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::COLOR), 0);
    pool->returnCandySprite(again);
}

TEST_F(SpawnManagerTest, APieceTakenBackTwiceIsPooledOnce) {
    test_support::drainCandyPools();
    SpawnManager* pool = SpawnManager::getInstance();
    CandySprite* piece = pool->spawnCandySprite(CandyKind{CandyType::STONE, CandyColor::NONE, 0, 0}, nullptr);
    ASSERT_NE(piece, nullptr);
    pool->returnCandySprite(piece);
    pool->returnCandySprite(piece);
    pool->returnCandySprite(nullptr);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::STONE), 1);
    EXPECT_TRUE(piece->isPooled());

    // Handed out again, the same piece is the caller's, and its next return is taken (once).
    CandySprite* again = pool->spawnCandySprite(CandyKind{CandyType::STONE, CandyColor::NONE, 0, 0}, nullptr);
    ASSERT_EQ(again, piece);
    EXPECT_FALSE(again->isPooled());
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::STONE), 0);
    pool->returnCandySprite(again);
    pool->returnCandySprite(again);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::STONE), 1);
}

TEST_F(SpawnManagerTest, EffectsComeFromTheirPoolsAndFindTheirWayBack) {
    SpawnManager* pool = SpawnManager::getInstance();
    EXPECT_EQ(pool->createEffect(static_cast<EffectType>(3), true), nullptr);
    EXPECT_EQ(pool->spawnEffect(static_cast<EffectType>(3), CandyColor::RED), nullptr);

    const int pooled = pool->getPooledEffectCount(EFFECT_PLANE_FLYING);
    sugar::Node* effect = pool->spawnEffect(EFFECT_PLANE_FLYING, CandyColor::RED);
    ASSERT_NE(effect, nullptr);
    host->getTopNode()->addChild(effect);
    pool->returnEffect(effect);
    pool->returnEffect(effect);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PLANE_FLYING), std::max(pooled, 1));
    // Handed out again, its next return is taken again, once.
    ASSERT_EQ(pool->spawnEffect(EFFECT_PLANE_FLYING, CandyColor::RED), effect);
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PLANE_FLYING), std::max(pooled, 1) - 1);
    pool->returnEffect(effect);
    pool->returnEffect(effect);
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PLANE_FLYING), std::max(pooled, 1));

    sugar::RefPtr<sugar::Node> untagged = pool->createEffect(EFFECT_BOMB_EXPLODE, false);
    ASSERT_NE(untagged, nullptr);
    const int bombs = pool->getPooledEffectCount(EFFECT_BOMB_EXPLODE);
    pool->returnEffect(untagged.get());
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_BOMB_EXPLODE), bombs) << "an untagged node has no pool";
    pool->returnEffect(nullptr);
}

TEST_F(SpawnManagerTest, ScoreLabelsShowTheirPointsInTheColourOfThePieceAndAreReused) {
    SpawnManager* pool = SpawnManager::getInstance();
    sugar::Label* label = pool->spawnScoreLabel(1234567, CandyColor::RED);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1,234,567");
    EXPECT_EQ(label->getColor(), sugar::Color3B(195, 8, 21));
    host->getTopNode()->addChild(label);
    label->setOpacity(0);
    pool->returnScoreLabel(label);
    EXPECT_EQ(label->getParent(), nullptr);

    sugar::Label* again = pool->spawnScoreLabel(610, CandyColor::NONE);
    EXPECT_EQ(again, label);
    EXPECT_EQ(again->getString(), "610");
    EXPECT_EQ(again->getColor(), sugar::Color3B(255, 255, 255));
    EXPECT_EQ(again->getOpacity(), 255);
    pool->returnScoreLabel(again);
    pool->returnScoreLabel(again);
    // Taken back once: the next two labels are that one and a new one.
    sugar::Label* third = pool->spawnScoreLabel(5, CandyColor::NONE);
    sugar::Label* fourth = pool->spawnScoreLabel(6, CandyColor::NONE);
    EXPECT_EQ(third, label);
    EXPECT_NE(fourth, label);
    pool->returnScoreLabel(third);
    pool->returnScoreLabel(fourth);
}

// The texts of recent scores are remembered by score: every score, again or after others that
// share its slot, shows exactly its own text, whichever pooled label shows it.
TEST_F(SpawnManagerTest, ScoreLabelsShowTheirOwnTextWhateverScoresCameBefore) {
    SpawnManager* pool = SpawnManager::getInstance();
    std::vector<std::pair<int, std::string>> cases = {
        {60, "60"}, {60, "60"}, {1234567, "1,234,567"}, {76, "76"}, {60, "60"}, {1000, "1,000"},
        {999, "999"}, {-5, "-5"}, {0, "0"}, {1000, "1,000"}, {-1234, "-1,234"}, {1234567, "1,234,567"}};
    // Many scores in a row: far more than there are slots, so that scores share slots.
    for (int score = 10; score <= 3000; score += 10) {
        cases.emplace_back(score, score >= 1000 ? std::to_string(score / 1000) + "," +
                                                      std::string(3 - std::to_string(score % 1000).size(), '0') +
                                                      std::to_string(score % 1000)
                                                : std::to_string(score));
        cases.emplace_back(60, "60");
    }
    std::vector<sugar::Label*> kept;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [score, text] = cases[i];
        sugar::Label* label = pool->spawnScoreLabel(score, CandyColor::BLUE);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->getString(), text) << score;
        // Every other one goes back at once, so that labels that showed other texts come out again.
        if (i % 2 == 0) {
            pool->returnScoreLabel(label);
        } else {
            kept.push_back(label);
        }
    }
    for (sugar::Label* label : kept) pool->returnScoreLabel(label);
}

}  // namespace

namespace {

// Layout nodes come back from the pool reset, only nodes that can be reset are reused, and the
// pool is emptied between attempts.
TEST_F(SpawnManagerTest, LayoutNodesAreReusedResetAndLetGoBetweenAttempts) {
    const std::string root = sugar::FileUtils::getInstance().getAssetRoot();
    sugar::FileUtils::getInstance().setAssetRoot(MATCH3_FIXTURES "/layouts");
    sugar::LayoutNode::clearCache();
    SpawnManager* pool = SpawnManager::getInstance();
    pool->releasePooledCandies();
    const std::string file = "effect/test_burst.csb";

    sugar::RefPtr<sugar::Node> first = pool->takeLayout(file);
    auto* layout = dynamic_cast<sugar::LayoutNode*>(first.get());
    ASSERT_NE(layout, nullptr) << sugar::LayoutNode::getLastError();
    sugar::Node* raw = first.get();
    host->getTopNode()->addChild(first, 5);
    first->setOpacity(3);
    first->getChildByName("bit0")->setPosition(sugar::Vec2(50.0f, 60.0f));
    pool->giveBackLayout(first);
    EXPECT_EQ(pool->getPooledLayoutCount(), 0) << "a node still in the scene is not taken";
    first->removeFromParent(true);
    pool->giveBackLayout(std::move(first));
    EXPECT_EQ(pool->getPooledLayoutCount(), 1);

    // Another file's request does not take it.
    sugar::RefPtr<sugar::Node> piece = pool->takeLayout("effect/test_piece.csb");
    EXPECT_NE(piece.get(), raw);
    EXPECT_EQ(pool->getPooledLayoutCount(), 1);

    sugar::RefPtr<sugar::Node> again = pool->takeLayout(file);
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(pool->getPooledLayoutCount(), 0);
    sugar::RefPtr<sugar::LayoutNode> fresh = sugar::LayoutNode::create(file);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(again->getOpacity(), fresh->getOpacity());
    EXPECT_EQ(again->getChildByName("bit0")->getPosition(), fresh->getChildByName("bit0")->getPosition());

    // One still held elsewhere when asked for again is not reused: a new build comes instead.
    sugar::RefPtr<sugar::Node> keep = again;
    pool->giveBackLayout(std::move(again));
    sugar::RefPtr<sugar::Node> other = pool->takeLayout(file);
    EXPECT_NE(other.get(), raw);
    ASSERT_NE(dynamic_cast<sugar::LayoutNode*>(other.get()), nullptr);

    // Placeholders of missing files wait apart from the layouts; both are emptied for the next attempt.
    pool->giveBackLayout(pool->takeLayout("effect/no_such_file.csb"));
    pool->giveBackLayout(std::move(other));
    EXPECT_EQ(pool->getPooledLayoutCount(), 1);
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 1);
    pool->releasePooledCandies();
    EXPECT_EQ(pool->getPooledLayoutCount(), 0);
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 0);
    sugar::LayoutNode::clearCache();
    sugar::FileUtils::getInstance().setAssetRoot(root);
}

// Without art a burst's layout is a placeholder: given back, it comes out again for its own file
// only, exactly as a new one (placement, look, tag, no timers or actions), its name kept.
TEST_F(SpawnManagerTest, PlaceholdersOfMissingLayoutsAreReusedAsNew) {
    SpawnManager* pool = SpawnManager::getInstance();
    pool->releasePooledCandies();
    const std::string file = "effect/no_such_burst.csb";
    sugar::RefPtr<sugar::Node> first = pool->takeLayout(file);
    ASSERT_TRUE(first);
    ASSERT_EQ(dynamic_cast<sugar::LayoutNode*>(first.get()), nullptr);
    const sugar::RefPtr<sugar::Node> fresh = pool->takeLayout(file);  // a new one to compare with
    sugar::Node* raw = first.get();
    host->getTopNode()->addChild(first, 7);
    first->setPosition(12.0f, -3.0f);
    first->setScale(0.5f, 2.0f);
    first->setRotation(30.0f);
    first->setOpacity(9);
    first->setColor(sugar::Color3B(1, 2, 3));
    first->setVisible(false);
    first->setTag(44);
    first->setUserInt(5);
    first->removeFromParent(true);
    bool fired = false;
    // A timer set off the scene holds no reference: the reset must drop it.
    first->scheduleOnce([&fired](float) { fired = true; }, 0.5f, "late");
    pool->giveBackLayout(std::move(first));
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 1);

    EXPECT_NE(pool->takeLayout("effect/other_missing.csb").get(), raw);
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 1);
    sugar::RefPtr<sugar::Node> again = pool->takeLayout(file);
    ASSERT_EQ(again.get(), raw);
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 0);
    EXPECT_EQ(again->getName(), file);
    EXPECT_EQ(again->getPosition(), fresh->getPosition());
    EXPECT_EQ(again->getScaleX(), fresh->getScaleX());
    EXPECT_EQ(again->getScaleY(), fresh->getScaleY());
    EXPECT_EQ(again->getRotation(), fresh->getRotation());
    EXPECT_EQ(again->getOpacity(), fresh->getOpacity());
    EXPECT_EQ(again->getDisplayedOpacity(), fresh->getDisplayedOpacity());
    EXPECT_EQ(again->getColor(), fresh->getColor());
    EXPECT_EQ(again->isVisible(), fresh->isVisible());
    EXPECT_EQ(again->getTag(), fresh->getTag());
    EXPECT_EQ(again->getLocalZOrder(), fresh->getLocalZOrder());
    EXPECT_EQ(again->getUserInt(), fresh->getUserInt());
    EXPECT_FALSE(again->isScheduled("late"));
    host->getTopNode()->addChild(again);
    runSeconds(1.0f);
    EXPECT_FALSE(fired) << "the old life's timer must not reach the new one";
    again->removeFromParent(true);

    // One held elsewhere, or one with children of its own, is not reused.
    const sugar::RefPtr<sugar::Node> keep = again;
    pool->giveBackLayout(std::move(again));
    EXPECT_NE(pool->takeLayout(file).get(), raw);
    sugar::RefPtr<sugar::Node> parent = pool->takeLayout(file);
    parent->addChild(sugar::Node::create());
    pool->giveBackLayout(std::move(parent));
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 0);
    pool->releasePooledCandies();
}

// Without art a piece's picture is a placeholder too: a piece taking the same look again shows the
// one it gave back, made new, just as a new piece of that look shows a new one.
TEST_F(SpawnManagerTest, APieceTakingALookAgainShowsItsPlaceholderAsNew) {
    test_support::drainCandyPools();
    SpawnManager* pool = SpawnManager::getInstance();
    const CandyKind red{CandyType::COLOR, CandyColor::RED, 0, 0};
    CandySprite* piece = pool->spawnCandySprite(red, nullptr);
    ASSERT_NE(piece, nullptr);
    sugar::Node* picture = piece->getImage();
    ASSERT_NE(picture, nullptr);
    if (dynamic_cast<sugar::LayoutNode*>(picture)) GTEST_SKIP() << "the piece's layout is installed";
    picture->setPosition(4.0f, 5.0f);
    picture->setOpacity(7);
    picture->setVisible(false);
    picture->setTag(3);
    bool fired = false;
    picture->scheduleOnce([&fired](float) { fired = true; }, 0.2f, "late");
    pool->returnCandySprite(piece);

    CandySprite* again = pool->spawnCandySprite(red, nullptr);
    ASSERT_EQ(again, piece);
    EXPECT_EQ(again->getImage(), picture) << "the placeholder comes back";
    EXPECT_EQ(pool->getPooledPlaceholderCount(), 0);
    CandySprite* other = pool->spawnCandySprite(red, nullptr);  // a new piece: the pool is empty
    ASSERT_NE(other, again);
    const sugar::Node* fresh = other->getImage();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(picture->getName(), fresh->getName());
    EXPECT_EQ(picture->getParent(), again);
    EXPECT_EQ(picture->getPosition(), fresh->getPosition());
    EXPECT_EQ(picture->getScaleX(), fresh->getScaleX());
    EXPECT_EQ(picture->getOpacity(), fresh->getOpacity());
    EXPECT_EQ(picture->isVisible(), fresh->isVisible());
    EXPECT_EQ(picture->getTag(), fresh->getTag());
    EXPECT_EQ(picture->getLocalZOrder(), fresh->getLocalZOrder());
    EXPECT_EQ(again->getChildrenCount(), other->getChildrenCount());
    host->getTopNode()->addChild(again);
    runSeconds(0.5f);
    EXPECT_FALSE(fired) << "the old picture's timer must not reach the new one";
    again->removeFromParent(true);
    pool->returnCandySprite(again);
    pool->returnCandySprite(other);
    test_support::drainCandyPools();
}

}  // namespace
