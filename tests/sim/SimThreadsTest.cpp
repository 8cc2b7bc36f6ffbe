// Attempts on threads of one process: each thread has its own director and piece factory, so
// attempts played side by side give exactly what they give played one after the other on the
// calling thread; results come back in attempt order, and an attempt that throws costs only
// itself.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "candy/SpawnManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "sim/SimBot.h"
#include "sim/SimRecordedRun.h"
#include "sim/SimTestSupport.h"
#include "sim/SimThreads.h"

namespace {

// Levels whose attempts use much of what the engine keeps per thread or shares: line pieces,
// bombs and planes with their effects and skeletons, lava, reshuffles, bonus time.
const char* const kLevels[] = {"levels/starter/5.txt", "levels/starter/13.txt", "recorded/lava_jelly.txt"};
constexpr int kAttempts = 6;
constexpr int kThreads = 4;

TEST(SimThreadsTest, AttemptsOnThreadsPlayAsTheyDoOneAfterAnother) {
    for (const char* name : kLevels) {
        SimLevelFile file;
        std::string error;
        ASSERT_TRUE(loadSimLevelFile(std::string(MATCH3_FIXTURES) + "/" + name, file, error)) << error;
        SimRunSettings settings;
        settings.runs = kAttempts;
        settings.seed = 31;
        settings.jobs = kThreads;
        const SimRecordedRun threaded = runRecordedAttempts(file, settings, nullptr);
        EXPECT_TRUE(threaded.problems.empty()) << threaded.problems.front();
        ASSERT_EQ(threaded.records.size(), static_cast<std::size_t>(kAttempts));
        for (int k = 0; k < kAttempts; ++k) {
            SimBreach breach;
            breach.checked = false;
            SimAttemptRecord alone;
            const SimAttemptResult result = playBotAttempt(file, settings.seed + k, settings.policy, &breach, &alone);
            alone.attempt = k;
            const std::size_t slot = static_cast<std::size_t>(k);
            EXPECT_EQ(simAttemptJson(threaded.records[slot], name), simAttemptJson(alone, name))
                << name << ", attempt " << k;
            EXPECT_EQ(threaded.results[slot].frames, result.frames) << name << ", attempt " << k;
            EXPECT_NE(result.outcome, SimOutcome::NOT_RUN) << name;
        }
    }
}

// A trivial attempt: its result names its index, so any mix-up of slots shows.
SimAttemptResult numbered(int k, std::string& note) {
    SimAttemptResult r;
    r.outcome = SimOutcome::WON;
    r.score = 1000 + k;
    note = "attempt " + std::to_string(k);
    return r;
}

// Rounds are repeated because threads that all end before the caller starts waiting are a race
// the caller must still report in full.
TEST(SimThreadsTest, ResultsComeBackInAttemptOrderWhateverTheNumberOfThreads) {
    for (int round = 0; round < 25; ++round) {
        for (int jobs : {1, 3, 7, 64}) {
            std::vector<std::string> problems;
            std::vector<std::string> notes;
            int lastHeard = 0;
            const std::vector<SimAttemptResult> results = runAttemptsOnThreads(
                7, jobs, numbered, problems, notes, [&lastHeard](int done) {
                    EXPECT_GT(done, lastHeard);
                    lastHeard = done;
                });
            ASSERT_EQ(results.size(), 7u);
            ASSERT_EQ(notes.size(), 7u);
            for (int k = 0; k < 7; ++k) {
                const std::size_t slot = static_cast<std::size_t>(k);
                EXPECT_EQ(results[slot].attempt, k) << jobs << " threads";
                EXPECT_EQ(results[slot].score, 1000 + k) << jobs << " threads";
                EXPECT_EQ(notes[slot], "attempt " + std::to_string(k));
                EXPECT_EQ(results[slot].noteBytes, notes[slot].size());
            }
            EXPECT_TRUE(problems.empty());
            EXPECT_EQ(lastHeard, 7) << jobs << " threads";
        }
    }
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    EXPECT_TRUE(runAttemptsOnThreads(0, 8, numbered, problems, notes).empty());
}

TEST(SimThreadsTest, AnAttemptThatThrowsIsNotRunAndReported) {
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    const std::vector<SimAttemptResult> results = runAttemptsOnThreads(
        5, 2,
        [](int k, std::string& note) {
            if (k == 2) throw std::runtime_error("no board");
            return numbered(k, note);
        },
        problems, notes);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[2].outcome, SimOutcome::NOT_RUN);
    EXPECT_TRUE(notes[2].empty());
    for (int k : {0, 1, 3, 4}) EXPECT_EQ(results[static_cast<std::size_t>(k)].outcome, SimOutcome::WON) << k;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "attempt 2 stopped: no board");
}

// While its scope lives, a thread's scenes and pooled pieces are its own: the process's director
// and factory, which the main thread keeps, never see them; afterwards the thread is back on
// the process's.
TEST(SimThreadsTest, AThreadScopeGivesTheThreadADirectorAndAFactoryOfItsOwn) {
    sugar::Director* const processDirector = sugar::Director::getInstance();
    SpawnManager* const processFactory = SpawnManager::getInstance();
    const int pooledBefore = processFactory->getPooledCandyCount(CandyType::BOMB);
    sugar::Director* seenDirector = nullptr;
    SpawnManager* seenFactory = nullptr;
    int pooledThere = 0;
    sugar::Director* afterDirector = nullptr;
    std::thread thread([&] {
        {
            const sugar::Director::ThreadScope director;
            const SpawnManager::ThreadScope factory;
            seenDirector = sugar::Director::getInstance();
            seenFactory = SpawnManager::getInstance();
            seenDirector->runWithScene(sugar::Scene::create());
            seenDirector->runFrame(1.0f / 60.0f);
            seenFactory->preloadResources();
            pooledThere = seenFactory->getPooledCandyCount(CandyType::BOMB);
        }
        afterDirector = sugar::Director::getInstance();
    });
    thread.join();
    EXPECT_NE(seenDirector, processDirector);
    EXPECT_NE(seenFactory, processFactory);
    EXPECT_GT(pooledThere, 0);
    EXPECT_EQ(processFactory->getPooledCandyCount(CandyType::BOMB), pooledBefore);
    EXPECT_EQ(afterDirector, processDirector);
    EXPECT_EQ(sugar::Director::getInstance(), processDirector);
}

}  // namespace
