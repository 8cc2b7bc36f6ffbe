// The way into and out of a level while there is no level map: the start dialog of a catalogue
// level leads into its scene, a win leads to the next level's start dialog, a closed start
// dialog opens again, and a level that cannot be read says so.
#include <gtest/gtest.h>

#include "level/LevelFactory.h"
#include "play/MessageDialog.h"
#include "play/OpenLevelDialog.h"
#include "pro/LevelManager.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

// Drives the start route with real frames on the shipped catalogue: SetUp takes the exit handler
// away and loads the LevelManager singleton, and the tests run a start scene and poll for what
// should follow. Dialogs and scenes arrive after animations, so a test waits with runUntil before
// it taps or checks.
class LevelStartRouteTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GamePlayScene::setExitHandler(nullptr);  // the route without a map is what is tested
        ASSERT_TRUE(pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt"));
        driver = std::make_unique<sugar::HeadlessDriver>();
    }
    void TearDown() override {
        // The driver goes before the manager, so nothing it still runs can reach a deleted
        // catalogue.
        driver.reset();
        delete pro::LevelManager::getInstance();
        SceneFixture::TearDown();
    }

    // Null while the dialog is absent or its entrance is still running, so waiting for a non-null
    // result also waits until its buttons can be tapped.
    OpenLevelDialog* startDialog() {
        OpenLevelDialog* d = popup<OpenLevelDialog>();
        return d && d->getNumberOfRunningActions() == 0 ? d : nullptr;
    }
};

TEST_F(LevelStartRouteTest, PlayOpensTheLevelAndAWinLeadsToTheNextStartDialog) {
    driver->runScene(GamePlayScene::createLevelStartScene(1));
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    ASSERT_TRUE(tapNode(startDialog(), "btn_play"));
    ASSERT_TRUE(runUntil([this] { return scene() != nullptr; }, 2.0));
    EXPECT_EQ(scene()->getLevel()->index, 1);
    // The level was not played to its targets, so success is forced before endGame(true) reports
    // the win.
    scene()->getLevel()->forceSuccess = true;
    scene()->endGame(true);
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    // The next start dialog is shown outside a level scene, so the finished level's scene must be
    // gone by now.
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 2);
}

TEST_F(LevelStartRouteTest, AStartItemChosenInTheDialogIsPlacedAndChargedOnce) {
    // addBoosterCount takes a difference; 2 minus the present count leaves exactly 2, whatever the
    // starting data holds.
    data().addBoosterCount(BOOSTER_START_BOMB, 2 - data().getBoosterCount(BOOSTER_START_BOMB));
    driver->runScene(GamePlayScene::createLevelStartScene(2));
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    ASSERT_TRUE(tapNode(startDialog()->getItem(2).getRoot(), "btn"));
    driver->step(20);
    ASSERT_TRUE(tapNode(startDialog(), "btn_play"));
    ASSERT_TRUE(runUntil([this] { return scene() != nullptr; }, 2.0));
    ASSERT_TRUE(waitForPlay());
    // 2 in stock minus one use leaves 1; a second charge on the way from the dialog into play
    // would leave 0.
    EXPECT_EQ(data().getBoosterCount(BOOSTER_START_BOMB), 1);
    EXPECT_EQ(scene()->getLevel()->statistics.startBooster[2], 1);
}

TEST_F(LevelStartRouteTest, QuittingReturnsToTheSameLevelsStartDialog) {
    driver->runScene(GamePlayScene::createLevelStartScene(3));
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    // Closed without playing, it comes back: there is nothing below it.
    ASSERT_TRUE(tapNode(startDialog(), "btn_close"));
    // Gives the closing dialog time to go, so the wait below finds the reopened one.
    driver->step(30);
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    ASSERT_TRUE(tapNode(startDialog(), "btn_play"));
    ASSERT_TRUE(runUntil([this] { return scene() != nullptr; }, 2.0));
    scene()->endGame(false);
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    // A loss stays on level 3, where a win would have moved on to level 4.
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), 3);
}

TEST_F(LevelStartRouteTest, ALevelOutsideTheCatalogueGetsTheNoticeAndLeadsToTheLevelBefore) {
    const int count = pro::LevelManager::getInstance()->getLevelCount();
    ASSERT_GT(count, 1);
    // One past the last index is the nearest level that the catalogue cannot supply.
    driver->runScene(GamePlayScene::createLevelStartScene(count + 1));
    ASSERT_TRUE(runUntil([this] {
        MessageDialog* m = popup<MessageDialog>();
        return m && m->getNumberOfRunningActions() == 0;
    }, 2.0));
    EXPECT_NE(popup<MessageDialog>()->getText().find(std::to_string(count + 1)), std::string::npos);
    ASSERT_TRUE(tapNode(popup<MessageDialog>(), "btn_ok"));
    ASSERT_TRUE(runUntil([this] { return startDialog() != nullptr; }, 2.0));
    // The notice for count + 1 leads back to count, the last level there is.
    EXPECT_EQ(pro::LevelManager::getInstance()->getCurrentLevel()->getIndex(), count);
}

}  // namespace
