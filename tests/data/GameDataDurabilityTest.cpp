// A kill at any moment leaves the player data either before or after each change, never
// damaged, and never loses a change the store had confirmed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "StoreFixture.h"

using GameDataDurabilityTest = StoreFixture;

TEST_F(GameDataDurabilityTest, AKillDuringChangesLosesNothingConfirmed) {
    std::mt19937 random(12345);
    int coins = 0;     // coin changes the children reported as done
    int boosters = 0;  // booster changes the children reported as done
    for (int round = 0; round < 25; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            sugar::Settings childSettings(path());
            GameData childData(childSettings);
            for (;;) {
                childData.plusCoin(1);
                if (::write(pipeEnds[1], "c", 1) != 1) ::_exit(3);
                childData.addBoosterCount(4, 1);
                if (::write(pipeEnds[1], "b", 1) != 1) ::_exit(3);
            }
        }
        ::close(pipeEnds[1]);
        ::usleep(std::uniform_int_distribution<int>(0, 30000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) ++(buffer[i] == 'c' ? coins : boosters);
        }
        ::close(pipeEnds[0]);

        open();
        ASSERT_NE(settings->getLastLoadResult(), sugar::Settings::LoadResult::Damaged) << "round " << round;
        // Every confirmed change is there; at most the one being written when the kill came is
        // there too, already whole.
        ASSERT_GE(data->coins, 1000 + coins) << "round " << round;
        ASSERT_LE(data->coins, 1000 + coins + 1) << "round " << round;
        ASSERT_GE(data->getBoosterCount(4), 3 + boosters) << "round " << round;
        ASSERT_LE(data->getBoosterCount(4), 3 + boosters + 1) << "round " << round;
        coins = data->coins - 1000;
        boosters = data->getBoosterCount(4) - 3;
    }
    EXPECT_GT(coins, 0);
}
