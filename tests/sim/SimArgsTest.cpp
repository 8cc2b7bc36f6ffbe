// The simulator's command line: each command with its options, and every kind of bad command
// line refused with a message that names the problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "sim/SimArgs.h"

namespace {

// The three commands and the help call are parsed into one SimArgs in turn, so each group of
// checks also meets whatever the call before it left in the object.
TEST(SimArgsTest, ReadsEachCommandWithItsOptions) {
    SimArgs a;
    std::string error;
    ASSERT_TRUE(parseSimArgs({"play", "lv.txt", "--seed", "7", "--moves", "1,2,up 3,4,tap"}, a, error)) << error;
    EXPECT_EQ(a.command, SimCommandKind::PLAY);
    EXPECT_EQ(a.levelFile, "lv.txt");
    EXPECT_EQ(a.seed, 7u);
    EXPECT_EQ(a.movesText, "1,2,up 3,4,tap");

    // Options may stand before or after the level file, and a value may be joined with an equals
    // sign or follow as its own argument.
    ASSERT_TRUE(parseSimArgs({"bot", "--runs=200", "lv.txt", "--jobs", "8", "--policy", "random", "--json",
                              "--seed", "4294967295", "--worker-timeout", "2.5"},
                             a, error))
        << error;
    EXPECT_EQ(a.command, SimCommandKind::BOT);
    EXPECT_EQ(a.runs, 200);
    EXPECT_EQ(a.jobs, 8);
    EXPECT_EQ(a.policy, SimPolicy::RANDOM);
    EXPECT_TRUE(a.json);
    // This is 2^32 - 1, the largest seed accepted; 4294967296 is among the refused lines below.
    EXPECT_EQ(a.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(a.silenceLimitSeconds, 2.5);

    ASSERT_TRUE(parseSimArgs({"bench", "lv.txt", "--moves", "50"}, a, error)) << error;
    // The same option name means a count here and a move list for play, which is why 50 lands in
    // benchMoves and not in movesText.
    EXPECT_EQ(a.command, SimCommandKind::BENCH);
    EXPECT_EQ(a.benchMoves, 50);
    // The bot line above set RANDOM in this same object, so HINT shows that a parse does not keep
    // the policy of an earlier one.
    EXPECT_EQ(a.policy, SimPolicy::HINT);

    ASSERT_TRUE(parseSimArgs({"--help"}, a, error));
    EXPECT_EQ(a.command, SimCommandKind::HELP);
}

TEST(SimArgsTest, DefaultsHelpVersionAndTheEndOfOptions) {
    SimArgs a;
    std::string error;
    ASSERT_TRUE(parseSimArgs({"bot", "lv.txt"}, a, error)) << error;
    EXPECT_EQ(a.runs, 200);
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into 1
    // job, and holds a very large machine to kSimMaxJobs.
    EXPECT_EQ(a.jobs, std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kSimMaxJobs));
    EXPECT_FALSE(a.check);
    // After the bare double dash everything is a name, so a level file that starts with dashes can
    // still be given.
    ASSERT_TRUE(parseSimArgs({"play", "--check", "--", "--odd-name.txt"}, a, error)) << error;
    EXPECT_EQ(a.levelFile, "--odd-name.txt");
    EXPECT_TRUE(a.check);
    // A single dash is taken as the level file, not as an option, and options are still read after
    // it.
    ASSERT_TRUE(parseSimArgs({"bench", "-", "--check"}, a, error)) << error;
    EXPECT_EQ(a.levelFile, "-");
    // Each command's help is its own: it names its own options.
    struct HelpCase {
        // The first argument is the command and also labels a failed check.
        std::vector<std::string> args;
        const char* names;
        const char* notNamed;
    };
    const HelpCase helps[] = {
        {{"play", "-h"}, "--moves-file", "--runs"},
        {{"bot", "--help"}, "--worker-timeout", "--moves-file"},
        {{"bench", "--help"}, "--moves", "--policy"},
    };
    for (const HelpCase& h : helps) {
        // Help succeeds without a level file, although a plain play or bot without one is refused.
        ASSERT_TRUE(parseSimArgs(h.args, a, error)) << error;
        EXPECT_EQ(a.command, SimCommandKind::HELP);
        EXPECT_NE(a.helpText.find(h.names), std::string::npos) << h.args[0] << ": " << a.helpText;
        EXPECT_EQ(a.helpText.find(h.notNamed), std::string::npos) << h.args[0] << ": " << a.helpText;
    }
    ASSERT_TRUE(parseSimArgs({"--version"}, a, error)) << error;
    EXPECT_EQ(a.command, SimCommandKind::VERSION);
}

TEST(SimArgsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message, searched for as a substring, so the text around it is free
        // to change.
        const char* expectedInError;
    };
    // Several rows sit just outside a limit: 4294967296 is one above the largest seed, 65 one
    // above the most jobs, 0 one below the fewest runs. Others give a command an option that
    // belongs to another, such as --runs for play.
    const Case cases[] = {
        {{}, "no command"},
        {{"fly", "lv.txt"}, "unknown command \"fly\""},
        {{"play"}, "play needs a level file"},
        {{"play", "a.txt", "b.txt"}, "not expected: b.txt"},
        {{"play", "a.txt", "--runs", "3"}, "not expected: 3 --runs"},
        {{"play", "a.txt", "--seed"}, "--seed: 1 required"},
        {{"play", "a.txt", "--seed", "-1"}, "--seed: Value -1 not in range"},
        {{"play", "a.txt", "--seed", "4294967296"}, "--seed: Value 4294967296 not in range"},
        {{"play", "a.txt", "--seed", "12abc"}, "--seed: Value 12abc not in range"},
        {{"play", "a.txt", "--seed", "1", "--seed", "2"}, "--seed: At Most 1 required but received 2"},
        {{"play", "a.txt", "--moves", "1,1,up", "--moves-file", "m.txt"}, "--moves excludes --moves-file"},
        {{"bot"}, "bot needs a level file"},
        {{"bench", "-", "--moves", "5", "extra"}, "not expected: extra"},
        {{"play", "-", "--moves-file", "-"}, "cannot both be standard input"},
        {{"bot", "a.txt", "--runs", "0"}, "--runs: Value 0 not in range 1 to 1000000"},
        {{"bot", "a.txt", "--runs", "5", "--jobs", "65"}, "--jobs: Value 65 not in range 1 to 64"},
        {{"bot", "a.txt", "--runs", "5", "--policy", "best"}, "--policy: best not in {hint,random}"},
        {{"bot", "a.txt", "--runs", "5", "--json=yes"}, "json was given a disallowed flag override"},
        {{"bot", "a.txt", "--runs", "5", "--worker-timeout", "nan"}, "--worker-timeout: \"nan\" is not a number of seconds"},
        {{"bot", "a.txt", "--runs", "5", "--worker-timeout", "0"}, "--worker-timeout: \"0\" is not a number of seconds"},
        {{"bench", "a.txt", "--moves", "1,2,up"}, "--moves: Value 1,2,up not in range 1 to 10000000"},
        {{"bench", "a.txt", "--moves-file", "m.txt"}, "not expected: m.txt --moves-file"},
        {{"play", ""}, "LEVELFILE: the name is empty"},
    };
    for (const Case& c : cases) {
        // A fresh error string for each row keeps the message of one row from satisfying the
        // search of the next.
        SimArgs a;
        std::string error;
        EXPECT_FALSE(parseSimArgs(c.args, a, error));
        EXPECT_NE(error.find(c.expectedInError), std::string::npos) << "got: " << error;
    }
}

}  // namespace
