// The fingerprint of the game's results: for every catalogue level, the hint bot's and the random
// bot's attempts over a fixed set of seeds (outcome, moves left, score, stars, moves played,
// frames) and a digest of the `play` output of a fixed list of moves. Work on speed must leave
// every value as it was; a change of the rules changes them on purpose, and the commit that
// makes the change re-records the file and says why:
//
//     MATCH3_RECORD_FINGERPRINT=1 build/bin/test_sim --gtest_filter='FingerprintTest.*'
//
// rewrites tests/fixtures/sim/fingerprint.txt from the current build (run it as one process: each
// level rewrites its own lines of the file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AttemptOutcome.h"
#include "SimTestSupport.h"
#include "sim/SimBot.h"
#include "sim/SimPolicy.h"

namespace {

using sim_test::digest;
using sim_test::runSimCommand;
using sim_test::catalogueLevel;
using sim_test::catalogueLevelCount;

const unsigned kSeeds[] = {1, 2, 3, 4, 5};

std::string expectedPath() { return sim_test::fixture("fingerprint.txt"); }

bool recording() {
    const char* flag = std::getenv("MATCH3_RECORD_FINGERPRINT");
    return flag && std::string(flag) == "1";
}

// Every swap of neighbours in row-major order, rightwards then downwards: the layer refuses
// those that match nothing and plays the others until the level ends, so the list reaches
// every rule the opening boards lead to, and stays the same list whatever the rules do.
std::string sweepMoves() {
    std::string moves;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            if (col + 1 < pro::kBoardCols) moves += std::to_string(row) + "," + std::to_string(col) + ",right ";
            if (row + 1 < pro::kBoardRows) moves += std::to_string(row) + "," + std::to_string(col) + ",down ";
        }
    }
    moves.pop_back();
    return moves;
}

// One line per fact, keyed by what it is about, so a mismatch names the level, bot and seed.
using Fingerprint = std::map<std::string, std::string>;

std::string attemptText(const SimAttemptResult& r) {
    std::ostringstream out;
    out << simOutcomeName(r.outcome) << " movesLeft " << r.movesLeft << " score " << r.score << " stars " << r.stars
        << " played " << r.movesPlayed << " frames " << r.frames;
    return out.str();
}

Fingerprint measure(int level) {
    Fingerprint print;
    SimLevelFile file;
    std::string error;
    EXPECT_TRUE(loadSimLevelFile(catalogueLevel(level), file, error)) << error;
    const std::string name = "level " + std::to_string(level);
    for (const SimPolicy policy : {SimPolicy::HINT, SimPolicy::RANDOM}) {
        for (const unsigned seed : kSeeds) {
            const SimAttemptResult r = playBotAttempt(file, seed, policy);
            print[name + " " + simPolicyName(policy) + " seed " + std::to_string(seed)] = attemptText(r);
        }
    }
    const sim_test::SimRun run = runSimCommand({"play", catalogueLevel(level), "--seed", "5", "--moves", sweepMoves()});
    std::ostringstream play;
    play << "status " << run.status << " lines " << run.lines().size() << " digest " << digest(run.out);
    print[name + " play"] = play.str();
    return print;
}

// The recorded values of one level ("level 7 hint seed 1", "level 7 play", ...).
bool isOfLevel(const std::string& key, int level) {
    const std::string prefix = "level " + std::to_string(level) + " ";
    return key.compare(0, prefix.size(), prefix) == 0;
}

Fingerprint readExpected() {
    Fingerprint print;
    std::ifstream in(expectedPath());
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(": ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        print[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return print;
}

void writeExpected(const Fingerprint& print) {
    std::ofstream out(expectedPath());
    out << "# Results of the catalogue levels; re-record with\n"
        << "#   MATCH3_RECORD_FINGERPRINT=1 build/bin/test_sim --gtest_filter='FingerprintTest.*'\n";
    for (const auto& [key, value] : print) out << key << ": " << value << "\n";
}

// One test a level, so that the levels spread over the test runner's processes.
class FingerprintTest : public ::testing::TestWithParam<int> {};

TEST_P(FingerprintTest, CatalogueLevelResultsAreThoseRecorded) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build plays every attempt exactly as the optimised one does; its time goes to
    // the checked run of every catalogue level (CatalogueAttemptsTest) instead.
    GTEST_SKIP() << "results are pinned by the optimised build";
#endif
    const int level = GetParam();
    const Fingerprint actual = measure(level);
    Fingerprint recorded = readExpected();
    if (recording()) {
        // Each level rewrites its own values; those of levels beyond the catalogue go.
        std::erase_if(recorded, [&](const auto& entry) {
            return isOfLevel(entry.first, level) || std::stoi(entry.first.substr(6)) > catalogueLevelCount();
        });
        recorded.insert(actual.begin(), actual.end());
        writeExpected(recorded);
        GTEST_SKIP() << "recorded " << actual.size() << " values of level " << level << " into " << expectedPath();
    }
    Fingerprint expected;
    for (const auto& entry : recorded)
        if (isOfLevel(entry.first, level)) expected.insert(entry);
    ASSERT_EQ(expected.size(), 2 * std::size(kSeeds) + 1)
        << "the recorded file " << expectedPath() << " is missing values of level " << level;
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << key;
        EXPECT_EQ(it->second, value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(, FingerprintTest, ::testing::Range(1, catalogueLevelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

TEST(FingerprintFileTest, RecordsExactlyTheCatalogueLevels) {
    const int count = catalogueLevelCount();
    ASSERT_GT(count, 0) << "the catalogue's levels.txt cannot be read";
    const Fingerprint recorded = readExpected();
    EXPECT_EQ(recorded.size(), static_cast<std::size_t>(count) * (2 * std::size(kSeeds) + 1));
    for (const auto& entry : recorded) EXPECT_LE(std::stoi(entry.first.substr(6)), count) << entry.first;
}

}  // namespace
