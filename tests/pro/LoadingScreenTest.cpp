// The transition curtain: closing and opening play the skeleton's two halves and call back when
// each has played; a screen without the skeleton is never held up by it.
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "pro/LoadingScreen.h"

namespace {

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override { scene = driver.runScene(); }
    void TearDown() override { sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS); }
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
};

TEST_F(LoadingScreenTest, EachHalfCallsBackOnceWhenItHasPlayed) {
    sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
    LoadingScreen curtain;
    curtain.init(scene, LoadingScreen::Z_ORDER);
    ASSERT_TRUE(curtain.hasCurtain());
    int closed = 0;
    curtain.close([&closed] { ++closed; });
    driver.step(12);  // 0.2 s of the 0.6 s it takes
    EXPECT_EQ(closed, 0);
    driver.step(60);
    EXPECT_EQ(closed, 1);
    int opened = 0;
    curtain.open([&opened] { ++opened; });
    driver.step(60);
    EXPECT_EQ(opened, 1);
    driver.step(120);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(LoadingScreenTest, WithoutACurtainTheCallbackComesAtOnce) {
    LoadingScreen nowhere;
    nowhere.init(nullptr, LoadingScreen::Z_ORDER);  // no screen to put it on
    EXPECT_FALSE(nowhere.hasCurtain());
    int closed = 0;
    nowhere.close([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    LoadingScreen never;  // never placed at all
    int opened = 0;
    never.open([&opened] { ++opened; });
    EXPECT_EQ(opened, 1);
}

}  // namespace
