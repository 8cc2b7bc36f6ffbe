// Shared set-up of the display tests: a headless director with a running scene, and the asset
// root pointed at the small layouts, atlases and particle files under tests/fixtures/layouts.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/headless/HeadlessDriver.h"

namespace sugar::testing {

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setAssetRoot(MATCH3_FIXTURES "/layouts");
        LayoutNode::clearCache();
        SpriteFrameCache::getInstance().removeAll();
        scene = driver.runScene();
    }
    void TearDown() override {
        LayoutNode::clearCache();
        SpriteFrameCache::getInstance().removeAll();
        FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
};

}  // namespace sugar::testing
