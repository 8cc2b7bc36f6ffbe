#include "desktop/PlainLevelScene.h"

#include "engine/core/LayerColor.h"

namespace {

constexpr int kGroundDepth = -100;  // below the board
const sugar::Color4B kGround{38, 30, 62, 255};

}  // namespace

PlainLevelScene::PlainLevelScene(Level* level) : SimScene(level) {
    auto ground = sugar::LayerColor::create(kGround, 720.0f, 1280.0f);
    ground->setName("ground");
    addChild(ground, kGroundDepth);
}
