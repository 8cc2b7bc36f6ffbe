// Screen metrics and the rules that undo the design area's stretch: on a taller or wider screen
// nodes keep their aspect, anchored nodes keep their real distance to the edge, and a dialog's
// root layout is shrunk and centred; with the design aspect nothing changes anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"
#include "pro/ScaledLayer.h"

namespace {

using pro::ScaledLayer;
using sugar::Vec2;

class ScaledLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ScaledLayer::resetValues(); }
    void TearDown() override { ScaledLayer::resetValues(); }
    void useScreen(float width, float height) {
        driver.director().setFrameSize(sugar::Size(width, height));
        ScaledLayer::resetValues();
        ScaledLayer::initValues();
    }
    static sugar::RefPtr<sugar::Node> scaledNode(float sx, float sy) {
        auto node = sugar::Node::create();
        node->setScale(sx, sy);
        return node;
    }

    sugar::HeadlessDriver driver;
};

struct Screen {
    float width, height;
    float scaleX, scaleY, rateYX;
};

TEST_F(ScaledLayerTest, MetricsOfCommonScreens) {
    for (const Screen s : {Screen{1080, 2340, 1.5f, 1.828125f, 1.21875f}, Screen{720, 1280, 1, 1, 1},
                           Screen{1440, 2560, 2, 2, 1}, Screen{1536, 2048, 2.1333333f, 1.6f, 0.75f},
                           Screen{450, 800, 0.625f, 0.625f, 1}}) {
        useScreen(s.width, s.height);
        EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, s.scaleX) << s.width;
        EXPECT_FLOAT_EQ(ScaledLayer::_scaleY, s.scaleY) << s.width;
        EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, s.rateYX) << s.width;
        EXPECT_EQ(ScaledLayer::_screenSize, sugar::Size(s.width, s.height));
        EXPECT_EQ(ScaledLayer::_designSize, sugar::Size(720, 1280));
    }
}

TEST_F(ScaledLayerTest, MetricsAreKeptUntilReset) {
    useScreen(1080, 2340);
    driver.director().setFrameSize(sugar::Size(720, 1280));
    ScaledLayer::initValues();
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 1.21875f);
}

TEST_F(ScaledLayerTest, OnATallPhoneTheRootLayoutMovesUpAbout115AndShrinksInHeight) {
    useScreen(1080, 2340);
    auto parent = sugar::Node::create();
    auto root = sugar::Node::create();
    ScaledLayer::addRootChild(parent, root);
    EXPECT_EQ(root->getParent(), parent.get());
    EXPECT_NEAR(root->getPositionY(), 114.87f, 0.01f);
    EXPECT_FLOAT_EQ(root->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1.0f / 1.21875f);
    // The shrunk 1280-unit height, centred: as much room above as below.
    EXPECT_NEAR(root->getPositionY() * 2.0f + 1280.0f * root->getScaleY(), 1280.0f, 0.01f);
}

TEST_F(ScaledLayerTest, OnAWideTabletTheRootLayoutMovesRightAndShrinksInWidth) {
    useScreen(1536, 2048);
    auto parent = sugar::Node::create();
    auto root = sugar::Node::create();
    pro::addRootChild(parent, root);  // the free function does the same
    EXPECT_NEAR(root->getPositionX(), 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(root->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1.0f);
}

TEST_F(ScaledLayerTest, AdjustNodeScaleKeepsTheAspectByFillOrFit) {
    struct Row {
        float width, height;
        int mode;
        float sx, sy;  // from a node scaled (2, 3)
    };
    for (const Row r : {Row{1080, 2340, pro::SCALE_FILL, 2 * 1.21875f, 3}, Row{1080, 2340, pro::SCALE_FIT, 2, 3 / 1.21875f},
                        Row{1536, 2048, pro::SCALE_FILL, 2, 3 / 0.75f}, Row{1536, 2048, pro::SCALE_FIT, 2 * 0.75f, 3},
                        Row{1080, 2340, pro::SCALE_NONE, 2, 3}, Row{1080, 2340, 7, 2, 3}}) {
        useScreen(r.width, r.height);
        auto node = scaledNode(2, 3);
        ScaledLayer::adjustNodeScale(node, r.mode);
        EXPECT_FLOAT_EQ(node->getScaleX(), r.sx) << r.width << " mode " << r.mode;
        EXPECT_FLOAT_EQ(node->getScaleY(), r.sy) << r.width << " mode " << r.mode;
    }
    ScaledLayer::adjustNodeScale(nullptr, pro::SCALE_FILL);  // nothing happens
}

TEST_F(ScaledLayerTest, WithTheDesignAspectNothingIsScaledOrMoved) {
    useScreen(1440, 2560);
    auto node = scaledNode(2, 3);
    ScaledLayer::adjustNodeScale(node, pro::SCALE_FILL);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);

    auto parent = sugar::Node::create();
    auto root = sugar::Node::create();
    root->setPosition(12.0f, 34.0f);
    ScaledLayer::addRootChild(parent, root);
    EXPECT_EQ(root->getPosition(), Vec2(12.0f, 34.0f));
    EXPECT_EQ(root->getScaleY(), 1.0f);

    auto layer = ScaledLayer::create();
    auto child = scaledNode(2, 3);
    sugar::Node* wrapper = layer->addChildLayout(child, pro::SCALE_FIT, Vec2(100, 1180), pro::V_ANCHOR_TOP,
                                                 pro::H_ANCHOR_LEFT, 0);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->getPosition(), Vec2(100, 1180));
    EXPECT_EQ(wrapper->getScaleX(), 1.0f);
    EXPECT_EQ(wrapper->getScaleY(), 1.0f);
}

// addChildLayout keeps f x (design distance to the anchored edge) real pixels between the node and
// that edge, f being the larger stretch for fill and the smaller for fit.
TEST_F(ScaledLayerTest, AnchoredLayoutsKeepTheirRealDistanceToTheEdge) {
    useScreen(1080, 2340);
    auto layer = ScaledLayer::create();
    const float sx = ScaledLayer::_scaleX, sy = ScaledLayer::_scaleY;
    struct Row {
        int mode;
        Vec2 position;
        int vAnchor, hAnchor;
        float wrapperSx, wrapperSy;
        float realDistance;  // pixels from the anchored edge
        bool horizontal;
        bool fromLow;  // distance from the left or bottom edge
    };
    const float fill = std::max(sx, sy), fit = std::min(sx, sy);
    for (const Row r : {Row{pro::SCALE_FIT, Vec2(360, 1180), pro::V_ANCHOR_TOP, 0, 1, 1 / 1.21875f, fit * 100, false, false},
                        Row{pro::SCALE_FIT, Vec2(360, 100), pro::V_ANCHOR_BOTTOM, 0, 1, 1 / 1.21875f, fit * 100, false, true},
                        Row{pro::SCALE_FILL, Vec2(100, 640), 0, pro::H_ANCHOR_LEFT, 1.21875f, 1, fill * 100, true, true},
                        Row{pro::SCALE_FILL, Vec2(620, 640), 0, pro::H_ANCHOR_RIGHT, 1.21875f, 1, fill * 100, true, false}}) {
        auto node = scaledNode(2, 3);
        node->setPosition(50, 60);
        sugar::Node* wrapper = layer->addChildLayout(node, r.mode, r.position, r.vAnchor, r.hAnchor, 4);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->getParent(), layer.get());
        EXPECT_EQ(wrapper->getLocalZOrder(), 4);
        EXPECT_EQ(node->getParent(), wrapper);
        EXPECT_EQ(node->getPosition(), Vec2::ZERO);
        EXPECT_EQ(node->getScaleX(), 2.0f);  // the node's own scale stays
        EXPECT_FLOAT_EQ(wrapper->getScaleX(), r.wrapperSx);
        EXPECT_FLOAT_EQ(wrapper->getScaleY(), r.wrapperSy);
        const float realX = wrapper->getPositionX() * sx, realY = wrapper->getPositionY() * sy;
        const float distance = r.horizontal ? (r.fromLow ? realX : 1080 - realX) : (r.fromLow ? realY : 2340 - realY);
        EXPECT_NEAR(distance, r.realDistance, 0.01f) << r.position.x << "," << r.position.y;
        // The other coordinate stays proportional.
        const float other = r.horizontal ? wrapper->getPositionY() : wrapper->getPositionX();
        EXPECT_FLOAT_EQ(other, r.horizontal ? r.position.y : r.position.x);
    }
    EXPECT_EQ(layer->addChildLayout(nullptr, pro::SCALE_FIT, Vec2::ZERO, 0, 0, 0), nullptr);
}

// The director refuses zero and negative frames but passes an infinite one (a backend's bad
// answer); the metrics must not turn into infinities or NaN that would blow up every node.
TEST_F(ScaledLayerTest, AnUnusableFrameSizeLeavesEverythingUnchangedUntilItIsKnown) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const sugar::Size frame : {sugar::Size(inf, 2340), sugar::Size(1080, inf), sugar::Size(inf, inf)}) {
        useScreen(frame.width, frame.height);
        EXPECT_EQ(ScaledLayer::_rateYX, 0.0f);
        auto node = scaledNode(2, 3);
        ScaledLayer::adjustNodeScale(node, pro::SCALE_FILL);
        EXPECT_EQ(node->getScaleX(), 2.0f);
        EXPECT_EQ(node->getScaleY(), 3.0f);
    }
    // Still unknown, so the next use computes the metrics of the real frame.
    driver.director().setFrameSize(sugar::Size(1080, 2340));
    auto node = scaledNode(1, 1);
    ScaledLayer::adjustNodeScale(node, pro::SCALE_FILL);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.21875f);
}

}  // namespace
