// The parts the dialogs fly with: the split of an amount over its coins, and what a bonus item
// shows for each kind of reward and where it flies.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "data/BoosterManager.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"
#include "meta/BonusItem.h"
#include "meta/CoinFlight.h"
#include "ShopFixture.h"

namespace {

using sugar::RefPtr;

// These tests take the flying parts from plain arithmetic up to a running animation. The split of
// an amount is checked on its own, the pictures and count of a bonus item on a node built by hand,
// and the flight inside the shop fixture, which supplies the scene and the frame driver. Expected
// values are written out in tables and not computed with the code under test.
struct SplitCase {
    int total;
    int count;
    std::vector<int> shares;
};

// Each coin gets the whole-number quotient and the last one also gets the remainder. 2800 over 6
// is 466 each, and the last takes 2800 - 5 * 466 = 470. With fewer units than coins the quotient
// is 0, so 7 over 10 lands entirely on the last coin.
TEST(CoinFlightSplit, SharesAddUpToTheTotalWithTheRestOnTheLastCoin) {
    const SplitCase cases[] = {
        {6000, 7, {857, 857, 857, 857, 857, 857, 858}},
        {500, 5, {100, 100, 100, 100, 100}},
        {100, 10, std::vector<int>(10, 10)},
        {2800, 6, {466, 466, 466, 466, 466, 470}},
        {7, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
        {1, 1, {1}},
    };
    for (const SplitCase& c : cases) {
        std::vector<int> shares;
        for (int k = 0; k < c.count; ++k) shares.push_back(CoinFlight::shareOf(c.total, c.count, k));
        EXPECT_EQ(shares, c.shares) << c.total << " over " << c.count;
        // The sum is checked apart from the table, so a mistyped row cannot hide a lost or doubled
        // coin.
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.total);
    }
}

// Valid indexes run from 0 to count - 1, so -1 and 5 are both outside five coins. A count of 0
// must be caught before the division, and a negative total yields 0 and not negative shares.
TEST(CoinFlightSplit, OutsideTheCoinsThereIsNoShare) {
    EXPECT_EQ(CoinFlight::shareOf(500, 5, -1), 0);
    EXPECT_EQ(CoinFlight::shareOf(500, 5, 5), 0);
    EXPECT_EQ(CoinFlight::shareOf(500, 0, 0), 0);
    EXPECT_EQ(CoinFlight::shareOf(-500, 5, 0), 0);
}

// An item node as the layouts have it: the three pictures and the count.
RefPtr<sugar::Node> makeItemNode() {
    RefPtr<sugar::Node> node = sugar::Node::create();
    for (const char* name : {"coin", "booster", "energy"}) node->addChild(sugar::createSpriteWithFrameName("x"), 0, name);
    node->addChild(sugar::Label::createWithSystemFont("", "", 20), 0, "count");
    // Present so that the test can check that init hides it.
    node->addChild(sugar::Node::create(), 0, "decoration");
    return node;
}

struct ItemCase {
    int type;
    int count;
    const char* picture;  // the one picture shown, "" for none
    const char* text;     // the count text, "" when hidden
};

// A count of -1 asks for the default of the kind: 100 coins, 1 booster or 1 hour. Types 9 and -2
// are no known reward and must show neither picture nor count, even with a count of 3.
TEST(BonusItemInit, EachKindShowsItsPictureAndCount) {
    const ItemCase cases[] = {
        {8, 500, "coin", "x500"}, {8, -1, "coin", "x100"},   {4, 5, "booster", "x5"}, {7, -1, "booster", "x1"},
        {0, 1, "energy", "1h"},   {0, -1, "energy", "1h"},   {9, 3, "", ""},          {-2, 3, "", ""},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.type);
        RefPtr<sugar::Node> node = makeItemNode();
        BonusItem item;
        item.init(node.get(), c.type, c.count);
        for (const char* picture : {"coin", "booster", "energy"}) {
            EXPECT_EQ(node->getChildByName(picture)->isVisible(), std::string(picture) == c.picture) << picture;
        }
        EXPECT_FALSE(node->getChildByName("decoration")->isVisible());
        const auto* count = node->getChildByName<sugar::Label>("count");
        EXPECT_EQ(count->isVisible(), *c.text != '\0');
        if (*c.text) {
            EXPECT_EQ(count->getString(), c.text);
        }
    }
    RefPtr<sugar::Node> node = makeItemNode();
    BonusItem hammer;
    hammer.init(node.get(), BOOSTER_HAMMER, 1);
    // The booster picture has to be swapped for that of the given type, which the visibility
    // checks above would not notice.
    EXPECT_EQ(node->getChildByName<sugar::Sprite>("booster")->getSpriteFrameName(),
              BoosterManager::getInstance()->getItemImageFilename(BOOSTER_HAMMER));
}

class BonusItemFlight : public ShopFixture {};

// Only coins look at the map: with one they fly to its counter, without one to the fixed fallback
// point. The booster is given the map too and still has to go to (720, 0).
TEST_F(BonusItemFlight, CoinsFlyToTheMapsCounterOrTheTopLeftAndOthersOffTheCorner) {
    TestMap map;
    struct Case {
        int type;
        const MapHost* map;
        sugar::Vec2 target;
    };
    const Case cases[] = {
        {8, &map, map.coinCounter},
        {8, nullptr, {BonusItem::NO_MAP_COIN_TARGET_X, BonusItem::NO_MAP_COIN_TARGET_Y}},
        {5, &map, {720.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        RefPtr<sugar::Node> holder = sugar::Node::create();
        // The holder stands away from the origin so that local and world coordinates differ; a
        // target used without conversion would miss by (200, 300).
        holder->setPosition(200.0f, 300.0f);
        scene->addChild(holder);
        RefPtr<sugar::Node> node = makeItemNode();
        node->setPosition(50.0f, 60.0f);
        holder->addChild(node);
        BonusItem item;
        item.init(node.get(), c.type, 1);
        item.playGetAnimation(0.8f, nullptr, c.map);
        // The item lets go of its node as soon as the flight starts; from then on the node
        // finishes and removes itself.
        EXPECT_EQ(item.node, nullptr);
        // At 60 frames a second 0.8 s is 48 frames, so 47 stop just short of the end and the 2
        // below pass it.
        driver.step(47);  // just before the end of 0.8 s
        EXPECT_EQ(node->getParent(), holder.get());
        EXPECT_LT(node->getOpacity(), 64);
        driver.step(2);
        EXPECT_EQ(node->getParent(), nullptr);
        // The node has already left its parent, so its last local position is converted through
        // the holder. The test's RefPtr keeps the node readable.
        const sugar::Vec2 landed = holder->convertToWorldSpace(node->getPosition());
        EXPECT_NEAR(landed.x, c.target.x, 0.01f);
        EXPECT_NEAR(landed.y, c.target.y, 0.01f);
        EXPECT_NEAR(node->getScale(), 0.33f, 1e-4f);
        holder->removeFromParent();
    }
}

}  // namespace
