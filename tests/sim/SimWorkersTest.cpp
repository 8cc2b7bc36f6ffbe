// The worker pool of bot runs: results come back in attempt order whatever the number of
// workers, and a worker that crashes or hangs costs only its own remaining attempts, each
// reported, without hanging the caller.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "sim/SimWorkers.h"

namespace {

// An attempt that draws from the C library generator after seeding it, as the bot does.
SimAttemptResult seededAttempt(int k) {
    std::srand(1000u + static_cast<unsigned>(k));
    SimAttemptResult r;
    r.outcome = k % 3 == 0 ? SimOutcome::FAILED : SimOutcome::WON;
    r.score = std::rand();
    r.movesLeft = std::rand() % 10;
    r.frames = static_cast<uint64_t>(k) * 60u;
    return r;
}

TEST(SimWorkersTest, ResultsDoNotDependOnTheNumberOfWorkers) {
    std::vector<std::string> problems;
    const std::vector<SimAttemptResult> one = runAttemptsInWorkers(11, {1, 60.0}, seededAttempt, problems);
    ASSERT_EQ(one.size(), 11u);
    for (int jobs : {2, 4, 11, 64}) {
        const std::vector<SimAttemptResult> many = runAttemptsInWorkers(11, {jobs, 60.0}, seededAttempt, problems);
        ASSERT_EQ(many.size(), one.size());
        for (std::size_t k = 0; k < one.size(); ++k) {
            EXPECT_EQ(many[k].attempt, static_cast<int>(k));
            EXPECT_EQ(many[k].outcome, one[k].outcome);
            EXPECT_EQ(many[k].score, one[k].score) << "attempt " << k << " with " << jobs << " workers";
            EXPECT_EQ(many[k].movesLeft, one[k].movesLeft);
            EXPECT_EQ(many[k].frames, one[k].frames);
        }
    }
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(one[3].score, seededAttempt(3).score);
}

TEST(SimWorkersTest, ACrashedWorkerLosesOnlyItsRemainingAttempts) {
    std::vector<std::string> problems;
    const auto play = [](int k) {
        if (k == 4) std::abort();
        return seededAttempt(k);
    };
    // Two workers: the first plays 0, 2, 4, 6 and dies at 4.
    const std::vector<SimAttemptResult> results = runAttemptsInWorkers(8, {2, 60.0}, play, problems);
    ASSERT_EQ(results.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const bool lost = k == 4 || k == 6;
        EXPECT_EQ(results[static_cast<std::size_t>(k)].outcome == SimOutcome::NOT_RUN, lost) << "attempt " << k;
        EXPECT_EQ(results[static_cast<std::size_t>(k)].attempt, k);
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("worker 1 of 2 died of signal 6"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("after 2 of 4 attempts: 2 attempts not run (4, 6)"), std::string::npos)
        << problems[0];
}

// The limit leaves the working worker time to start on a loaded machine.
TEST(SimWorkersTest, ASilentWorkerIsStoppedAndReported) {
    std::vector<std::string> problems;
    const auto play = [](int k) {
        if (k == 1) {
            for (;;) ::pause();
        }
        return seededAttempt(k);
    };
    const std::vector<SimAttemptResult> results = runAttemptsInWorkers(4, {2, 2.0}, play, problems);
    EXPECT_NE(results[0].outcome, SimOutcome::NOT_RUN);
    EXPECT_NE(results[2].outcome, SimOutcome::NOT_RUN);
    EXPECT_EQ(results[1].outcome, SimOutcome::NOT_RUN);
    EXPECT_EQ(results[3].outcome, SimOutcome::NOT_RUN);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("worker 2 of 2 sent no result for 2 s and was stopped"), std::string::npos)
        << problems[0];
}

TEST(SimWorkersTest, AnAttemptThatThrowsEndsItsWorkerWithAStatus) {
    std::vector<std::string> problems;
    const auto play = [](int k) -> SimAttemptResult {
        if (k == 0) throw std::runtime_error("no level");
        return seededAttempt(k);
    };
    const std::vector<SimAttemptResult> results = runAttemptsInWorkers(2, {1, 60.0}, play, problems);
    EXPECT_EQ(results[0].outcome, SimOutcome::NOT_RUN);
    EXPECT_EQ(results[1].outcome, SimOutcome::NOT_RUN);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("exited with status 4"), std::string::npos) << problems[0];
}

TEST(SimWorkersTest, NoAttemptsStartsNoWorker) {
    std::vector<std::string> problems;
    EXPECT_TRUE(runAttemptsInWorkers(0, {8, 60.0}, seededAttempt, problems).empty());
    EXPECT_TRUE(problems.empty());
}

}  // namespace

TEST(SimWorkersTest, NotesTravelWithTheirResultsWhateverTheirLength) {
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    // Longer than a pipe holds at once, so a note arrives in pieces and is put together.
    const auto noteOf = [](int k) { return k % 2 == 0 ? std::string() : std::string(100000 + k, char('a' + k)); };
    const auto play = [&](int k, std::string& note) {
        note = noteOf(k);
        return seededAttempt(k);
    };
    const std::vector<SimAttemptResult> results = runAttemptsInWorkers(5, {2, 60.0}, play, problems, notes);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(notes.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(results[static_cast<size_t>(k)].outcome, seededAttempt(k).outcome) << k;
        EXPECT_EQ(notes[static_cast<size_t>(k)], noteOf(k)) << k;
    }
}
