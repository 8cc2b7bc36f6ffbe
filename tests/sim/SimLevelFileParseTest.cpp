// A loaded level file keeps what the reader made of its text, and attempts build their level from
// a copy of it: they must play exactly as attempts that read the text themselves, and a text
// changed after the load must be played as it now reads.
#include <gtest/gtest.h>

#include <string>

#include "sim/SimArgs.h"
#include "sim/SimAttempt.h"
#include "sim/SimBot.h"
#include "sim/SimLevelFile.h"

namespace {

std::string starter(int n) { return std::string(MATCH3_FIXTURES) + "/levels/starter/" + std::to_string(n) + ".txt"; }
std::string catalogue(int n) { return std::string(MATCH3_ASSETS) + "/level/" + std::to_string(n) + ".txt"; }

SimLevelFile load(const std::string& path) {
    SimLevelFile file;
    std::string error;
    EXPECT_TRUE(loadSimLevelFile(path, file, error)) << error;
    return file;
}

// The whole record of a bot attempt, every move the bot made included.
std::string attemptLine(const SimLevelFile& file, unsigned seed, SimPolicy policy) {
    SimBreach breach;
    breach.checked = false;
    SimAttemptRecord record;
    playBotAttempt(file, seed, policy, &breach, &record);
    EXPECT_NE(record.outcome, SimOutcome::NOT_RUN) << record.why;
    return simAttemptJson(record, "level");
}

}  // namespace

TEST(SimLevelFileParseTest, TheParseHoldsOnlyForTheTextItWasMadeFrom) {
    SimLevelFile file = load(starter(7));
    ASSERT_NE(file.parsedInfo(), nullptr);
    const SimLevelFile copy = file;
    EXPECT_EQ(copy.parsedInfo(), file.parsedInfo()) << "copies of a file share one parse";
    file.text += " ";
    EXPECT_EQ(file.parsedInfo(), nullptr) << "the text changed after the load";
    EXPECT_NE(copy.parsedInfo(), nullptr);
    SimLevelFile byHand;
    byHand.text = copy.text;
    EXPECT_EQ(byHand.parsedInfo(), nullptr);
}

TEST(SimLevelFileParseTest, AttemptsFromTheParsePlayAsAttemptsThatReadTheText) {
    // Conveyor loops, two boards, tutorial steps, a clock; both bots.
    for (const std::string& path : {starter(7), starter(8), catalogue(1), catalogue(101)}) {
        const SimLevelFile parsed = load(path);
        ASSERT_NE(parsed.parsedInfo(), nullptr);
        SimLevelFile unparsed = parsed;
        unparsed.parsed.reset();
        for (unsigned seed : {3u, 11u}) {
            for (SimPolicy policy : {SimPolicy::HINT, SimPolicy::RANDOM}) {
                EXPECT_EQ(attemptLine(parsed, seed, policy), attemptLine(unparsed, seed, policy))
                    << path << " seed " << seed << " " << simPolicyName(policy);
            }
        }
    }
}

TEST(SimLevelFileParseTest, ATextChangedAfterTheLoadIsPlayedAsItNowReads) {
    const SimLevelFile seven = load(starter(7));
    SimLevelFile changed = load(starter(2));
    changed.text = seven.text;  // the index stays that of 2.txt, as for a file written over
    SimLevelFile expected = seven;
    expected.index = changed.index;
    EXPECT_EQ(attemptLine(changed, 5, SimPolicy::HINT), attemptLine(expected, 5, SimPolicy::HINT));
    EXPECT_NE(attemptLine(changed, 5, SimPolicy::HINT), attemptLine(load(starter(2)), 5, SimPolicy::HINT));
}
