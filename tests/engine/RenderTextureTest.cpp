// Render targets as the draw walk hands them to a renderer: a target renderer gets the children
// between begin and end, in the node's own space; any other renderer just sees the children.
#include <gtest/gtest.h>

#include "engine/core/RenderTexture.h"

namespace {

using namespace sugar;

// Visits one small tree with two recording renderers and compares the order and position of the
// calls they get. Each entry holds the node's name and the x translation it was given, cut to a
// whole number. This recorder also implements the target interface, so the walk brackets a render
// texture's children with a begin and an end call. The other recorder lacks that interface and
// gets the texture as an ordinary node.
class TargetRecorder : public Renderer, public TargetRenderer {
public:
    void drawNode(const Node& node, const AffineTransform& toWorld) override {
        log.push_back("draw:" + node.getName() + "@" + std::to_string(int(toWorld.tx)));
    }
    void beginTarget(const RenderTexture& node, const AffineTransform& toWorld) override {
        log.push_back("begin:" + node.getName() + "@" + std::to_string(int(toWorld.tx)));
    }
    void endTarget(const RenderTexture& node) override { log.push_back("end:" + node.getName()); }
    std::vector<std::string> log;
};

class PlainRecorder : public Renderer {
public:
    void drawNode(const Node& node, const AffineTransform& toWorld) override {
        log.push_back("draw:" + node.getName() + "@" + std::to_string(int(toWorld.tx)));
    }
    std::vector<std::string> log;
};

// The target stands at x 200 with a child at 10 inside it, and a sibling follows it. Anchors are
// zeroed so that the logged x comes from positions alone, not from a shift by the content size.
struct Tree {
    RefPtr<Node> root = Node::create();
    RefPtr<RenderTexture> target = RenderTexture::create(100, 50);
    Tree() {
        root->setName("root");
        target->setName("target");
        target->setAnchorPoint({0, 0});
        target->setPosition(200, 0);
        auto child = Node::create();
        child->setName("child");
        child->setAnchorPoint({0, 0});
        child->setPosition(10, 0);
        target->addChild(child);
        root->addChild(target);
        auto after = Node::create();
        after->setName("after");
        after->setAnchorPoint({0, 0});
        root->addChild(after);
    }
};

TEST(RenderTextureTest, ATargetRendererGetsTheChildrenInTheNodesOwnSpace) {
    Tree tree;
    EXPECT_EQ(tree.target->getContentSize().width, 100.0f);
    TargetRecorder r;
    tree.root->visit(r, AffineTransform::IDENTITY);
    // The child is logged at 10, not 210, because inside the target the walk starts from the
    // node's own space. The sibling at 0 shows that the outer space is back after the end call.
    const std::vector<std::string> expected = {"draw:root@0", "begin:target@200", "draw:child@10", "end:target",
                                               "draw:after@0"};
    EXPECT_EQ(r.log, expected);

    // Hiding the target must drop the begin and end calls together with the child, not leave an
    // empty pair.
    tree.target->setVisible(false);
    r.log.clear();
    tree.root->visit(r, AffineTransform::IDENTITY);
    EXPECT_EQ(r.log, (std::vector<std::string>{"draw:root@0", "draw:after@0"}));
}

TEST(RenderTextureTest, OtherRenderersSeeThePlainTree) {
    Tree tree;
    PlainRecorder r;
    tree.root->visit(r, AffineTransform::IDENTITY);
    // Without a target the translations add up, so the child comes at 200 + 10 = 210.
    const std::vector<std::string> expected = {"draw:root@0", "draw:target@200", "draw:child@210", "draw:after@0"};
    EXPECT_EQ(r.log, expected);
    EXPECT_EQ(RenderTexture::create(-5, -1)->getContentSize().width, 0.0f) << "no negative size";
    // The target's opacity is for its finished picture: the children keep their own.
    tree.target->setOpacity(100);
    EXPECT_EQ(tree.target->getChildren()[0]->getDisplayedOpacity(), 255);
    EXPECT_EQ(tree.target->getDisplayedOpacity(), 100);
}

}  // namespace
