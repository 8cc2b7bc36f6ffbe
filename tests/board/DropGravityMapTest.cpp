// The gravity arrows shown at a board's start: none on a board that falls straight down, one per
// cell along the paths from the spawn cells, each shown 0.1 s after the one before it.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/core/Sprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

constexpr const char* kArrow = "images/plist/img_candy/move_arrow.png";

struct ArrowCount {
    int total = 0;
    int visible = 0;
    int sized = 0;
};

void countArrows(const sugar::Node* node, ArrowCount& count) {
    for (const sugar::Node* child : node->getChildren()) {
        const auto* sprite = dynamic_cast<const sugar::Sprite*>(child);
        if (sprite && sprite->getSpriteFrameName() == kArrow) {
            ++count.total;
            if (sprite->isVisible()) ++count.visible;
            // A sprite made without its frame's size draws nothing.
            if (sprite->getContentSize().width > 0 && sprite->getContentSize().height > 0) ++count.sized;
        }
        countArrows(child, count);
    }
}

class DropGravityMapTest : public BoardFixture {
protected:
    ArrowCount arrows() {
        ArrowCount count;
        countArrows(host->getLayerNode(), count);
        return count;
    }
};

TEST_F(DropGravityMapTest, BoardFallingStraightDownShowsNoArrows) {
    ASSERT_TRUE(loadBoard("gravity/drop_gravity_map.txt", 0));
    board->showGravityMap();
    EXPECT_EQ(arrows().total, 0);
}

// One spawn cell (0,0); the path runs down to (1,0), right along row 1 and down to (2,2).
TEST_F(DropGravityMapTest, ArrowsRunFromTheSpawnCellAlongThePathOneCellPerTenthOfASecond) {
    ASSERT_TRUE(loadBoard("gravity/drop_gravity_map.txt", 1));
    board->showGravityMap();
    EXPECT_EQ(arrows().total, 5);
    EXPECT_EQ(arrows().sized, 5);

    runSeconds(0.25f);  // the first two have come and gone, the third shows, two wait
    ArrowCount now = arrows();
    EXPECT_EQ(now.total, 3);
    EXPECT_EQ(now.visible, 1);

    runSeconds(0.5f);
    EXPECT_EQ(arrows().total, 0);
}

TEST_F(DropGravityMapTest, ArrowsTurnWithTheGravity) {
    ASSERT_TRUE(loadBoard("gravity/drop_gravity_map.txt", 1));
    board->showGravityMap(cell(1, 1), 0);  // from left to right along row 1, then down
    std::vector<float> rotations;
    std::function<void(const sugar::Node*)> collect = [&](const sugar::Node* node) {
        for (const sugar::Node* child : node->getChildren()) {
            const auto* sprite = dynamic_cast<const sugar::Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName() == kArrow) rotations.push_back(sprite->getRotation());
            collect(child);
        }
    };
    collect(host->getLayerNode());
    // (1,1) and (1,2) are fed from the left, (2,2) from above.
    EXPECT_EQ(rotations, (std::vector<float>{0.0f, 0.0f, 90.0f}));
}

// Four cells whose gravities run in a ring: the arrows visit each once and stop.
TEST_F(DropGravityMapTest, RingOfGravitiesShowsEachCellOnce) {
    ASSERT_TRUE(loadBoard("gravity/drop_circling.txt", 1));
    board->showGravityMap(cell(0, 0), 0);
    EXPECT_EQ(arrows().total, 4);
}

}  // namespace
