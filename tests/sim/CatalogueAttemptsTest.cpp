// A short run of both bots over every level of the game's catalogue, with the board's invariants
// checked after every move: no level may leave an attempt stuck or break a rule of the board. A
// failure prints the command that replays the attempt.
#include <gtest/gtest.h>

#include <string>

#include "SimTestSupport.h"
#include "sim/SimBot.h"
#include "sim/SimPolicy.h"

namespace {

using sim_test::catalogueLevel;
using sim_test::catalogueLevelCount;

constexpr unsigned kSeeds[] = {1, 2, 3};

class CatalogueAttemptsTest : public ::testing::TestWithParam<int> {};

TEST_P(CatalogueAttemptsTest, NoAttemptIsStuckOrBreaksTheBoard) {
    const std::string path = catalogueLevel(GetParam());
    SimLevelFile file;
    std::string error;
    ASSERT_TRUE(loadSimLevelFile(path, file, error)) << error;
    for (const SimPolicy policy : {SimPolicy::HINT, SimPolicy::RANDOM}) {
        for (const unsigned seed : kSeeds) {
            SimBreach breach;
            const SimAttemptResult r = playBotAttempt(file, seed, policy, &breach);
            ASSERT_NE(r.outcome, SimOutcome::NOT_RUN) << path << " seed " << seed;
            EXPECT_NE(r.outcome, SimOutcome::STUCK) << describeStuck(path, breach);
            EXPECT_NE(r.outcome, SimOutcome::BROKEN) << describeBreach(path, breach);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, CatalogueAttemptsTest, ::testing::Range(1, catalogueLevelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
