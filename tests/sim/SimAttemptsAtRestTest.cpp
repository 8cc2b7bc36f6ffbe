// Attempts that once froze or crashed the simulator play to an end: the hint bot's attempt at
// catalogue level 11 with seed 223 (a bomb-carrying plane blew squares that pieces were still
// falling into; they landed as if unhurt, the turn ended and the blows came during the next
// swap), and a level whose colour table is empty, so that no spawn square can make a piece.
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "sim/SimBot.h"

namespace {

using sim_test::parseJson;
using sim_test::runSimCommand;
using sim_test::starterLevel;

TEST(SimAttemptsAtRestTest, HintBotOnLevelElevenWithSeed223PlaysToTheEnd) {
    SimLevelFile file;
    std::string error;
    ASSERT_TRUE(loadSimLevelFile(starterLevel(11), file, error)) << error;
    const SimAttemptResult result = playBotAttempt(file, 223, SimPolicy::HINT);
    EXPECT_TRUE(result.outcome == SimOutcome::WON || result.outcome == SimOutcome::FAILED)
        << simOutcomeName(result.outcome);
}

TEST(SimAttemptsAtRestTest, PlayOnALevelWithoutColoursEndsWithoutAPiece) {
    const auto run = runSimCommand(
        {"play", std::string(MATCH3_FIXTURES) + "/boards/no_colors.txt", "--moves", "0,0,right"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    ASSERT_FALSE(lines.empty()) << run.err;
    const auto last = parseJson(lines.back());
    EXPECT_STRNE(last["state"].GetString(), "stuck");
    ASSERT_TRUE(last["cells"].IsArray());
    for (const auto& row : last["cells"].GetArray()) {
        for (const auto& cell : row.GetArray()) EXPECT_TRUE(cell.IsNull() || cell["main"].IsNull());
    }
}

}  // namespace
