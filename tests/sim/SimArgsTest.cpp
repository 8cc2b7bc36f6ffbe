// The simulator's command line: each command with its options, and every kind of bad command
// line refused with a message that names the problem.
#include <gtest/gtest.h>

#include "sim/SimArgs.h"

namespace {

TEST(SimArgsTest, ReadsEachCommandWithItsOptions) {
    SimArgs a;
    std::string error;
    ASSERT_TRUE(parseSimArgs({"play", "lv.txt", "--seed", "7", "--moves", "1,2,up 3,4,tap"}, a, error)) << error;
    EXPECT_EQ(a.command, SimCommandKind::PLAY);
    EXPECT_EQ(a.levelFile, "lv.txt");
    EXPECT_EQ(a.seed, 7u);
    EXPECT_EQ(a.movesText, "1,2,up 3,4,tap");

    ASSERT_TRUE(parseSimArgs({"bot", "--runs=200", "lv.txt", "--jobs", "8", "--policy", "random", "--json",
                              "--seed", "4294967295", "--worker-timeout", "2.5"},
                             a, error))
        << error;
    EXPECT_EQ(a.command, SimCommandKind::BOT);
    EXPECT_EQ(a.runs, 200);
    EXPECT_EQ(a.jobs, 8);
    EXPECT_EQ(a.policy, SimPolicy::RANDOM);
    EXPECT_TRUE(a.json);
    EXPECT_EQ(a.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(a.silenceLimitSeconds, 2.5);

    ASSERT_TRUE(parseSimArgs({"bench", "lv.txt", "--moves", "50"}, a, error)) << error;
    EXPECT_EQ(a.command, SimCommandKind::BENCH);
    EXPECT_EQ(a.benchMoves, 50);
    EXPECT_EQ(a.policy, SimPolicy::HINT);

    ASSERT_TRUE(parseSimArgs({"--help"}, a, error));
    EXPECT_EQ(a.command, SimCommandKind::HELP);
}

TEST(SimArgsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* expectedInError;
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"fly", "lv.txt"}, "unknown command \"fly\""},
        {{"play"}, "play needs a level file"},
        {{"play", "a.txt", "b.txt"}, "unexpected argument \"b.txt\""},
        {{"play", "a.txt", "--runs", "3"}, "unknown option --runs for play"},
        {{"play", "a.txt", "--seed"}, "--seed needs a value"},
        {{"play", "a.txt", "--seed", "-1"}, "--seed \"-1\""},
        {{"play", "a.txt", "--seed", "4294967296"}, "--seed \"4294967296\""},
        {{"play", "a.txt", "--seed", "12abc"}, "--seed \"12abc\""},
        {{"play", "a.txt", "--seed", "1", "--seed", "2"}, "--seed given twice"},
        {{"play", "a.txt", "--moves", "1,1,up", "--moves-file", "m.txt"}, "not both"},
        {{"bot", "a.txt"}, "bot needs --runs"},
        {{"bot", "a.txt", "--runs", "0"}, "--runs \"0\""},
        {{"bot", "a.txt", "--runs", "5", "--jobs", "65"}, "--jobs \"65\""},
        {{"bot", "a.txt", "--runs", "5", "--policy", "best"}, "--policy \"best\""},
        {{"bot", "a.txt", "--runs", "5", "--json=yes"}, "--json takes no value"},
        {{"bot", "a.txt", "--runs", "5", "--worker-timeout", "nan"}, "--worker-timeout \"nan\""},
        {{"bot", "a.txt", "--runs", "5", "--worker-timeout", "0"}, "--worker-timeout \"0\""},
        {{"bench", "a.txt", "--moves", "1,2,up"}, "--moves \"1,2,up\" is not a number"},
        {{"bench", "a.txt", "--moves-file", "m.txt"}, "unknown option --moves-file for bench"},
        {{"play", ""}, "level file name is empty"},
    };
    for (const Case& c : cases) {
        SimArgs a;
        std::string error;
        EXPECT_FALSE(parseSimArgs(c.args, a, error));
        EXPECT_NE(error.find(c.expectedInError), std::string::npos) << "got: " << error;
    }
}

}  // namespace
