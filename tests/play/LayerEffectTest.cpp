// Skeletal effects of the layer ("spine/<name>.json", the line sweep): the named animation of the
// shared skeleton plays once in the effect layer and the node leaves at its end, after onEnd; a
// skeleton or animation that does not exist ends on the next frame as if it had played.
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "pro/SpineActor.h"
#include "support/LayerFixture.h"

namespace {

class LayerEffectTest : public play_test::LayerFixture {
protected:
    void SetUp() override {
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
        LayerFixture::SetUp();
        ASSERT_TRUE(loadLevel("open_board.txt"));
    }
    sugar::Node* show(const std::string& file, const std::string& animation) {
        return layer->showEffect(file, animation, sugar::Vec2(100, 200), 90.0f, 1.0f, nullptr,
                                 [this](sugar::Node*) { ++ended; }, 0);
    }
    int ended = 0;
};

TEST_F(LayerEffectTest, TheSweepPlaysItsAnimationOnceThenLeaves) {
    sugar::Node* node = show("spine/hengxiao.json", "block_2");
    auto* actor = dynamic_cast<SpineActor*>(node);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getName(), "spine/hengxiao.json");
    EXPECT_EQ(actor->getParent(), layer->getEffectLayer());
    EXPECT_FLOAT_EQ(actor->getRotation(), 90.0f);
    EXPECT_EQ(actor->getAnimation()->getCurrent(0)->getAnimationName(), "block_2");
    sugar::RefPtr<sugar::Node> keep(node);
    driver.step(30);  // half of its 0.6 s
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(node->getParent(), layer->getEffectLayer());
    driver.step(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(node->getParent(), nullptr);
    driver.step(60);
    EXPECT_EQ(ended, 1);
}

TEST_F(LayerEffectTest, AMissingSkeletonOrAnimationEndsOnTheNextFrame) {
    for (const char* file : {"spine/hengxiao.json", "spine/ghost.json"}) {
        ended = 0;
        sugar::Node* node = show(file, "block_9");
        EXPECT_EQ(dynamic_cast<SpineActor*>(node), nullptr) << file;
        driver.step(2);
        EXPECT_EQ(ended, 1) << file;
    }
}

}  // namespace
