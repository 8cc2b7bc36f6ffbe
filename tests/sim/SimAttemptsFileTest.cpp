// The attempts file of `bot --attempts`: every line of a short run replays with `play` to the
// outcome, score and moves left it records; a line reads back to the record it was written
// from; damaged lines are refused with the field named; the file is refused before any attempt
// when it cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimTestSupport.h"
#include "sim/SimAttempt.h"
#include "sim/SimProgress.h"
#include "sim/SimRecordedRun.h"

namespace {

namespace fs = std::filesystem;
using sim_test::fixture;
using sim_test::parseJson;
using sim_test::runSimCommand;

// The process id keeps test processes that run side by side from writing to the same file; within
// one process the name tells files apart.
fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / ("match3-attempts-test-" + std::to_string(::getpid()) + "-" + name);
}

// A file that cannot be opened gives an empty list, which a caller notices by the number of lines.
std::vector<std::string> fileLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each line is parsed back to a record, its moves are turned into text again and given to play
// with the recorded seed, and the states play prints are compared with the record.
TEST(SimAttemptsFileTest, EveryAttemptReplaysToItsOutcomeAndScore) {
    // The mixed level is won and failed; level 2 of the catalogue forms specials and cascades.
    for (const std::string& level : {fixture("lab/3.txt"), sim_test::starterLevel(2)}) {
        SCOPED_TRACE(level);
        const fs::path file = tempFile("replay.jsonl");
        // Two jobs share the four attempts, but nothing below relies on the order of the lines,
        // because each is replayed from the seed it carries.
        const sim_test::SimRun bot = runSimCommand(
            {"bot", level, "--runs", "4", "--jobs", "2", "--seed", "40", "--attempts", file.string()});
        ASSERT_EQ(bot.status, kSimExitOk) << bot.err;
        const std::vector<std::string> lines = fileLines(file);
        ASSERT_EQ(lines.size(), 4u);
        for (const std::string& line : lines) {
            SimAttemptRecord r;
            std::string error;
            ASSERT_TRUE(parseSimAttemptJson(line, r, error)) << error;
            std::string moves;
            // The separator is left out before the first move, giving text such as "2,4,right
            // 7,2,tap".
            for (const SimMove& m : r.moves) moves += (moves.empty() ? "" : " ") + formatSimMove(m);
            const sim_test::SimRun play = runSimCommand({"play", level, "--seed", std::to_string(r.seed), "--moves", moves});
            ASSERT_EQ(play.status, kSimExitOk) << play.err;
            const std::vector<std::string> states = play.lines();
            // The lookup of moves left below reads the second line from the end for a won attempt,
            // so it needs two lines to stay in range: with 5 lines a win reads index 3, any other
            // outcome index 4.
            ASSERT_GE(states.size(), 2u);
            const rapidjson::Document last = parseJson(states.back());
            EXPECT_EQ(last["score"].GetInt(), r.score) << "seed " << r.seed;
            EXPECT_STREQ(last["state"].GetString(), simOutcomeName(r.outcome)) << "seed " << r.seed;
            // Moves left are counted at the win, before bonus time spends them.
            const rapidjson::Document atEnd = parseJson(states[states.size() - (r.outcome == SimOutcome::WON ? 2 : 1)]);
            EXPECT_EQ(atEnd["moves_left"].GetInt(), r.movesLeft) << "seed " << r.seed;
            // Only the number of targets is compared here, not their codes or what remains of
            // them.
            EXPECT_EQ(static_cast<int>(atEnd["targets"].Size()), static_cast<int>(r.targets.size()));
            // The line's own replay command names the same seed and moves.
            const rapidjson::Document doc = parseJson(line);
            EXPECT_NE(std::string(doc["replay"].GetString()).find("--seed " + std::to_string(r.seed)), std::string::npos);
        }
        // Both levels use the same path, so the file is removed before the next run writes it.
        fs::remove(file);
    }
}

TEST(SimAttemptsFileTest, LineReadsBackToTheRecord) {
    SimAttemptRecord r;
    r.attempt = 3;
    // The largest 32-bit seed would not survive being read as a signed int.
    r.seed = 4294967295u;
    r.policy = "random";
    r.outcome = SimOutcome::STUCK;
    r.movesUsed = 7;
    r.movesLeft = 2;
    r.score = 12345;
    r.stars = 2;
    r.targets = {{3, 4}, {32, 0}};
    r.specials = {1, 2, 3, 4};
    r.cascades = 9;
    r.reshuffles = 1;
    // A move with DIR_NONE is written as a tap, here "7,2,tap".
    r.moves = {{2, 4, pro::DIR_RIGHT}, {7, 2, pro::DIR_NONE}};
    // The quotes must be escaped in the JSON, or the string would end early and the line would not
    // parse.
    r.why = "no progress \"quoted\"";
    const std::string line = simAttemptJson(r, "my level.txt");
    SimAttemptRecord back;
    std::string error;
    ASSERT_TRUE(parseSimAttemptJson(line, back, error)) << error;
    // Writing the parsed record again and comparing the text covers every field the line holds,
    // without naming each one.
    EXPECT_EQ(simAttemptJson(back, "my level.txt"), line);
    EXPECT_EQ(back.moves, r.moves);
    EXPECT_EQ(back.targets, r.targets);
    // The path and the move list contain spaces, so the command wraps both in single quotes for
    // the shell.
    EXPECT_NE(line.find("\"replay\":\"match3-sim play 'my level.txt' --seed 4294967295 --moves '2,4,right 7,2,tap'\""),
              std::string::npos)
        << line;
}

TEST(SimAttemptsFileTest, DamagedLinesAreRefusedWithTheField) {
    // The undamaged line must parse first; only then can a refusal below be put down to the one
    // piece of text that a case replaces.
    const std::string good =
        R"({"attempt":0,"seed":1,"policy":"hint","outcome":"won","moves_used":1,"moves_left":4,"score":10,"stars":3,)"
        R"("targets":[{"code":3,"remaining":0}],"specials":{"line":0,"bomb":0,"rainbow":0,"plane":0},"cascades":1,)"
        R"("reshuffles":0,"moves":"2,4,right"})";
    SimAttemptRecord r;
    std::string error;
    ASSERT_TRUE(parseSimAttemptJson(good, r, error)) << error;
    const struct {
        // The text to replace, its replacement, and a part of the message expected for it. The
        // from text must occur in the good line.
        std::string from, to, field;
    } cases[] = {
        {"\"outcome\":\"won\"", "\"outcome\":\"lost\"", "\"outcome\""},
        {"\"stars\":3", "\"stars\":4", "\"stars\""},
        {"\"seed\":1", "\"seed\":-1", "\"seed\""},
        {"\"moves\":\"2,4,right\"", "\"moves\":\"2,9,right\"", "\"moves\""},
        {"\"plane\":0", "\"plane\":\"x\"", "specials"},
        {"[{\"code\":3,\"remaining\":0}]", "[3]", "targets"},
        {"{\"attempt\"", "[{\"attempt\"", "not a JSON object"},
    };
    for (const auto& c : cases) {
        std::string line = good;
        // If the from text is absent, find returns npos and replace throws, so an outdated case
        // fails instead of testing an unchanged line.
        line.replace(line.find(c.from), c.from.size(), c.to);
        error.clear();
        EXPECT_FALSE(parseSimAttemptJson(line, r, error)) << line;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

// The folder does not exist, so opening the file fails; the empty output shows that no results
// were printed before the refusal.
TEST(SimAttemptsFileTest, UnwritableFileIsRefusedBeforeAnyAttempt) {
    const sim_test::SimRun run = runSimCommand(
        {"bot", fixture("lab/1.txt"), "--runs", "2", "--attempts", "/nonexistent-folder/attempts.jsonl"});
    EXPECT_EQ(run.status, kSimExitUsage);
    EXPECT_NE(run.err.find("--attempts /nonexistent-folder/attempts.jsonl: cannot write the file"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(SimProgressTest, LineAndSilenceOffATerminal) {
    // 50 attempts in 10 seconds are 5.0 per second, and the 150 still to play take 30 seconds at
    // that rate.
    EXPECT_EQ(SimProgress::line("level 3.txt", 50, 200, 10.0), "level 3.txt: 50/200 attempts, 5.0 per second, 30 s left");
    // With nothing done and no time passed there is no rate to work out, so the line ends after
    // the count.
    EXPECT_EQ(SimProgress::line("level 3.txt", 0, 200, 0.0), "level 3.txt: 0/200 attempts");
    std::ostringstream notTerminal;
    // A string stream is not a terminal, so the result is null, and a SimProgress given null draws
    // nothing.
    EXPECT_EQ(simTerminal(notTerminal), nullptr);
    SimProgress progress(simTerminal(notTerminal), "x", 3);
    progress.update(3);
    progress.finish();
    EXPECT_EQ(notTerminal.str(), "");
    // On a terminal the line is drawn in place and wiped at the end.
    std::ostringstream terminal;
    {
        // finish is not called here: leaving the scope destroys the object, and that must wipe the
        // line before the text is checked.
        SimProgress shown(&terminal, "x", 2);
        shown.update(2);
    }
    // rfind with position 0 tests only the start of the text: the carriage return comes first, so
    // that each drawing overwrites the last.
    EXPECT_EQ(terminal.str().rfind("\rx: 2/2 attempts", 0), 0u) << terminal.str();
    EXPECT_EQ(terminal.str().back(), '\r');
}

}  // namespace

namespace {

// One record is used for every row and only its outcome changes, so the differences in the text
// come from the outcome alone. The level name and the single move hold no spaces and appear
// without quotes.
TEST(SimAttemptsFileTest, TroubleLinesCarryTheirReplay) {
    SimAttemptRecord r;
    r.seed = 224;
    r.policy = "hint";
    r.moves = {{1, 2, pro::DIR_DOWN}};
    r.why = "no progress for 120 s of game time";
    const struct {
        SimOutcome outcome;
        const char* expected;  // empty: no line at all
    } rows[] = {
        {SimOutcome::STUCK,
         "stuck after move 1 (1,2,down) with seed 224: no progress for 120 s of game time\n"
         "  replay: match3-sim play 11.txt --seed 224 --moves 1,2,down"},
        {SimOutcome::BROKEN,
         "invariant broken after move 1 (1,2,down) with seed 224: no progress for 120 s of game time\n"
         "  replay: match3-sim play 11.txt --seed 224 --moves 1,2,down"},
        // A crashed worker took the moves with it: the attempt is played again from its seed.
        {SimOutcome::NOT_RUN,
         "not run with seed 224: no progress for 120 s of game time\n"
         "  replay: match3-sim bot 11.txt --seed 224 --runs 1 --jobs 1 --policy hint"},
        {SimOutcome::WON, ""},
        {SimOutcome::FAILED, ""},
    };
    for (const auto& row : rows) {
        r.outcome = row.outcome;
        // Won and failed attempts give an empty string. For NOT_RUN the move held in the record is
        // not mentioned, and the replay is a bot run of one attempt with the recorded policy.
        EXPECT_EQ(describeAttemptTrouble("11.txt", r, false), row.expected) << simOutcomeName(row.outcome);
    }
}

}  // namespace
