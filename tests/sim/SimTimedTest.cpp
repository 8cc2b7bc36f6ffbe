// A timed level in the simulator: its clock runs in game frames while a move plays out (a
// refused swap costs time, never a move), the bot's and show's figures count seconds, and the
// seconds left on a win become bonus time as in the game.
#include <gtest/gtest.h>

#include <string>

#include "SimTestSupport.h"

namespace {

using sim_test::fixture;
using sim_test::parseJson;
using sim_test::runSimCommand;

TEST(SimTimedTest, TheClockRunsWhileMovesPlayOutAndTheWinKeepsTheSecondsLeft) {
    // 0,0,right is refused (its no-swap animation still takes time); 2,2,right wins.
    std::string moves;
    for (int i = 0; i < 8; ++i) moves += "0,0,right ";
    const auto run = runSimCommand({"play", fixture("timed_win.txt"), "--moves", moves + "2,2,right", "--check"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 11u) << run.out;  // the start, nine moves, the bonus time
    EXPECT_EQ(parseJson(lines[0])["moves_left"].GetInt(), 20);
    const auto refused = parseJson(lines[8]);
    EXPECT_FALSE(refused["accepted"].GetBool());
    const int afterRefusals = refused["moves_left"].GetInt();
    EXPECT_LT(afterRefusals, 20) << "eight no-swap animations take seconds of game time";
    EXPECT_GT(afterRefusals, 10);
    const auto win = parseJson(lines[9]);
    EXPECT_STREQ(win["state"].GetString(), "won");
    const int left = win["moves_left"].GetInt();
    EXPECT_LE(left, afterRefusals);
    EXPECT_GE(left, afterRefusals - 3) << "a winning move plays out in a few seconds";
    // Bonus time spends every second: one line piece per five seconds.
    EXPECT_EQ(parseJson(lines[10])["moves_left"].GetInt(), 0);
}

TEST(SimTimedTest, BotAndShowCountSecondsOnATimedLevel) {
    const auto text = runSimCommand({"bot", fixture("timed_win.txt"), "--runs", "4", "--jobs", "1"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\nseconds left on wins: mean "), std::string::npos) << text.out;
    const auto json = runSimCommand({"bot", fixture("timed_win.txt"), "--runs", "4", "--jobs", "1", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto doc = parseJson(json.out);
    EXPECT_STREQ(doc["limit"].GetString(), "time");
    EXPECT_EQ(doc["won"].GetInt(), 4);
    const double median = doc["moves_left_on_wins"]["median"].GetDouble();
    EXPECT_GT(median, 10.0);
    EXPECT_LT(median, 20.0);
    // A level limited by moves says so.
    const auto moves = runSimCommand({"bot", fixture("win_in_one.txt"), "--runs", "1", "--json"});
    EXPECT_STREQ(parseJson(moves.out)["limit"].GetString(), "moves");

    const auto show = runSimCommand({"show", fixture("timed_win.txt"), "--seed", "1"});
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_NE(show.out.find("playing, 20 s left, score 0"), std::string::npos) << show.out;
}

}  // namespace
