// Play statistics of a level attempt: the counters, the report texts, the play-time clock and
// the choice of the analytics event at the end of an attempt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "level/Level.h"
#include "level/LevelAnalyticsSink.h"
#include "pro/GameState.h"
#include "pro/Clock.h"
#include "LevelRulesFixtures.h"

using level_rules_test::loadRulesLevel;

namespace {

// Drives a level through play events and checks the statistics it gathers, either by reading the
// report texts straight from the level or by looking at the records a test sink captured. The
// fixture fixes the clock, installs the sink and loads the level, in that order; a test then
// plays, advances the clock by hand and closes the attempt with Level_Up or Level_end, each of
// which leaves one record. The clock, the installed sink and the bonus-time flag are global state,
// so a test that changes them has to put them back or the next one starts wrong.
constexpr int64_t kStartTime = 1700000000;  // Unix seconds

// One captured call. The sink fills it by position in a braced list, so a field inserted or moved
// here shifts the values after it, and neighbouring ints would still compile.
struct Report {
    std::string event;
    int levelId = 0;
    int seconds = 0;
    int score = 0;
    int addMove = 0;
    int remainMove = -1;  // level up only
    int useMove = -1;     // level up only
    std::string remainTargets;  // end and quit only
    std::string startBooster;
    std::string levelBooster;
    std::string generateElems;
    std::string activeElems;
};

class RecordingSink final : public LevelAnalyticsSink {
public:
    std::vector<Report> reports;

    void logLevelUp(int levelId, int timeMillis, int score, int addMove, int remainMove, int useMove,
                    const std::string& startBooster, const std::string& levelBooster,
                    const std::string& generateElems, const std::string& activeElems) override {
        // The empty string fills remainTargets, which this event does not carry. timeMillis goes
        // into seconds unchanged, with no division.
        reports.push_back({"logLevelUp", levelId, timeMillis, score, addMove, remainMove, useMove, "", startBooster,
                           levelBooster, generateElems, activeElems});
    }
    void logLevelEnd(int levelId, int timeMillis, int score, int addMove, const std::string& remainTargets,
                     const std::string& startBooster, const std::string& levelBooster,
                     const std::string& generateElems, const std::string& activeElems) override {
        // The two -1 values keep the move fields at their "not reported" mark, so a test can tell
        // them from a real count of 0.
        reports.push_back({"logLevelEnd", levelId, timeMillis, score, addMove, -1, -1, remainTargets, startBooster,
                           levelBooster, generateElems, activeElems});
    }
    void logLevelQuit(int levelId, int timeMillis, int score, int addMove, const std::string& remainTargets,
                      const std::string& startBooster, const std::string& levelBooster,
                      const std::string& generateElems, const std::string& activeElems) override {
        reports.push_back({"logLevelQuit", levelId, timeMillis, score, addMove, -1, -1, remainTargets, startBooster,
                           levelBooster, generateElems, activeElems});
    }
};

// A level attempt with a fixed clock and a recording sink, both put back afterwards.
class Statistics : public ::testing::Test {
protected:
    // The clock is fixed before the level loads because play time runs from the load: a test that
    // advances 95 s and then ends the attempt expects exactly 95.
    void SetUp() override {
        pro::Clock::setFixedTime(kStartTime);
        setLevelAnalyticsSink(&sink);
        GameState::_isBonusTime = false;
        loadRulesLevel(level, "statistics_targets.txt", 7);  // targets 10 and 5, 15 moves
        // The play scene's target listener keeps the statistics up to date.
        level.onTargetChanged = [this](int index, int remaining) { level.set_remainTarget(index, remaining); };
    }
    // The global sink pointer refers to a member of this fixture, so it has to be cleared before
    // the fixture is destroyed.
    void TearDown() override {
        setLevelAnalyticsSink(nullptr);
        pro::Clock::useSystemTime();
        GameState::_isBonusTime = false;
    }

    RecordingSink sink;
    Level level;
};

}  // namespace

TEST_F(Statistics, RemainingTargetsTextFollowsTheTargetListener) {
    EXPECT_EQ(level.get_remainTargets(), "10,5");
    // Green is the first target: four pieces take it from 10 to 6, while the second stays at 5.
    for (int i = 0; i < 4; ++i) level.onCandyAcquired(CandyKind{CandyType::COLOR, CandyColor::GREEN, 0, 0});
    EXPECT_EQ(level.get_remainTargets(), "6,5");

    // Without targets the text is empty rather than "0".
    Level noTargets;
    loadRulesLevel(noTargets, "empty_colours.txt");
    EXPECT_EQ(noTargets.get_remainTargets(), "");
}

TEST_F(Statistics, BoostersCountByTheirType) {
    // BOOSTER_NONE, 8 and -1 match no slot and must leave both texts alone. The int{} wrappers
    // give the braced list one element type, which the loop needs to deduce it.
    for (int type : {int{BOOSTER_START_PLANE}, int{BOOSTER_START_LINE}, int{BOOSTER_HAMMER}, int{BOOSTER_NONE}, 8, -1}) {
        level.set_Booster(type);
    }
    EXPECT_EQ(level.get_startBooster(), "1,1,0");
    EXPECT_EQ(level.get_levelBooster(), "1,0,0,0,0");
    // The second round adds to the first: the start text gains its third slot, and the two
    // rainbows bring the fourth level slot to 2.
    for (int type : {BOOSTER_START_BOMB, BOOSTER_CROSS, BOOSTER_BOMB, BOOSTER_RAINBOW, BOOSTER_RAINBOW}) {
        level.set_Booster(type);
    }
    EXPECT_EQ(level.get_startBooster(), "1,1,1");
    EXPECT_EQ(level.get_levelBooster(), "1,1,1,2,0");
}

TEST_F(Statistics, CreatedAndFiredSpecialPiecesHaveTheirOwnSlotOrder) {
    for (CandyType type : {CandyType::HORIZONTAL, CandyType::VERTICAL, CandyType::BOMB, CandyType::RAINBOW,
                           CandyType::PLANE, CandyType::PLANE, CandyType::COLOR, CandyType::DROP}) {
        level.set_specialElem(type);
    }
    // Horizontal and vertical pieces share the first slot (1 + 1 = 2), followed by bomb, rainbow
    // and plane; the plain colour and the drop piece add nothing.
    EXPECT_EQ(level.get_generateElems(), "2,1,1,2,0");

    // Bonus time makes line pieces by the dozen; they are not counted.
    GameState::_isBonusTime = true;
    level.set_specialElem(CandyType::HORIZONTAL);
    // A bomb is left out as well, so the flag holds back more than line pieces.
    level.set_specialElem(CandyType::BOMB);
    GameState::_isBonusTime = false;
    EXPECT_EQ(level.get_generateElems(), "2,1,1,2,0");

    // Fired pieces keep planes in the last slot and the always-zero one fourth.
    level.statistics.countActiveElem(LevelStatistics::ACTIVE_PLANE);
    level.statistics.countActiveElem(LevelStatistics::ACTIVE_BOMB);
    level.statistics.countActiveElem(LevelStatistics::ACTIVE_BOMB);
    level.statistics.countActiveElem(LevelStatistics::ACTIVE_LINE);
    // The text has five slots, 0 to 4, so 5 and -1 lie just outside at either end and are ignored.
    level.statistics.countActiveElem(5);
    level.statistics.countActiveElem(-1);
    EXPECT_EQ(level.get_activeElems(), "1,2,0,0,1");
}

TEST_F(Statistics, TimeInTheBackgroundIsNotPlayTime) {
    pro::Clock::advance(30);
    // Passing true closes the running stretch and adds it to playTime; passing false opens a new
    // stretch at the given time.
    level.set_time(pro::Clock::now(), true);  // to the background after 30 s of play
    pro::Clock::advance(60);
    level.set_time(pro::Clock::now(), false);  // back 60 s later
    EXPECT_EQ(level.statistics.playTime, 30);
    pro::Clock::advance(12);
    // Ending the attempt adds the stretch still open: 30 + 12 = 42, with the 60 s away in neither
    // part.
    level.Level_end();
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].seconds, 42);
}

TEST_F(Statistics, PlayTimeIsTakenOnTheLowThirtyTwoBits) {
    // A clock that crosses a multiple of 2^32 seconds still gives the plain difference.
    const int64_t justBelow = (int64_t{1} << 32) - 5;
    // The low 32 bits go from 2^32 - 5 to 15, and 15 - (2^32 - 5) wraps to 20. This first call
    // only opens a stretch, so nothing since the fixture's start time is added.
    level.set_time(justBelow, false);
    level.set_time(justBelow + 20, true);
    EXPECT_EQ(level.statistics.playTime, 20);
}

TEST_F(Statistics, ResetStartsTheCountersAndTheClockAgain) {
    level.set_Booster(BOOSTER_HAMMER);
    level.set_specialElem(CandyType::BOMB);
    level.statistics.addMove = 5;
    level.onCandyAcquired(CandyKind{CandyType::COLOR, CandyColor::GREEN, 0, 0});
    pro::Clock::advance(100);
    level.set_time(pro::Clock::now(), true);

    pro::Clock::advance(50);
    level.reset();
    // Assigned again so that the test does not depend on reset() keeping the listener.
    level.onTargetChanged = [this](int index, int remaining) { level.set_remainTarget(index, remaining); };
    pro::Clock::advance(8);
    level.Level_end();
    ASSERT_EQ(sink.reports.size(), 1u);
    const Report& report = sink.reports[0];
    // Only the 8 s after the reset count; the 100 s already banked and the 50 s that followed are
    // both dropped.
    EXPECT_EQ(report.seconds, 8);
    EXPECT_EQ(report.addMove, 0);
    EXPECT_EQ(report.remainTargets, "10,5");
    EXPECT_EQ(report.levelBooster, "0,0,0,0,0");
    EXPECT_EQ(report.generateElems, "0,0,0,0,0");
}

TEST_F(Statistics, AWonAttemptReportsLevelUpWithItsScoreAndMoves) {
    level.set_Booster(BOOSTER_START_LINE);
    level.set_specialElem(CandyType::RAINBOW);
    level.statistics.countActiveElem(LevelStatistics::ACTIVE_RAINBOW);
    level.statistics.addMove = 5;
    level.addScore(4321);
    level.onNewTurn();
    level.onNewTurn();
    pro::Clock::advance(95);
    level.Level_Up();

    ASSERT_EQ(sink.reports.size(), 1u);
    const Report& report = sink.reports[0];
    EXPECT_EQ(report.event, "logLevelUp");
    EXPECT_EQ(report.levelId, 7);
    EXPECT_EQ(report.seconds, 95);  // whole seconds, whatever the field is called
    EXPECT_EQ(report.score, 4321);
    EXPECT_EQ(report.addMove, 5);
    // 15 moves less two turns. Setting addMove raises only the counter for the report, not the
    // moves left.
    EXPECT_EQ(report.remainMove, 13);
    EXPECT_EQ(report.useMove, 0);
    EXPECT_EQ(report.startBooster, "0,1,0");
    EXPECT_EQ(report.levelBooster, "0,0,0,0,0");
    EXPECT_EQ(report.generateElems, "0,0,1,0,0");
    EXPECT_EQ(report.activeElems, "0,0,1,0,0");
}

TEST_F(Statistics, TheFailedFlagChoosesBetweenEndAndQuit) {
    // The wooden box belongs to the second target, which goes from 5 to 4.
    level.onCandyAcquired(CandyKind{CandyType::WOODEN_BOX, CandyColor::NONE, 0, 0});  // target 13
    level.addScore(250);
    level.Level_end();  // quit from the pause dialog
    level.isEnded = true;
    // Reporting clears nothing, so the second record repeats the score and targets of the first
    // and differs in its event name.
    level.Level_end();  // gave up in the out-of-moves dialog
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].event, "logLevelQuit");
    EXPECT_EQ(sink.reports[1].event, "logLevelEnd");
    for (const Report& report : sink.reports) {
        EXPECT_EQ(report.levelId, 7);
        EXPECT_EQ(report.score, 250);
        EXPECT_EQ(report.remainTargets, "10,4");
        EXPECT_EQ(report.startBooster, "0,0,0");
    }
}

TEST_F(Statistics, AChallengeLevelSumsItsTimeButSendsNothing) {
    Level challenge;
    // The last argument makes this a challenge level. The recording sink from SetUp is still
    // installed, so anything sent would show up in it.
    challenge.initWithLevelText(9, level_rules_test::readRulesFixture("statistics_targets.txt"), true);
    ASSERT_TRUE(challenge.isChallenge);
    pro::Clock::advance(40);
    challenge.Level_Up();
    EXPECT_EQ(challenge.statistics.playTime, 40);
    // With the flag set, the failed ending is tried after the won one; neither may reach the sink.
    challenge.isEnded = true;
    challenge.Level_end();
    EXPECT_TRUE(sink.reports.empty());
}

// Runs without the fixture, so it sets up and removes its own sink. The local sink must be
// uninstalled before the test returns.
TEST(StatisticsSink, AnUninstalledSinkHearsNothingMore) {
    Level level;
    level.initWithLevelText(3, level_rules_test::readRulesFixture("statistics_targets.txt"), false);
    RecordingSink sink;
    setLevelAnalyticsSink(&sink);
    level.Level_Up();
    setLevelAnalyticsSink(nullptr);
    level.Level_Up();  // goes to the sink that drops everything
    level.Level_end();
    EXPECT_EQ(sink.reports.size(), 1u);
}
