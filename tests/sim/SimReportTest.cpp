// The catalogue report over the small levels of fixtures/sim/lab: its numbers against the
// attempts counted by hand from the attempts files written beside it, the warnings and curve
// flags on levels made to trip them, a broken level reported as refused while the others go on,
// and the output folder replaced only by a complete report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimTestSupport.h"
#include "sim/SimAttempt.h"
#include "sim/SimReport.h"

namespace {

namespace fs = std::filesystem;
using sim_test::fixture;
using sim_test::parseJson;
using sim_test::runSimCommand;

// Reads the bytes as they are. A file that cannot be opened gives an empty text, not an error;
// callers notice it when the text fails to parse or the count of lines is wrong.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns a path at which nothing exists yet: old contents are removed and only the parent is
// created, so a test that needs the folder itself must create it. The process number keeps test
// processes running side by side apart. Within one process all folders share that parent, so
// removing it, as the tests do at their end, removes every folder made here.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("match3-report-test-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    return folder;
}

// Reads one record from each line, in file order. A line that does not parse is recorded as a
// failure but still adds a record, so the size stays the number of lines.
std::vector<SimAttemptRecord> readAttempts(const fs::path& file) {
    std::vector<SimAttemptRecord> records;
    std::istringstream in(readText(file));
    for (std::string line; std::getline(in, line);) {
        SimAttemptRecord r;
        std::string error;
        EXPECT_TRUE(parseSimAttemptJson(line, r, error)) << error;
        records.push_back(r);
    }
    return records;
}

// Compares the beginning of each warning, so callers need not repeat the figures or advice that
// may follow. The level must have a warnings array, even if it is empty.
bool hasWarning(const rapidjson::Value& level, const std::string& start) {
    for (const rapidjson::Value& w : level["warnings"].GetArray()) {
        if (std::string(w.GetString()).rfind(start, 0) == 0) return true;
    }
    return false;
}

// gtest runs SetUpTestSuite once before the first test and TearDownTestSuite once after the last,
// so all tests here share one report run. They must therefore only read the output folder: a
// change made by one would show in the others.
class SimReportTest : public ::testing::Test {
protected:
    static constexpr int kRuns = 12;

    static void SetUpTestSuite() {
        out = new fs::path(freshFolder("lab"));
        const sim_test::SimRun run = runSimCommand({"report", fixture("lab"), "--runs", std::to_string(kRuns),
                                                   "--jobs", "2", "--out", out->string(), "--no-plots"});
        // The status is kept and not asserted here, because the broken level in the folder makes a
        // nonzero status the expected one; the first test checks it.
        status = run.status;
        err = new std::string(run.err);
        stdoutText = new std::string(run.out);
    }
    static void TearDownTestSuite() {
        fs::remove_all(out->parent_path());
        delete out;
        delete err;
        delete stdoutText;
    }

    static fs::path* out;
    static std::string* err;
    static std::string* stdoutText;
    static int status;
};

fs::path* SimReportTest::out = nullptr;
std::string* SimReportTest::err = nullptr;
std::string* SimReportTest::stdoutText = nullptr;
// No run ends with -1 here by design of the check below, which expects kSimExitIncomplete, so a
// setup that never ran cannot pass for a finished one.
int SimReportTest::status = -1;

TEST_F(SimReportTest, NumbersMatchTheAttemptsCountedByHand) {
    EXPECT_EQ(status, kSimExitIncomplete) << "a refused level makes the report incomplete";
    const rapidjson::Document report = parseJson(readText(*out / "report.json"));
    ASSERT_TRUE(report.IsObject());
    const auto& levels = report["levels"];
    // The refused level keeps its entry: three played levels and one refused make four.
    ASSERT_EQ(levels.Size(), 4u);
    // The loop stops before index 3, the refused level, which has no attempts file to count from.
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const rapidjson::Value& level = levels[i];
        SCOPED_TRACE(level["file"].GetString());
        const std::vector<SimAttemptRecord> records =
            readAttempts(*out / "attempts" / (std::to_string(i + 1) + ".jsonl"));
        // This must hold before records[0] is used below to size the list of targets.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(kRuns));
        int won = 0, failed = 0, cascades = 0, movesUsed = 0;
        std::array<int, 4> stars{};
        std::array<int, kSimSpecialKinds> specials{};
        std::vector<int> movesLeft;
        std::vector<int> unfinished(records[0].targets.size(), 0);
        for (const SimAttemptRecord& r : records) {
            // Seeds follow the attempt number from a base of 1, so attempt 4 plays with seed 5.
            // This holds however the two jobs share out the attempts.
            EXPECT_EQ(r.seed, 1u + static_cast<unsigned>(r.attempt));
            cascades += r.cascades;
            movesUsed += r.movesUsed;
            for (int k = 0; k < kSimSpecialKinds; ++k) specials[k] += r.specials[k];
            if (r.outcome == SimOutcome::WON) {
                ++won;
                // The index is the number of stars, 0 to 3; a win below the first star score
                // counts at index 0.
                ++stars[r.stars];
                // The values are gathered in file order and compared as a list, so the report must
                // give its wins in the same order as the attempts file.
                movesLeft.push_back(r.movesLeft);
            } else if (r.outcome == SimOutcome::FAILED) {
                ++failed;
                // The comparison adds 1 or 0. One failed attempt can count for several targets, so
                // these sums may exceed the number of failures.
                for (std::size_t t = 0; t < r.targets.size(); ++t) unfinished[t] += r.targets[t].remaining > 0;
            }
        }
        EXPECT_EQ(level["won"].GetInt(), won);
        EXPECT_EQ(level["failed"].GetInt(), failed);
        EXPECT_NEAR(level["win_rate"].GetDouble(), static_cast<double>(won) / kRuns, 1e-4);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(level["stars_on_wins"][s].GetInt(), stars[s]) << s << " stars";
        std::vector<int> reported;
        for (const auto& v : level["moves_left_on_wins"].GetArray()) reported.push_back(v.GetInt());
        EXPECT_EQ(reported, movesLeft);
        for (int k = 0; k < kSimSpecialKinds; ++k) {
            EXPECT_EQ(level["specials"][simSpecialName(k)].GetInt(), specials[k]) << simSpecialName(k);
        }
        // Both sums run over all attempts, won or not: 30 cascades in 60 moves would give 0.5. It
        // is a rate over the whole level and not a mean of the rates of single attempts.
        EXPECT_NEAR(level["cascades_per_move"].GetDouble(), static_cast<double>(cascades) / movesUsed, 1e-4);
        ASSERT_EQ(level["targets"].Size(), unfinished.size());
        for (std::size_t t = 0; t < unfinished.size(); ++t) {
            EXPECT_EQ(level["targets"][static_cast<rapidjson::SizeType>(t)]["unfinished_on_failures"].GetInt(),
                      unfinished[t]);
        }
        // This shows that the report feeds the right counts into wilsonInterval; the function's
        // own values are checked in WilsonIntervalKnownValues.
        const std::array<double, 2> interval = wilsonInterval(won, kRuns);
        EXPECT_NEAR(level["win_interval"][0].GetDouble(), interval[0], 1e-4);
        EXPECT_NEAR(level["win_interval"][1].GetDouble(), interval[1], 1e-4);
    }
    // The mixed level has both outcomes and two targets, so the counts above mean something.
    EXPECT_GT(levels[2]["won"].GetInt(), 0);
    // Without a failure on this level the unfinished counts could all be zero and would match
    // whatever the report did with them.
    EXPECT_GT(levels[2]["failed"].GetInt(), 0);
    EXPECT_EQ(levels[2]["targets"].Size(), 2u);
}

TEST_F(SimReportTest, WarningsAndFlagsFireOnTheLevelsMadeToTripThem) {
    const rapidjson::Document report = parseJson(readText(*out / "report.json"));
    const auto& levels = report["levels"];
    ASSERT_EQ(levels.Size(), 4u);
    // Level 1: won every time with three stars (star scores 10, 20, 30).
    EXPECT_TRUE(hasWarning(levels[0], "three stars on 100 % of wins"));
    EXPECT_TRUE(hasWarning(levels[0], "almost never lost"));
    EXPECT_FALSE(hasWarning(levels[0], "the first star missed"));
    // A level without a flag still has the key, with an empty string as its value.
    EXPECT_STREQ(levels[0]["curve_flag"].GetString(), "");
    // Level 2: one move for 30 red candies, between two levels that are won.
    EXPECT_STREQ(levels[1]["curve_flag"].GetString(), "spike");
    // A spike shows up twice, as the curve flag and as a warning in the level's own list.
    EXPECT_TRUE(hasWarning(levels[1], "much harder than both neighbours"));
    EXPECT_FALSE(hasWarning(levels[1], "almost never lost"));
    // Level 3: a first star score out of reach.
    EXPECT_TRUE(hasWarning(levels[2], "the first star missed on 100 % of wins"));
    EXPECT_FALSE(hasWarning(levels[2], "three stars"));
    EXPECT_FALSE(hasWarning(levels[2], "much harder"));
}

TEST_F(SimReportTest, BrokenLevelIsRefusedWithTheCheckersMessageAndTheOthersGoOn) {
    const rapidjson::Document report = parseJson(readText(*out / "report.json"));
    const auto& refused = report["levels"][3];
    EXPECT_TRUE(refused["refused"].GetBool());
    const std::string message = refused["refusal"].GetString();
    // The message begins with the path of the file, which depends on where the fixtures lie, so
    // the search starts at the file name.
    EXPECT_NE(message.find("4.txt:11:7: boards[0].map[3]: 8 entries, expected 9"), std::string::npos) << message;
    EXPECT_NE(err->find("refused: "), std::string::npos) << *err;
    EXPECT_NE(stdoutText->find("3 levels played, 1 refused"), std::string::npos) << *stdoutText;
    const std::string csv = readText(*out / "levels.csv");
    // A heading line and four levels give five line ends, so the refused level has its row here
    // too.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
    EXPECT_NE(csv.find("\n4,"), std::string::npos);
    EXPECT_NE(csv.find(",refused,"), std::string::npos);
    EXPECT_FALSE(fs::exists(*out / "attempts" / "4.jsonl"));
}

TEST(SimReportCommandTest, EmptyFolderAndForeignOutputFolderAreClearErrors) {
    const fs::path empty = freshFolder("empty");
    fs::create_directories(empty);
    // The output folder is placed inside the empty one, so the later check can tell that a refused
    // command does not even create it.
    sim_test::SimRun run = runSimCommand({"report", empty.string(), "--out", (empty / "r").string(), "--no-plots"});
    EXPECT_EQ(run.status, kSimExitUsage);
    EXPECT_NE(run.err.find("no level files (named N.txt) in this folder"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(empty / "r"));

    // A folder that holds something other than a report is never replaced.
    const fs::path foreign = freshFolder("foreign");
    fs::create_directories(foreign);
    // The temporary stream is closed at the end of the statement, so the note is complete before
    // the command looks at the folder.
    std::ofstream(foreign / "notes.txt") << "mine";
    run = runSimCommand({"report", fixture("lab/1.txt"), "--runs", "1", "--out", foreign.string(), "--no-plots"});
    EXPECT_EQ(run.status, kSimExitUsage);
    EXPECT_NE(run.err.find("holds something other than a report"), std::string::npos) << run.err;
    EXPECT_EQ(readText(foreign / "notes.txt"), "mine");
    fs::remove_all(empty.parent_path());
}

TEST(SimReportCommandTest, OldReportIsReplacedOnlyByACompleteOne) {
    const fs::path out = freshFolder("replace");
    fs::create_directories(out);
    // A report.json is what sets this folder apart from the foreign one above: here the contents
    // may be replaced, stale.txt included.
    std::ofstream(out / "report.json") << "{\"old\":true}";
    std::ofstream(out / "stale.txt") << "from the old report";
    // A run that cannot start leaves the old report as it was.
    const fs::path empty = out.parent_path() / "nothing";
    fs::create_directories(empty);
    sim_test::SimRun run = runSimCommand({"report", empty.string(), "--out", out.string(), "--no-plots"});
    EXPECT_EQ(run.status, kSimExitUsage);
    EXPECT_EQ(readText(out / "report.json"), "{\"old\":true}");

    // What a killed run left beside it goes; process numbers stop below 2^22, so 999999999 runs no more.
    fs::create_directories(out.string() + ".new.999999999");
    fs::create_directories(out.string() + ".old.999999999");
    run = runSimCommand({"report", fixture("lab/1.txt"), "--runs", "2", "--jobs", "1", "--out", out.string(),
                         "--no-plots"});
    EXPECT_EQ(run.status, kSimExitOk) << run.err;
    // The old folder must be replaced as a whole. Writing the new files over the old ones would
    // leave stale.txt behind.
    EXPECT_FALSE(fs::exists(out / "stale.txt"));
    const rapidjson::Document report = parseJson(readText(out / "report.json"));
    ASSERT_TRUE(report.IsObject());
    EXPECT_EQ(report["levels"].Size(), 1u);
    // The parent is searched because the working folders are siblings of the output, named after
    // it with .new. or .old. added. This covers the two planted above and any that this run made
    // itself.
    for (const auto& entry : fs::directory_iterator(out.parent_path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".new."), std::string::npos) << name;
        EXPECT_EQ(name.find(".old."), std::string::npos) << name;
    }
    fs::remove_all(out.parent_path());
}

// A timed level's report names its seconds; what is left on its wins is seconds too.
TEST(SimReportCommandTest, ATimedLevelIsReportedWithItsTimeLimit) {
    const fs::path out = freshFolder("timed");
    const sim_test::SimRun run = runSimCommand({"report", fixture("timed_win.txt"), fixture("win_in_one.txt"), "--runs",
                                                "2", "--jobs", "1", "--out", out.string(), "--no-plots"});
    ASSERT_EQ(run.status, kSimExitOk) << run.err;
    const rapidjson::Document report = parseJson(readText(out / "report.json"));
    ASSERT_TRUE(report.IsObject());
    ASSERT_EQ(report["levels"].Size(), 2u);
    const auto& timed = report["levels"][0];
    EXPECT_EQ(timed["time_limit"].GetInt(), 20);
    EXPECT_EQ(timed["move_count"].GetInt(), 0);
    // Two entries for two runs: both were won, so the index used next exists.
    ASSERT_EQ(timed["moves_left_on_wins"].Size(), 2u);
    // The level allows 20 seconds and no moves, so a value above 10 can only be time.
    EXPECT_GT(timed["moves_left_on_wins"][0].GetInt(), 10) << "seconds left, not moves";
    // The two limits exclude each other in these levels: the timed one has move_count 0, and this
    // one has time_limit 0 with 5 moves.
    EXPECT_EQ(report["levels"][1]["time_limit"].GetInt(), 0);
    EXPECT_EQ(report["levels"][1]["move_count"].GetInt(), 5);
    fs::remove_all(out.parent_path());
}

// Win rates along a catalogue and the flag each level gets.
struct CurveCase {
    const char* what;
    std::vector<double> winRates;
    std::vector<std::string> flags;
};

TEST(SimReportFlagsTest, SpikesAndPlateausOfTheCurve) {
    // A spike needs the gap on both sides: 0.6 lies 30 points below 0.9 and 35 below 0.95, but
    // beside 0.7 it is only 10 below and gets no flag. The first level, at 0.1, has no left
    // neighbour and is not judged. For the plateau, 0.5, 0.52 and 0.49 span 3 points, and all
    // three levels are flagged, not just the middle one.
    const CurveCase cases[] = {
        {"a steady climb", {0.9, 0.8, 0.7, 0.6}, {"", "", "", ""}},
        {"a dip of 30 points below both sides", {0.9, 0.6, 0.95}, {"", "spike", ""}},
        {"a dip below one side only", {0.9, 0.6, 0.7}, {"", "", ""}},
        {"a hard first level has one neighbour only", {0.1, 0.9, 0.8}, {"", "", ""}},
        {"three in a row within 5 points", {0.9, 0.5, 0.52, 0.49, 0.3}, {"", "plateau", "plateau", "plateau", ""}},
        {"two in a row are no plateau", {0.9, 0.5, 0.52, 0.3}, {"", "", "", ""}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SimLevelReport> levels;
        for (double rate : c.winRates) {
            SimLevelReport level;
            level.number = static_cast<int>(levels.size()) + 1;
            level.summary.runs = 100;
            // Adding 0.5 before the cast rounds to the nearest win, since a product a hair below a
            // whole number would otherwise lose one: 0.52 gives 52.5, cut to 52.
            level.summary.won = static_cast<int>(rate * 100 + 0.5);
            level.summary.winRate = rate;
            levels.push_back(level);
        }
        flagCatalogue(levels);
        for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_EQ(levels[k].curveFlag, c.flags[k]) << "level " << k + 1;
    }
}

TEST(SimReportFlagsTest, RefusedLevelsAreSkippedBetweenNeighbours) {
    std::vector<SimLevelReport> levels(4);
    // The 0.0 belongs to the refused level. If it counted as a neighbour, level 3 at 0.2 would not
    // lie below it and could not be a spike; skipped, the neighbours are 0.9 and 0.9.
    const double rates[] = {0.9, 0.0, 0.2, 0.9};
    for (int k = 0; k < 4; ++k) {
        levels[k].number = k + 1;
        levels[k].summary.runs = 50;
        levels[k].summary.winRate = rates[k];
    }
    levels[1].refused = true;
    levels[1].refusal = "2.txt: broken";
    flagCatalogue(levels);
    EXPECT_EQ(levels[2].curveFlag, "spike") << "level 3 sits between levels 1 and 4";
    EXPECT_EQ(levels[1].curveFlag, "");
    // The refusal must be the sole warning: a win rate of 0 from a level that was never played
    // must not raise others.
    ASSERT_EQ(levels[1].warnings.size(), 1u);
    EXPECT_EQ(levels[1].warnings[0], "refused: 2.txt: broken");
}

TEST(SimReportFlagsTest, WilsonIntervalKnownValues) {
    struct Row {
        int won, runs;
        double low, high;
    };
    // The bounds mirror each other: 0 of 20 ends at 0.1611 and 20 of 20 starts at 1 - 0.1611 =
    // 0.8389. With no runs at all there is nothing to divide by, and both bounds must be 0.
    const Row rows[] = {{10, 20, 0.2993, 0.7007}, {0, 20, 0.0, 0.1611}, {20, 20, 0.8389, 1.0}, {0, 0, 0.0, 0.0}};
    for (const Row& r : rows) {
        const std::array<double, 2> interval = wilsonInterval(r.won, r.runs);
        EXPECT_NEAR(interval[0], r.low, 1e-4) << r.won << "/" << r.runs;
        EXPECT_NEAR(interval[1], r.high, 1e-4) << r.won << "/" << r.runs;
    }
}

}  // namespace

namespace {

TEST(SimReportCommandTest, LevelsOfTheSameNumberKeepTheirOwnAttempts) {
    const fs::path out = freshFolder("twice");
    const sim_test::SimRun run = runSimCommand({"report", fixture("lab/1.txt"), fixture("lab/3.txt"), fixture("lab/1.txt"),
                                                "--runs", "2", "--jobs", "1", "--out", out.string(), "--no-plots"});
    ASSERT_EQ(run.status, kSimExitOk) << run.err;
    const rapidjson::Document report = parseJson(readText(out / "report.json"));
    ASSERT_EQ(report["levels"].Size(), 3u);
    EXPECT_STREQ(report["levels"][0]["attempts_file"].GetString(), "attempts/1.jsonl");
    // The second 1.txt is the third level given, so its file is named by number and position, 1-3.
    // The first one keeps the plain name.
    EXPECT_STREQ(report["levels"][2]["attempts_file"].GetString(), "attempts/1-3.jsonl");
    for (const auto& level : report["levels"].GetArray()) {
        // Two records in each file show that the two levels numbered 1 neither overwrote each
        // other nor were appended to one file, which would hold four.
        EXPECT_EQ(readAttempts(out / level["attempts_file"].GetString()).size(), 2u);
    }
    fs::remove_all(out.parent_path());
}

}  // namespace
