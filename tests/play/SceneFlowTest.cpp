// Whole attempts through the level scene: a win to the win dialog and on to the next level, bonus
// time's skip button, the five-moves-left effect, the pause dialog and its ways out, and a level
// that cannot be opened.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "pro/SoundManager.h"

#include "engine/core/CheckBox.h"
#include "engine/core/Label.h"
#include "play/GamePauseDialog.h"
#include "play/GameWinDialog.h"
#include "play/MessageDialog.h"
#include "pro/LevelManager.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

template <class T>
bool shown(T* p) {
    return p && p->getNumberOfRunningActions() == 0;
}

TEST_F(SceneFixture, AWinIsRecordedPaysItsBonusAndGoesOnToTheNextLevel) {
    data().plusCoin(-data().coins);
    ASSERT_TRUE(openScene("last_move_win.txt"));
    ASSERT_TRUE(waitForPlay());
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntil([this] { return shown(popup<GameWinDialog>()); }));
    // The pass is stored before the dialog asks anything.
    EXPECT_EQ(data().getTopLevel(), 2);
    EXPECT_GE(data().getLevelStar(1), 0);
    EXPECT_FALSE(scene()->getTargetBar().getNode()->isVisible());
    GameWinDialog* dialog = popup<GameWinDialog>();
    const int before = data().coins;  // candies of bonus time may have paid their own coins
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    ASSERT_TRUE(runUntil([dialog] { return dialog->isPaid(); }, 1.0));
    const int bonus = dialog->getPaidCoins();
    EXPECT_GE(bonus, 20);  // the newest level's purse at least
    EXPECT_EQ(bonus, level.bonusCoins);
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 5.0));
    EXPECT_TRUE(exits[0].won);
    EXPECT_TRUE(exits[0].toNextLevel);
    EXPECT_EQ(data().coins, before + bonus);
}

TEST_F(SceneFixture, TheSkipButtonEndsBonusTimeOnce) {
    ASSERT_TRUE(openScene("bonus_board.txt"));
    ASSERT_TRUE(waitForPlay());
    sugar::Node* skip = sugar::findChildByNameRecursive(scene(), "btn_skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isVisible());
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntil([] { return GameState::_isBonusTime; }));
    EXPECT_TRUE(skip->isVisible());
    EXPECT_FALSE(sugar::findChildByNameRecursive(scene(), "bottom_bar")->isVisible());
    ASSERT_TRUE(tapNode(scene(), "btn_skip"));
    driver->step(15);
    EXPECT_TRUE(scene()->isSkipped());
    EXPECT_FALSE(skip->isVisible());
    ASSERT_TRUE(runUntil([this] { return shown(popup<GameWinDialog>()); }));
    EXPECT_FALSE(GameState::_isBonusTime);
}

TEST_F(SceneFixture, FiveMovesLeftShowsItsEffectOnce) {
    ASSERT_TRUE(openScene("open_board_six_moves.txt"));
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(scene()->getFiveLeftEffects(), 0);
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntil([this] { return level.remaining == 5; }, 5.0));
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(scene()->getFiveLeftEffects(), 1);
}

TEST_F(SceneFixture, ThePauseDialogResumesOrQuits) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    bool musicOn = true;
    GamePauseDialog::setSoundSwitches({[&] { return musicOn; }, [&] { musicOn = !musicOn; }, nullptr, nullptr});
    ASSERT_TRUE(tapNode(scene(), "btn_setting"));
    ASSERT_TRUE(runUntil([this] { return shown(popup<GamePauseDialog>()); }, 2.0));
    EXPECT_TRUE(GameState::_isPaused);
    GamePauseDialog* dialog = popup<GamePauseDialog>();
    auto* music = sugar::findChildByNameRecursive<sugar::CheckBox>(dialog, "chk_music");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isSelected());
    ASSERT_TRUE(tapNode(dialog, "chk_music"));
    EXPECT_FALSE(musicOn);
    EXPECT_TRUE(music->isSelected());  // selected while the music is off
    ASSERT_TRUE(tapNode(dialog, "btnContinue"));
    driver->step(30);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(popup<GamePauseDialog>(), nullptr);

    ASSERT_TRUE(tapNode(scene(), "btn_setting"));
    ASSERT_TRUE(runUntil([this] { return shown(popup<GamePauseDialog>()); }, 2.0));
    ASSERT_TRUE(tapNode(popup<GamePauseDialog>(), "btnReturn"));
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 2.0));
    EXPECT_FALSE(exits[0].won);
    EXPECT_FALSE(exits[0].toNextLevel);
    GamePauseDialog::setSoundSwitches({});
}

// Without switches of the test's own, the pause dialog flips the sound settings themselves,
// and the choice is stored.
TEST_F(SceneFixture, ThePauseSwitchesAreTheSoundSettings) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    GamePauseDialog::setSoundSwitches({});
    const bool musicBefore = pro::SoundManager::isBgMusicOn();
    const bool effectsBefore = pro::SoundManager::isEffectsOn();
    ASSERT_TRUE(tapNode(scene(), "btn_setting"));
    ASSERT_TRUE(runUntil([this] { return shown(popup<GamePauseDialog>()); }, 2.0));
    GamePauseDialog* dialog = popup<GamePauseDialog>();
    ASSERT_TRUE(tapNode(dialog, "chk_music"));
    ASSERT_TRUE(tapNode(dialog, "chk_effect"));
    EXPECT_EQ(pro::SoundManager::isBgMusicOn(), !musicBefore);
    EXPECT_EQ(pro::SoundManager::isEffectsOn(), !effectsBefore);
    EXPECT_EQ(sugar::Settings::getInstance().getBool("bgMusicOn", true), !musicBefore);
    // Back as they were, for the tests after this one.
    ASSERT_TRUE(tapNode(dialog, "chk_music"));
    ASSERT_TRUE(tapNode(dialog, "chk_effect"));
    EXPECT_EQ(pro::SoundManager::isBgMusicOn(), musicBefore);
}

TEST_F(SceneFixture, DeveloperKeysSetTheMovesOrWinTheLevel) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    sugar::Node* bar = scene()->getTargetBar().getNode();
    auto moves = [bar] { return sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_move")->getString(); };
    driver->pressKey(sugar::KeyCode::Digit3);
    driver->step(1);
    EXPECT_EQ(level.remaining, 4);
    EXPECT_EQ(moves(), "4");
    driver->pressKey(sugar::KeyCode::Digit0);
    driver->step(1);
    EXPECT_TRUE(level.isSuccess());
    driver->pressKey(sugar::KeyCode::Digit1);
    driver->step(1);
    EXPECT_EQ(level.remaining, 0);
    EXPECT_EQ(moves(), "0");
    // Forced to success, the next quiet frame ends the level as won.
    ASSERT_TRUE(runUntil([this] { return popup<GameWinDialog>() != nullptr; }));
}

TEST_F(SceneFixture, ALevelThatCannotBeOpenedSaysSoAndLeads) {
    // A level without a usable file: the catalogue has no current level.
    driver = std::make_unique<sugar::HeadlessDriver>();
    driver->runScene(GamePlayScene::createScene());
    ASSERT_TRUE(runUntil([this] { return shown(popup<MessageDialog>()); }, 2.0));
    EXPECT_EQ(scene(), nullptr);
    EXPECT_NE(popup<MessageDialog>()->getText().find("could not be opened"), std::string::npos);
    ASSERT_TRUE(tapNode(popup<MessageDialog>(), "btn_ok"));
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 2.0));
    EXPECT_FALSE(exits[0].won);

    // A level object whose file was refused (it has no boards) gets the same notice.
    Level empty;
    ASSERT_FALSE(empty.initWithLevelText(3, "{\"movecount\": 10}", false));
    driver->runScene(GamePlayScene::createScene(&empty));
    ASSERT_TRUE(runUntil([this] { return shown(popup<MessageDialog>()); }, 2.0));
    EXPECT_NE(popup<MessageDialog>()->getText().find("Level 3"), std::string::npos);
}

}  // namespace
