// Shared by the skeleton wrapper tests: a headless director with a running scene and the asset
// root at tests/fixtures/skeletons, whose spine/ folder holds the small "probe" skeleton and a
// malformed "broken" one.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"

class SkeletonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_FIXTURES "/skeletons");
        scene = driver.runScene();
    }
    void TearDown() override { sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS); }

    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
};
