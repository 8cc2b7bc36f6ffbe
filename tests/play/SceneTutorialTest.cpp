// The tutorial overlay through the level scene: the outline of one and two squares, touches only
// through the highlighted squares of a guided step, a message step closed by a tap, Back
// skipping the whole tutorial, the open overlay forgotten when its scene goes away, the dark
// screen drawn with a hole over each square, the text wrapped inside its panel, and the panel
// kept off the squares and the bars.
#include <gtest/gtest.h>

#include "engine/core/ClippingNode.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "play/TutorialDialog.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;
using Piece = TutorialDialog::OutlinePiece;

class SceneTutorialTest : public SceneFixture {
protected:
    // The scene of the tutorial level, run until the overlay of its first step is on screen.
    bool openTutorial() {
        return openScene("open_board_tutorial.txt") && runUntilOpen();
    }
    // The tutorial level with its first step's "num" and text replaced.
    bool openTutorialWith(const std::string& num, const std::string& text) {
        std::string level = test_support::readFixture("play/open_board_tutorial.txt");
        const std::string oldNum = "[1,1,2,1,3,1]", oldText = "Swap these two";
        if (level.find(oldNum) == std::string::npos || level.find(oldText) == std::string::npos) return false;
        level.replace(level.find(oldNum), oldNum.size(), num);
        level.replace(level.find(oldText), oldText.size(), text);
        if (!this->level.initWithLevelText(1, level, false)) return false;
        driver = std::make_unique<sugar::HeadlessDriver>();
        driver->runScene(GamePlayScene::createScene(&this->level));
        return scene() != nullptr && runUntilOpen();
    }
    bool runUntilOpen() {
        return runUntil([] { return TutorialDialog::_curDlg != nullptr && !TutorialDialog::_curDlg->isClosing(); });
    }
    // The world rectangle of a square of the board.
    sugar::Rect squareRect(const pro::IntVec2& square) {
        MatchGameLayer* layer = scene()->getBoardLayer();
        const sugar::Vec2 c = layer->getCellWorldPos(layer->getCurrentBoard(), square);
        const float w = layer->getCellSize().width;
        return sugar::Rect(c.x - w * 0.5f, c.y - w * 0.5f, w, w);
    }
};

// The world box of a node's content.
sugar::Rect worldBox(const sugar::Node* node) {
    const sugar::Size size = node->getContentSize();
    const sugar::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({size.width, size.height});
    return sugar::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool overlaps(const sugar::Rect& a, const sugar::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Draws like a clipping renderer does: each clip's stencil first, where it stands, then its
// children. Records the stencil sprites' world rectangles and the colour layers drawn inside
// an inverted clip.
class StencilRecorder : public sugar::Renderer, public sugar::StencilRenderer {
public:
    void drawNode(const sugar::Node& node, const sugar::AffineTransform& toWorld) override {
        const sugar::Size size = node.getContentSize();
        const sugar::Vec2 a = toWorld.apply({0, 0}), b = toWorld.apply({size.width, size.height});
        const sugar::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        if (inStencil && dynamic_cast<const sugar::Sprite*>(&node)) holes.push_back(box);
        if (!inStencil && invertedDepth > 0) {
            if (const auto* layer = dynamic_cast<const sugar::LayerColor*>(&node)) {
                darkLayers.push_back(box);
                darkOpacity = layer->getDisplayedOpacity();
            }
        }
    }
    void beginClipping(const sugar::ClippingNode& node, const sugar::AffineTransform& toWorld) override {
        sugar::Node* stencil = node.getStencil();
        if (!stencil) return;
        inStencil = true;
        stencil->visit(*this, stencil->getParent() ? stencil->getParent()->getNodeToWorldTransform() : toWorld);
        inStencil = false;
        if (node.isInverted()) ++invertedDepth;
        threshold = node.getAlphaThreshold();
    }
    void endClipping(const sugar::ClippingNode& node) override {
        if (node.getStencil() && node.isInverted()) --invertedDepth;
    }

    bool inStencil = false;
    int invertedDepth = 0;
    float threshold = 1.0f;
    std::vector<sugar::Rect> holes;
    std::vector<sugar::Rect> darkLayers;
    int darkOpacity = -1;
};

TEST(TutorialBorderTest, NeighbourBitsOfTheHighlightedSquares) {
    pro::List<pro::IntVec2> squares;
    squares.add(pro::IntVec2(4, 4));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(0, squares), 0);
    squares.add(pro::IntVec2(4, 5));  // right of the first
    squares.add(pro::IntVec2(5, 5));  // below the second, down-right of the first
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(0, squares), (1 << 3) | (1 << 6));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(1, squares), (1 << 1) | (1 << 2));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(2, squares), (1 << 0) | (1 << 4));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(3, squares), 0);  // no such square
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(-1, squares), 0);
}

TEST_F(SceneTutorialTest, TwoSquaresGetSixOutlinePiecesAndAreTheOnlyWayToTheBoard) {
    ASSERT_TRUE(openTutorial());
    TutorialDialog* overlay = TutorialDialog::_curDlg;
    // (2,1) over (3,1): no piece on the shared side; the outer sides turn straight at the join.
    const std::vector<Piece> expected = {{0, 0, -1}, {0, 90, 0}, {0, 270, -1}, {1, 90, -1}, {1, 180, -1}, {1, 270, 0}};
    EXPECT_EQ(overlay->getOutline(), expected);
    ASSERT_EQ(overlay->getTouchRects().size(), 2u);
    EXPECT_FALSE(overlay->isShowingContinue());

    // A finger elsewhere never reaches the board; on a highlighted square it picks the piece up.
    ASSERT_TRUE(scene()->getBoardLayer()->isWaitingForInput() || waitForPlay());
    MatchGameLayer* layer = scene()->getBoardLayer();
    auto touchDownOn = [&](const pro::IntVec2& cell) {
        const sugar::Vec2 point = layer->getCellWorldPos(layer->getCurrentBoard(), cell);
        driver->touchBegan(0, point);
        driver->step(1);
        const bool picked = layer->selectedCandy != nullptr;
        driver->touchCancelled(0, point);
        driver->step(1);
        return picked;
    };
    EXPECT_FALSE(touchDownOn(pro::IntVec2(0, 0)));
    EXPECT_FALSE(touchDownOn(pro::IntVec2(2, 2)));
    EXPECT_TRUE(touchDownOn(pro::IntVec2(2, 1)));
    EXPECT_TRUE(touchDownOn(pro::IntVec2(3, 1)));
    EXPECT_EQ(level.remaining, 10);
    EXPECT_EQ(TutorialDialog::_curDlg, overlay);
    // The prescribed move through the highlighted squares is made, and the overlay closes.
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntil([this] { return level.remaining == 9; }, 5.0));
    // The next turn shows the message step over one square: four pieces, all ending.
    ASSERT_TRUE(runUntil([] { return TutorialDialog::_curDlg != nullptr && TutorialDialog::_curDlg->isShowingContinue(); }));
    TutorialDialog* message = TutorialDialog::_curDlg;
    const std::vector<Piece> single = {{0, 0, -1}, {0, 90, -1}, {0, 180, -1}, {0, 270, -1}};
    EXPECT_EQ(message->getOutline(), single);
    EXPECT_TRUE(message->getTouchRects().empty());
    EXPECT_TRUE(message->isShowingContinue());
    driver->tap(sugar::Vec2(30.0f, 30.0f));  // anywhere
    driver->step(2);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);
}

TEST_F(SceneTutorialTest, BackSkipsTheWholeTutorial) {
    ASSERT_TRUE(openTutorial());
    driver->pressKey(sugar::KeyCode::Back);
    driver->step(2);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);
    EXPECT_TRUE(level.isTutorialEnded(0));
    EXPECT_FALSE(GameState::_isPaused);  // the key was the overlay's, not a pause
    ASSERT_TRUE(waitForPlay());
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(waitForPlay());
    driver->step(30);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);  // no second step
    EXPECT_EQ(level.remaining, 9);
}

TEST_F(SceneTutorialTest, AnOverlayLeftOpenIsForgottenWithItsScene) {
    ASSERT_TRUE(openTutorial());
    // The scene goes away with the overlay still open (a restart replaces it).
    driver->runScene(nullptr);
    driver->step(2);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);
}

TEST_F(SceneTutorialTest, TheScreenDarkensAroundAHoleOverEachSquare) {
    ASSERT_TRUE(openTutorial());
    StencilRecorder recorder;
    TutorialDialog::_curDlg->visit(recorder, TutorialDialog::_curDlg->getParent()->getNodeToWorldTransform());
    // One hole per square, as large as the square and on it.
    ASSERT_EQ(recorder.holes.size(), 2u);
    const pro::IntVec2 squares[2] = {{2, 1}, {3, 1}};
    for (int i = 0; i < 2; ++i) {
        const sugar::Rect square = squareRect(squares[i]);
        EXPECT_NEAR(recorder.holes[i].getMidX(), square.getMidX(), 0.5f) << i;
        EXPECT_NEAR(recorder.holes[i].getMidY(), square.getMidY(), 0.5f) << i;
        EXPECT_NEAR(recorder.holes[i].size.width, square.size.width, 0.5f) << i;
        EXPECT_NEAR(recorder.holes[i].size.height, square.size.height, 0.5f) << i;
    }
    EXPECT_FLOAT_EQ(recorder.threshold, 0.95f);
    // Around them, a dark layer over the whole screen.
    ASSERT_EQ(recorder.darkLayers.size(), 1u);
    const sugar::Size screen = sugar::Director::getInstance()->getVisibleSize();
    EXPECT_TRUE(recorder.darkLayers[0].containsPoint({1.0f, 1.0f}));
    EXPECT_TRUE(recorder.darkLayers[0].containsPoint({screen.width - 1.0f, screen.height - 1.0f}));
    EXPECT_EQ(recorder.darkOpacity, 180);
}

TEST_F(SceneTutorialTest, ALongTextWrapsInsideItsPanel) {
    const std::string text = "Swap the two candies in the bright squares to make a line of three and watch them go";
    ASSERT_TRUE(openTutorialWith("[1,1,2,1,3,1]", text));
    sugar::Node* overlay = TutorialDialog::_curDlg;
    auto* label = sugar::findChildByNameRecursive<sugar::Label>(overlay, "label");
    sugar::Node* panel = sugar::findChildByNameRecursive(overlay, "label_bg");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(label->getString(), text);
    ASSERT_GT(label->getDimensions().width, 0.0f);
    EXPECT_GT(label->getLineCount(), 1);
    // The text's box lies inside the panel, clear of the mascot on its left.
    const sugar::Rect box = worldBox(label), bg = worldBox(panel);
    EXPECT_GE(box.getMinX(), bg.getMinX()) << box.getMinX() << " " << bg.getMinX();
    EXPECT_LE(box.getMaxX(), bg.getMaxX()) << box.getMaxX() << " " << bg.getMaxX();
    const sugar::Rect mascot(pro::Util::getWorldPosition(sugar::findChildByNameRecursive(overlay, "Node_1")), {0, 0});
    EXPECT_GT(box.getMinX(), mascot.getMinX());
}

TEST_F(SceneTutorialTest, ThePanelStaysOffTheSquaresAndTheBars) {
    struct StepCase {
        const char* name;
        std::string num;  // kind, text position, squares
        std::vector<pro::IntVec2> squares;
    };
    const StepCase cases[] = {
        {"top step over the first rows", "[0,1,0,1,1,1,0,2]", {{0, 1}, {1, 1}, {0, 2}}},
        {"top step over the last rows", "[0,1,3,1,4,1]", {{3, 1}, {4, 1}}},
        {"bottom step over the last rows", "[0,0,3,3,4,3,4,4]", {{3, 3}, {4, 3}, {4, 4}}},
        {"bottom step over the first rows", "[0,0,0,0,1,0]", {{0, 0}, {1, 0}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openTutorialWith(c.num, "Look at these squares"));
        sugar::Node* overlay = TutorialDialog::_curDlg;
        sugar::Node* panel = sugar::findChildByNameRecursive(overlay, "label_bg");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        const sugar::Rect bg = worldBox(panel);
        for (const pro::IntVec2& square : c.squares)
            EXPECT_FALSE(overlaps(bg, squareRect(square))) << square.x << "," << square.y;
        // The level and moves box above and the boosters below stay in sight.
        sugar::Node* topBar = sugar::findChildByNameRecursive(scene(), "top_bar");
        sugar::Node* bottomBar = sugar::findChildByNameRecursive(scene(), "bottom_bar");
        ASSERT_NE(topBar, nullptr);
        ASSERT_NE(bottomBar, nullptr);
        EXPECT_LE(bg.getMaxY(), worldBox(sugar::findChildByNameRecursive(topBar, "bar_bg")).getMinY());
        EXPECT_GE(bg.getMinY(), worldBox(sugar::findChildByNameRecursive(bottomBar, "btn")).getMaxY());
        // The mascot stands inside its panel.
        const sugar::Vec2 mascot = pro::Util::getWorldPosition(sugar::findChildByNameRecursive(overlay, "Node_1"));
        EXPECT_TRUE(bg.containsPoint(mascot));
        driver->runScene(nullptr);
        driver->step(2);
    }
}

}  // namespace
