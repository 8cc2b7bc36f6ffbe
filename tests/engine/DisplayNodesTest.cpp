// The plain display nodes: a label's estimated size follows its text and box, a loading bar
// keeps its percent in range, and a clipping node carries a free stencil through the scene's
// life and hands its children to a clipping renderer between begin and end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"
#include "engine/core/IntervalActions.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

using DisplayNodesTest = DisplayFixture;

// The width is that of the longest line, so "ab\ncdef" measures 4 * 12 = 48 wide and 2 * 24 = 48
// high. A zero in the box leaves that dimension to the text: 50 characters need 600 units, which
// at width 200 makes 3 lines, 72 high. With both dimensions set, the box itself is the size. Empty
// text still counts as one line.
TEST(DisplayLabelTest, EstimatedSizeFollowsTextAndBox) {
    struct Case {
        std::string text;
        Size dimensions;
        Size expected;
        int lines;
    };
    // Font size 20: 12 units per character, 24 per line.
    const std::vector<Case> cases = {
        {"Level 12", {}, {96, 24}, 1},
        {"ab\ncdef", {}, {48, 48}, 2},
        {"h\xC3\xA9llo", {}, {60, 24}, 1},  // five characters in six bytes
        {"", {}, {0, 24}, 1},
        {std::string(50, 'x'), {200, 0}, {200, 72}, 3},  // 600 units wrap into 3 lines
        {"short", {300, 100}, {300, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<Label> label = Label::createWithTTF(c.text, "fonts/arial.ttf", 20.0f, c.dimensions);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getLineCount(), c.lines);
    }
    RefPtr<Label> score = Label::createWithBMFont("Font/fnt_common.fnt", "1,200");
    // Bitmap text is only compared with itself: the longer string must widen the label, whatever
    // the exact estimate is.
    const Size before = score->getContentSize();
    score->setString("12,345,600");
    EXPECT_GT(score->getContentSize().width, before.width);
    score->setFontSize(-3.0f);  // refused
    // The refused size leaves the default in place instead of being clamped to some minimum.
    EXPECT_EQ(score->getFontSize(), Label::DEFAULT_BITMAP_FONT_SIZE);
}

TEST_F(DisplayNodesTest, LoadingBarKeepsPercentInRangeAndTakesItsFramesSize) {
    // The atlas has to be loaded first, since the bar takes its 80 x 82 size from the named frame.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/test_atlas.plist");
    RefPtr<LoadingBar> bar = LoadingBar::create("test/btn_close.png");
    EXPECT_EQ(bar->getContentSize(), Size(80, 82));
    struct Case {
        float in, kept;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a simple range
    // check can let it through. It is kept as 0, whereas infinity clamps to 100.
    for (const Case c : {Case{-5, 0}, Case{50, 50}, Case{130, 100}, Case{NAN, 0}, Case{INFINITY, 100}}) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.kept) << c.in;
    }
    bar->setPercent(25);
    // A quarter of the frame's 80 units.
    EXPECT_FLOAT_EQ(bar->getFilledWidth(), 20.0f);
}

// A stencil that contains the clipping node would lead drawing back to that same node without end.
// Both refused calls return false and leave the stencil unset.
TEST_F(DisplayNodesTest, ClippingNodeRefusesItselfAndItsAncestorsAsStencil) {
    RefPtr<Node> parent = Node::create();
    RefPtr<ClippingNode> clip = ClippingNode::create();
    parent->addChild(clip);
    EXPECT_FALSE(clip->setStencil(parent));
    EXPECT_FALSE(clip->setStencil(clip.get()));
    EXPECT_EQ(clip->getStencil(), nullptr);
    RefPtr<Node> child = Node::create();
    clip->addChild(child);
    EXPECT_TRUE(clip->setStencil(child));  // drawing a descendant as the stencil ends

    struct Case {
        float in, kept;
    };
    // NaN falls back to 1 here, unlike the loading bar's 0.
    for (const Case c : {Case{0.95f, 0.95f}, Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 1.0f}}) {
        clip->setAlphaThreshold(c.in);
        EXPECT_EQ(clip->getAlphaThreshold(), c.kept) << c.in;
    }
}

// This stencil has no parent, so only the clipping node can start and stop it. It must enter with
// that node, or its action would never advance, and be cleaned up with it.
TEST_F(DisplayNodesTest, FreeStencilLivesAndStopsWithItsClippingNode) {
    RefPtr<Node> stencil = Node::create();
    stencil->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    driver.step(10);
    EXPECT_EQ(stencil->getPositionX(), 0.0f);  // off the scene: the stencil waits
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    driver.step(30);
    // 30 frames are half of the one-second move, so 30 of 60 units; the 10 frames stepped before
    // entering the scene do not count.
    EXPECT_NEAR(stencil->getPositionX(), 30.0f, 1e-3);
    clip->removeFromParent();  // with clean-up
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
}

// A stencil that has its own parent is not the clipping node's to start or stop. Removing a with
// clean-up must leave shapes running, since b still uses it and the scene still holds it.
TEST_F(DisplayNodesTest, StencilInTheTreeKeepsItsOwnLife) {
    // The board's cell shapes sit in the tree and serve several clipping nodes.
    RefPtr<Node> shapes = Node::create();
    scene->addChild(shapes);
    shapes->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    RefPtr<ClippingNode> a = ClippingNode::create(shapes);
    RefPtr<ClippingNode> b = ClippingNode::create(shapes);
    scene->addChild(a);
    scene->addChild(b);
    a->removeFromParent();
    EXPECT_TRUE(shapes->isRunning());
    EXPECT_EQ(shapes->getNumberOfRunningActions(), 1u);
}

// Implements StencilRenderer besides Renderer, which is what makes a clipping node call begin and
// end around its drawing. The log keeps the call order, and beginWorldX the horizontal offset of
// the transform passed to begin.
class RecordingRenderer : public Renderer, public StencilRenderer {
public:
    void drawNode(const Node& node, const AffineTransform&) override { log.push_back("draw:" + node.getName()); }
    void beginClipping(const ClippingNode& node, const AffineTransform& toWorld) override {
        // Reads the stencil's name directly, so a node that reaches this call must have a stencil
        // set.
        log.push_back("begin:" + node.getName() + ":" + node.getStencil()->getName());
        beginWorldX = toWorld.tx;
    }
    void endClipping(const ClippingNode& node) override { log.push_back("end:" + node.getName()); }
    std::vector<std::string> log;
    float beginWorldX = 0.0f;
};

// Lacks the stencil interface, to show that clipped content is then drawn as ordinary nodes.
class PlainRenderer : public Renderer {
public:
    void drawNode(const Node& node, const AffineTransform&) override { log.push_back("draw:" + node.getName()); }
    std::vector<std::string> log;
};

// The after node is a sibling added behind clip, so its entry shows whether clipping has ended
// before the rest of the tree is drawn.
TEST_F(DisplayNodesTest, ClippingRendererGetsTheChildrenBetweenBeginAndEnd) {
    RefPtr<Node> stencil = Node::create();
    stencil->setName("stencil");
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setName("clip");
    clip->setPosition(40, 0);
    RefPtr<Node> content = Node::create();
    content->setName("content");
    clip->addChild(content);
    RefPtr<Node> after = Node::create();
    after->setName("after");
    RefPtr<Node> root = Node::create();
    root->setName("root");
    root->addChild(clip);
    root->addChild(after);

    RecordingRenderer clipper;
    root->visit(clipper, AffineTransform::IDENTITY);
    // The clipping node's own draw falls inside the pair too. The stencil appears only in the
    // begin entry, as the visit never passes it to drawNode; drawing it is left to the renderer.
    EXPECT_EQ(clipper.log, (std::vector<std::string>{"draw:root", "begin:clip:stencil", "draw:clip", "draw:content",
                                                     "end:clip", "draw:after"}));
    // The transform given to begin already includes the node's own position of 40.
    EXPECT_FLOAT_EQ(clipper.beginWorldX, 40.0f);

    PlainRenderer plain;
    root->visit(plain, AffineTransform::IDENTITY);
    EXPECT_EQ(plain.log, (std::vector<std::string>{"draw:root", "draw:clip", "draw:content", "draw:after"}));

    clip->setVisible(false);
    // The same renderer is used again, so the entries of the first visit have to go.
    clipper.log.clear();
    root->visit(clipper, AffineTransform::IDENTITY);
    // Hiding the node skips begin and end along with its children, so no unmatched pair is left
    // open.
    EXPECT_EQ(clipper.log, (std::vector<std::string>{"draw:root", "draw:after"}));
}

}  // namespace
