// The invariant check of --check: each invariant is broken on purpose on a real board at rest
// (a slot emptied, a piece registered twice, the counters of the level moved) and must be
// named, while what the rules allow (moves and target pieces they add) passes. The replay
// command of a breach is a valid command line, and the seeded mutations of the soak are
// reproducible and stay within what the reader accepts.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "SimTestSupport.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/SimBot.h"
#include "sim/SimCheck.h"
#include "sim/SimMutate.h"
#include "sim/SimSession.h"

namespace {

using pro::IntVec2;
using sim_test::fixture;
using sim_test::starterLevel;

std::unique_ptr<SimSession> startSession(const std::string& path, unsigned seed) {
    SimLevelFile file;
    std::string error;
    EXPECT_TRUE(loadSimLevelFile(path, file, error)) << error;
    std::unique_ptr<SimSession> session = SimSession::start(file, seed, error);
    EXPECT_TRUE(session) << error;
    return session;
}

TEST(SimCheckTest, ABoardAtRestIsSoundAndEachBrokenSlotIsNamed) {
    std::unique_ptr<SimSession> session = startSession(starterLevel(1), 3);
    ASSERT_TRUE(session);
    Board& board = *session->currentBoard();
    ASSERT_TRUE(findBoardBreaches(board, true).empty());

    CandySprite* piece = board._candies[4][4];
    ASSERT_NE(piece, nullptr);
    // A hole under a piece that can fall into it.
    board._candies[4][4] = nullptr;
    std::vector<std::string> breaches = findBoardBreaches(board, true);
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_EQ(breaches[0], "empty square (4,4) at rest, below a piece that can fall into it (3,4)");
    // The same piece in two slots: named twice over, by its registration and by its square.
    board._candies[4][4] = piece;
    CandySprite* other = board._candies[6][6];
    board._candies[6][6] = piece;
    breaches = findBoardBreaches(board, true);
    ASSERT_EQ(breaches.size(), 2u);
    EXPECT_EQ(breaches[0], "piece of type 1 is registered in two slots: middle (4,4) and middle (6,6)");
    EXPECT_EQ(breaches[1], "the piece in slot (6,6) believes it stands on (4,4)");
    board._candies[6][6] = other;
    EXPECT_TRUE(findBoardBreaches(board, true).empty());
}

TEST(SimCheckTest, CountersMayOnlyMoveTheWayTheRulesAllow) {
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        const char* breach;  // empty: no breach
    };
    const Case cases[] = {
        {"nothing", [](Level&) {}, ""},
        {"score falls", [](Level& l) { l.score -= 10; }, "the score fell from "},
        {"score rises", [](Level& l) { l.score += 600; }, ""},
        {"moves rise by themselves", [](Level& l) { l.remaining += 1; }, "moves left rose from "},
        {"moves added by a rule", [](Level& l) { l.incRemainMove(5); }, ""},
        {"moves added and more", [](Level& l) {
             l.incRemainMove(1);
             l.remaining += 1;
         }, "with 1 added by the rules"},
        {"a target grows by itself", [](Level& l) { l.targets[0].remaining += 2; }, "target 0 rose from "},
        {"a target grows by a rule",
         [](Level& l) {
             CandyKind kind;
             kind.type = CandyType::COLOR;
             kind.color = CandyColor::RED;
             l.targets[0].add(kind, 2);
         },
         ""},
        {"a target shrinks", [](Level& l) { l.targets[0].remaining -= 1; }, ""},
    };
    // Starter level 1 collects red candies (target code 3).
    for (const Case& c : cases) {
        std::unique_ptr<SimSession> session = startSession(starterLevel(1), 5);
        ASSERT_TRUE(session);
        ASSERT_EQ(session->level().targets[0].code, 3);
        SimInvariantCheck check(*session);
        c.change(const_cast<Level&>(session->level()));
        const std::optional<std::string> breach = check.afterMove(*session, false);
        if (*c.breach == '\0') {
            EXPECT_FALSE(breach) << c.name << ": " << breach.value_or("");
        } else {
            ASSERT_TRUE(breach) << c.name;
            EXPECT_NE(breach->find(c.breach), std::string::npos) << c.name << ": " << *breach;
        }
    }
}

TEST(SimCheckTest, AnAcceptedSwapWithADisabledOrEmptySquareIsABreach) {
    // Columns 5-8 of this level are not enabled.
    std::unique_ptr<SimSession> session = startSession(fixture("guided_tutorial.txt"), 1);
    ASSERT_TRUE(session);
    SimInvariantCheck check(*session);
    check.beforeMove(*session, SimMove{0, 4, pro::DIR_RIGHT});
    const std::optional<std::string> accepted = check.afterMove(*session, true);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(*accepted, "the swap 0,4,right was accepted with the disabled square (0,5)");
    check.beforeMove(*session, SimMove{0, 4, pro::DIR_RIGHT});
    EXPECT_FALSE(check.afterMove(*session, false)) << "a refused swap breaks nothing";
}

TEST(SimCheckTest, TheReplayIsAPlayCommandLine) {
    SimBreach breach;
    breach.seed = 223;
    breach.what = "the score fell from 10 to 0";
    EXPECT_EQ(simReplayCommand("assets/level/11.txt", breach), "match3-sim play assets/level/11.txt --seed 223 --check");
    breach.moves = {{4, 4, pro::DIR_RIGHT}, {2, 3, pro::DIR_NONE}};
    EXPECT_EQ(simReplayCommand("my levels/it's.txt", breach),
              "match3-sim play 'my levels/it'\\''s.txt' --seed 223 --moves '4,4,right 2,3,tap' --check");
    EXPECT_EQ(describeBreach("a.txt", breach),
              "invariant broken after move 2 (2,3,tap) with seed 223: the score fell from 10 to 0\n"
              "  replay: match3-sim play a.txt --seed 223 --moves '4,4,right 2,3,tap' --check");
}

TEST(SimCheckTest, PlayWithCheckOnASoundGameEndsWell) {
    const auto run = sim_test::runSimCommand(
        {"play", fixture("win_in_one.txt"), "--moves", "0,0,right 2,2,right", "--check"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(run.lines().size(), 4u) << run.out;  // start, two moves, bonus time
}

// A big cup falls only as a whole: one empty square under one of its columns is no piece left
// hanging (a mutated level the soak once reported so).
TEST(SimCheckTest, ABigCupBesideAnEmptySquareIsNoBreach) {
    const auto run = sim_test::runSimCommand(
        {"play", fixture("check/bigcup_beside_hole.txt"), "--seed", "61", "--moves",
         "6,1,right 6,2,down 5,2,right 7,4,right 7,3,right 7,5,down 7,3,right", "--check"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("invariant broken"), std::string::npos) << run.err;
}

// The fixture has two rings beside an ordinary board. Column 6: the warp exit (0,6) is fed from
// its entrance (2,6), which is fed from (0,6) through (1,6). Further down: the warp exit (4,6)
// falls into (5,6), whose piece slides on into (6,7) and (7,8) (walls above both), and (7,8) is
// the entrance. Each ring holds one piece fewer than it has squares: whichever piece moves, a
// hole stays, so the board rests with holes there (mutated levels the soak once reported so).
// A cover on a ring breaks it: the piece above the hole could then fill it, and must.
TEST(SimCheckTest, AHoleOnARingOfSquaresFeedingEachOtherIsNoBreach) {
    std::unique_ptr<SimSession> session = startSession(fixture("check/warp_ring.txt"), 3);
    ASSERT_TRUE(session);
    Board& board = *session->currentBoard();
    ASSERT_EQ(board._candies[0][6], nullptr);
    ASSERT_NE(board._candies[2][6], nullptr);
    EXPECT_TRUE(findBoardBreaches(board, true).empty());

    struct Case {
        const char* why;
        std::vector<IntVec2> emptied;
        IntVec2 covered;
        const char* breach;  // null: none
    } cases[] = {
        {"two holes on the straight ring", {{1, 6}}, IntVec2::MINUS_ONE, nullptr},
        {"the straight ring under a cover", {}, {1, 6},
         "empty square (0,6) at rest, below a piece that can fall into it (2,6)"},
        {"a hole on the sliding ring", {{5, 6}}, IntVec2::MINUS_ONE, nullptr},
        {"the sliding ring under a cover", {{5, 6}}, {6, 7},
         "empty square (5,6) at rest, below a piece that can fall into it (4,6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<CandySprite*> kept;
        for (const IntVec2& pos : c.emptied) {
            kept.push_back(board._candies[pos.x][pos.y]);
            ASSERT_NE(kept.back(), nullptr);
            board._candies[pos.x][pos.y] = nullptr;
        }
        if (c.covered.isOnGrid()) board._cells[c.covered.x][c.covered.y]->_moveLock = 1;
        const std::vector<std::string> breaches = findBoardBreaches(board, true);
        if (c.covered.isOnGrid()) board._cells[c.covered.x][c.covered.y]->_moveLock = 0;
        for (size_t i = 0; i < c.emptied.size(); ++i) board._candies[c.emptied[i].x][c.emptied[i].y] = kept[i];
        if (c.breach) {
            ASSERT_EQ(breaches.size(), 1u);
            EXPECT_EQ(breaches[0], c.breach);
        } else {
            EXPECT_TRUE(breaches.empty()) << breaches.front();
        }
    }

    const auto run = sim_test::runSimCommand({"play", fixture("check/warp_ring.txt"), "--seed", "3", "--check"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("invariant broken"), std::string::npos) << run.err;
}

// Row 6 of the fixture falls from the right, across the gap (6,2), which lets pieces through
// but turns them to come from below, where there is no square: the piece at (6,3) never comes
// to (6,1), and the empty squares before the gap rest (a mutated level the soak once reported
// so). With the gap's gravity along the row the piece would come, and the hole is a breach.
TEST(SimCheckTest, APieceCrossingAGapTurnsWithTheGapsGravity) {
    std::unique_ptr<SimSession> session = startSession(fixture("check/pass_through_turn.txt"), 3);
    ASSERT_TRUE(session);
    Board& board = *session->currentBoard();
    ASSERT_EQ(board._candies[6][1], nullptr);
    ASSERT_NE(board._candies[6][3], nullptr);
    EXPECT_TRUE(findBoardBreaches(board, true).empty());

    Cell& gap = *board._cells[6][2];
    const int gravity = gap.gravity;
    gap.gravity = pro::DIR_RIGHT;
    const std::vector<std::string> breaches = findBoardBreaches(board, true);
    gap.gravity = gravity;
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_EQ(breaches[0], "empty square (6,1) at rest, below a piece that can fall into it (6,3)");
}

TEST(SimCheckTest, MutationsAreReproducibleAndStayReadable) {
    SimLevelFile base;
    std::string error;
    ASSERT_TRUE(loadSimLevelFile(starterLevel(5), base, error)) << error;
    std::set<std::string> distinct;
    int loadable = 0;
    int timed = 0;
    constexpr int kSeeds = 60;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const std::optional<std::string> text = mutateLevelText(base.text, seed);
        ASSERT_TRUE(text) << seed;
        EXPECT_EQ(*text, mutateLevelText(base.text, seed).value_or("")) << "seed " << seed << " gave two levels";
        distinct.insert(*text);
        const LevelParseResult parsed = parseLevelText(*text);
        if (!parsed.isLoadable()) continue;
        ++loadable;
        EXPECT_GE(parsed.info->getBoardCount(), 1) << seed;
        EXPECT_LE(parsed.info->getBoardCount(), 3) << seed;
        EXPECT_GE(parsed.info->colorCount, 3) << seed;
        if (!parsed.info->usesMoves) {
            ++timed;
            EXPECT_GE(parsed.info->timeLimit, 10) << seed;
            EXPECT_LE(parsed.info->timeLimit, 90) << seed;
        }
    }
    // Some mutations go against the clock, most keep their moves.
    EXPECT_GT(timed, 0);
    EXPECT_LT(timed, loadable / 2);
    EXPECT_EQ(static_cast<int>(distinct.size()), kSeeds);
    EXPECT_GE(loadable, kSeeds * 9 / 10);
    EXPECT_FALSE(mutateLevelText("[1, 2]", 1));
    EXPECT_FALSE(mutateLevelText("{\"boards\": []}", 1));
    // A guided step over the drawn board would refuse every move on the mutated one.
    SimLevelFile guided;
    ASSERT_TRUE(loadSimLevelFile(sim_test::fixture("guided_swap.txt"), guided, error)) << error;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const LevelParseResult parsed = parseLevelText(mutateLevelText(guided.text, seed).value_or(""));
        ASSERT_TRUE(parsed.isLoadable()) << seed;
        EXPECT_EQ(parsed.info->tutorials.count, 0) << seed;
    }
}

}  // namespace
