// A game killed right after the player confirmed the win dialog has the reward on the next
// start: the bonus is stored at the press, not as the coins land.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "play/GameWinDialog.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

TEST_F(SceneFixture, AKillRightAfterContinueKeepsTheWinBonus) {
    data().plusCoin(-data().coins);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The child plays the level to the win dialog, presses continue and dies at once.
        if (!openScene("last_move_win.txt") || !waitForPlay()) ::_exit(2);
        swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
        GameWinDialog* dialog = nullptr;
        if (!runUntil([&] { return (dialog = popup<GameWinDialog>()) && dialog->getNumberOfRunningActions() == 0; })) ::_exit(3);
        if (!tapNode(dialog, "btn_continue")) ::_exit(4);
        if (!runUntil([&] { return dialog->isPaid(); }, 1.0)) ::_exit(5);
        const int expected = data().coins;
        if (dialog->getShownBalance() == expected) ::_exit(6);  // the coins must still be flying
        if (::write(pipeEnds[1], &expected, sizeof expected) != sizeof expected) ::_exit(7);
        ::raise(SIGKILL);
        ::_exit(8);
    }
    ::close(pipeEnds[1]);
    int expected = -1;
    const ssize_t got = ::read(pipeEnds[0], &expected, sizeof expected);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof expected));
    ASSERT_GE(expected, 20);
    // The next start reads the store from its file.
    sugar::Settings nextStart((dir / "settings.dat").string());
    GameData reread(nextStart);
    EXPECT_EQ(reread.coins, expected);
    EXPECT_EQ(reread.getTopLevel(), 2);
}

}  // namespace
