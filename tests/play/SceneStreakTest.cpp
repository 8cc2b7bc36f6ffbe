// The streak-end warning through the real scene: leaving the newest level during the weekend's
// win-streak period, with a streak to lose, first asks; its return goes back to the pause or
// out-of-moves dialog the player came from, its quit, its close and the Back key leave as a loss.
// Any other day, an older level or no streak, and the level is left at once.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Label.h"
#include "level/LevelAnalyticsSink.h"
#include "play/DialogTools.h"
#include "play/GameLoseDialog.h"
#include "play/GamePauseDialog.h"
#include "play/OutOfMoveDialog.h"
#include "play/StreakEndDialog.h"
#include "pro/Clock.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

// Serves both as the player's top level and as the index the level is opened with; the two must
// agree for the level to count as the newest. One less gives the older level.
constexpr int kNewestLevel = 20;

// Noon of a day of December 2026, local time: the 25th is a Friday.
int64_t decemberNoon(int day) {
    // tm counts years from 1900 and months from 0, so 2026 is stored as 126 and December as 11. A
    // tm_isdst of -1 leaves it to mktime to work out whether daylight saving applies.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}
constexpr int kWednesday = 23, kFriday = 25, kSaturday = 26, kSunday = 27;

// Counts the reports of attempts the player left.
class QuitCounter final : public LevelAnalyticsSink {
public:
    int quits = 0;
    void logLevelUp(int, int, int, int, int, int, const std::string&, const std::string&, const std::string&,
                    const std::string&) override {}
    void logLevelEnd(int, int, int, int, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&) override {}
    void logLevelQuit(int, int, int, int, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) override {
        ++quits;
    }
};

// Adds to the scene fixture what the warning depends on: a fixed clock, a top level and a streak.
// It also counts quit reports, so a test can tell an attempt that was left from one only asked
// about.
class SceneStreakTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The sink is set as a plain pointer to a member of this test object, so TearDown has to
        // detach it before the object goes.
        setLevelAnalyticsSink(&reports);
    }
    void TearDown() override {
        setLevelAnalyticsSink(nullptr);
        // The fixed time is global state; left in place, it would carry a December day into the
        // tests that follow.
        pro::Clock::useSystemTime();
        SceneFixture::TearDown();
    }

    // The player's newest level is 20 with a streak of `streak`, on the given day of December.
    void setPlayer(int day, int streak) {
        pro::Clock::setFixedTime(decemberNoon(day));
        data().setTopLevel(kNewestLevel);
        // The streak is built up one win at a time, so it has to start from zero: otherwise a
        // streak left by an earlier case in the same store would be added to the new one.
        data().clearCurWinStreak();
        for (int i = 0; i < streak; ++i) data().plusCurWinStreak();
    }

    // A popup whose own node still runs actions counts as not there yet, so tests tap its buttons
    // only once it has come to rest.
    template <class T>
    T* shownPopup() {
        T* p = popup<T>();
        return p && p->getNumberOfRunningActions() == 0 ? p : nullptr;
    }

    bool waitFor(const std::function<bool()>& condition) { return runUntil(condition, 3.0); }

    // From play, the pause dialog's quit.
    bool quitFromPause() {
        // True means only that the quit button was tapped. Whether the warning or the exit follows
        // is for the caller to find out, usually through warning().
        if (!tapNode(scene(), "btn_setting")) return false;
        if (!waitFor([this] { return shownPopup<GamePauseDialog>() != nullptr; })) return false;
        return tapNode(popup<GamePauseDialog>(), "btnReturn");
    }

    // Waits for the warning to be open and its show over; null when it does not come.
    StreakEndDialog* warning() {
        // An exit ends the wait too, so a case without a warning need not run out the three
        // seconds. This relies on exits being empty beforehand. The wait's own result is ignored,
        // as the lookup below decides.
        waitFor([this] { return shownPopup<StreakEndDialog>() != nullptr || !exits.empty(); });
        return shownPopup<StreakEndDialog>();
    }

    std::vector<std::string> openDialogs() {
        return dialog_tools::openDialogNames(sugar::Director::getInstance()->getRunningScene());
    }

    int levelQuits() const { return reports.quits; }

    QuitCounter reports;
};

TEST_F(SceneStreakTest, OnlyAStreakAtStakeOnTheNewestLevelAtTheWeekendIsWarnedOf) {
    struct Case {
        const char* name;
        int day;
        int streak;
        int levelIndex;
        bool warns;
    };
    // The weekend rows hold everything else at stake, down to a streak of 1 on Sunday. Each of the
    // last three rows takes away one condition: the day, the streak or the newest level.
    const Case cases[] = {
        {"Friday", kFriday, 2, kNewestLevel, true},
        {"Saturday", kSaturday, 2, kNewestLevel, true},
        {"Sunday", kSunday, 1, kNewestLevel, true},
        {"a weekday", kWednesday, 2, kNewestLevel, false},
        {"no streak yet", kSaturday, 0, kNewestLevel, false},
        {"an older level", kSaturday, 2, kNewestLevel - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPlayer(c.day, c.streak);
        // All cases share one test object. An exit left from the case before would end the wait in
        // warning() at once.
        exits.clear();
        ASSERT_TRUE(openScene("open_board.txt", c.levelIndex));
        ASSERT_TRUE(waitForPlay());
        ASSERT_TRUE(quitFromPause());
        StreakEndDialog* dialog = warning();
        EXPECT_EQ(dialog != nullptr, c.warns);
        if (c.warns) {
            // The expectation above lets the test run on, so this assertion stops it before a null
            // dialog is used.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(dialog, "lbl_streak")->getString(),
                      std::to_string(c.streak));
            EXPECT_TRUE(exits.empty());
        } else {
            ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 3.0));
            EXPECT_FALSE(exits[0].won);
        }
        // The same order as in TearDown: the driver goes first, then the candy pools are drained.
        // Resetting here also means the old driver is gone before openScene builds the next one.
        driver.reset();
        test_support::drainCandyPools();
        clearFlags();
    }
}

TEST_F(SceneStreakTest, FromThePauseItsReturnGoesBackAndItsQuitLeavesAsALoss) {
    setPlayer(kSaturday, 3);
    ASSERT_TRUE(openScene("open_board.txt", kNewestLevel));
    ASSERT_TRUE(waitForPlay());
    ASSERT_TRUE(quitFromPause());
    StreakEndDialog* dialog = warning();
    ASSERT_NE(dialog, nullptr);
    driver->step(30);  // the pause dialog has gone by now
    EXPECT_EQ(openDialogs(), std::vector<std::string>{"StreakEndDialog"});
    EXPECT_TRUE(GameState::_isPaused) << "the game stays paused under the warning";
    // The host records its calls in order, so the last one names the dialog reported most
    // recently.
    const auto dialogsReported = host->callsTo("setCurrentDialog");
    ASSERT_FALSE(dialogsReported.empty());
    EXPECT_EQ(std::get<std::string>(dialogsReported.back().args[0]), "winstreak_end");
    EXPECT_EQ(levelQuits(), 0) << "nothing has been left yet";

    ASSERT_TRUE(tapNode(dialog, "btn_return"));
    // Both conditions matter: the pause dialog must have settled and the warning must be gone or
    // closing.
    ASSERT_TRUE(waitFor([this] { return shownPopup<GamePauseDialog>() != nullptr && !popup<StreakEndDialog>(); }));
    driver->step(30);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(data().curWinStreak, 3);

    // The pause dialog goes on as ever: continue plays on.
    ASSERT_TRUE(tapNode(popup<GamePauseDialog>(), "btnContinue"));
    driver->step(30);
    EXPECT_FALSE(GameState::_isPaused);

    ASSERT_TRUE(quitFromPause());
    dialog = warning();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog, "btn_close"));
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 3.0));
    EXPECT_FALSE(exits[0].won);
    EXPECT_EQ(data().curWinStreak, 0) << "leaving lost the streak";
    // Quit was chosen twice in the pause dialog, but only the second attempt was carried through,
    // so one report is expected.
    EXPECT_EQ(levelQuits(), 1);
}

TEST_F(SceneStreakTest, TheBackKeyClosesTheWarningAndLeavesAsALoss) {
    setPlayer(kFriday, 2);
    ASSERT_TRUE(openScene("open_board.txt", kNewestLevel));
    ASSERT_TRUE(waitForPlay());
    ASSERT_TRUE(quitFromPause());
    ASSERT_NE(warning(), nullptr);
    driver->pressKey(sugar::KeyCode::Back);
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 3.0));
    EXPECT_FALSE(exits[0].won);
    EXPECT_EQ(exits.size(), 1u);
    EXPECT_EQ(data().curWinStreak, 0);
}

TEST_F(SceneStreakTest, FromTheOutOfMovesOfferItsReturnReopensTheOfferAndItsQuitGivesUp) {
    setPlayer(kSunday, 4);
    ASSERT_TRUE(openScene("last_move_short.txt", kNewestLevel));
    ASSERT_TRUE(waitForPlay());
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    // Uses the fixture's longer default limit, since the swap has to play out before the offer
    // opens.
    ASSERT_TRUE(runUntil([this] { return shownPopup<OutOfMoveDialog>() != nullptr; }));
    ASSERT_TRUE(tapNode(popup<OutOfMoveDialog>(), "btn_close"));
    StreakEndDialog* dialog = warning();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(level.isEnded) << "not given up yet";

    ASSERT_TRUE(tapNode(dialog, "btn_return"));
    ASSERT_TRUE(waitFor([this] { return shownPopup<OutOfMoveDialog>() != nullptr && !popup<StreakEndDialog>(); }));
    EXPECT_TRUE(GameState::_isPaused);
    // Going back to the offer grants no moves.
    EXPECT_EQ(level.remaining, 0);

    ASSERT_TRUE(tapNode(popup<OutOfMoveDialog>(), "btn_close"));
    dialog = warning();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog, "btn_close"));
    // Giving up from here leads to the lose dialog, where leaving from the pause dialog led
    // straight to the exit handler.
    ASSERT_TRUE(waitFor([this] { return shownPopup<GameLoseDialog>() != nullptr; }));
    EXPECT_TRUE(level.isEnded);
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_EQ(openDialogs(), std::vector<std::string>{"GameLoseDialog"});
}

}  // namespace
