// The digests by which an attempt sees progress: the word digest gives exactly the value of
// FNV-1a over all eight bytes of each word, and the board digest exactly the value of that
// digest over the board as a snapshot captures it, on real boards of a few levels as they play;
// and the watch that tells progress from boards only passing back and forth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "sim/SimDigest.h"
#include "sim/SimLevelFile.h"
#include "sim/SimPolicy.h"
#include "sim/SimProgressWatch.h"
#include "sim/SimSession.h"
#include "sim/SimSnapshot.h"

namespace {

// FNV-1a, one byte at a time, low byte first: the definition the fast digest must match.
struct ByteDigest {
    std::uint64_t value = 1469598103934665603ull;
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value ^= (word >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
};

std::uint64_t pieceWord(const std::optional<SimPiece>& piece) {
    return piece ? static_cast<std::uint64_t>(piece->type) << 16 | static_cast<std::uint64_t>(piece->color) << 8 |
                       static_cast<std::uint64_t>(piece->extra)
                 : 0xFFFFFFu;
}

std::uint64_t snapshotDigest(const Board& board) {
    ByteDigest d;
    for (const SimCell& cell : captureBoardCells(board)) {
        d.add(cell.enabled ? 1 : 0);
        for (const std::optional<SimPiece>& piece : {cell.main, cell.bottom, cell.ground}) d.add(pieceWord(piece));
        d.add(cell.tops.size());
    }
    return d.value;
}

TEST(SimDigestTest, WordsGiveTheValueOfAllTheirBytes) {
    // Zero, each byte length, high bytes set over low zero ones, all ones, and negative values
    // as the casts of the board digest make them.
    const std::vector<std::uint64_t> words = {0u,
                                              1u,
                                              0xFFu,
                                              0x100u,
                                              0xFFFFFFu,
                                              0x030201u,
                                              0x0100000000u,
                                              0x00FF00FF00FF00FFull,
                                              0x8000000000000000ull,
                                              0xFF00000000000000ull,
                                              ~0ull,
                                              static_cast<std::uint64_t>(-3),
                                              0x123456789ABCDEF0ull};
    SimDigest fast;
    ByteDigest slow;
    EXPECT_EQ(fast.value, slow.value);
    for (std::uint64_t word : words) {
        fast.add(word);
        slow.add(word);
        EXPECT_EQ(fast.value, slow.value) << "after word " << std::hex << word;
        // Each word alone, from the start value, too.
        SimDigest one;
        ByteDigest oneSlow;
        one.add(word);
        oneSlow.add(word);
        EXPECT_EQ(one.value, oneSlow.value) << "word " << std::hex << word;
    }
    // Different words in one place give different digests.
    SimDigest a;
    SimDigest b;
    a.add(0x0100u);
    b.add(0x0001u);
    EXPECT_NE(a.value, b.value);
}

TEST(SimDigestTest, BoardDigestIsTheDigestOfItsSnapshotAsTheBoardPlays) {
    const std::vector<std::string> levels = {sim_test::starterLevel(1), sim_test::starterLevel(7),
                                             sim_test::starterLevel(12), sim_test::starterLevel(16),
                                             std::string(MATCH3_FIXTURES) + "/recorded/lava_jelly.txt"};
    int boards = 0;
    int withBottom = 0;
    int withGround = 0;
    int withTops = 0;
    std::vector<std::uint64_t> seen;
    for (const std::string& path : levels) {
        SimLevelFile file;
        std::string error;
        ASSERT_TRUE(loadSimLevelFile(path, file, error)) << error;
        std::unique_ptr<SimSession> session = SimSession::start(file, 3, error);
        ASSERT_TRUE(session) << error;
        std::mt19937 rng(3);
        for (int move = 0; move < 6 && session->state() == SimPlayState::PLAYING; ++move) {
            Board* board = session->currentBoard();
            ASSERT_NE(board, nullptr);
            const std::uint64_t digest = simBoardDigest(*board);
            EXPECT_EQ(digest, snapshotDigest(*board)) << path << " before move " << move;
            seen.push_back(digest);
            ++boards;
            for (const SimCell& cell : captureBoardCells(*board)) {
                if (cell.bottom) ++withBottom;
                if (cell.ground) ++withGround;
                if (!cell.tops.empty()) ++withTops;
            }
            const std::optional<SimMove> next = chooseBotMove(*board, SimPolicy::RANDOM, rng, {});
            if (!next) break;
            session->applyMove(*next);
        }
    }
    EXPECT_GE(boards, 20);
    // The boards cover every kind of word the digest reads.
    EXPECT_GT(withBottom, 0);
    EXPECT_GT(withGround, 0);
    EXPECT_GT(withTops, 0);
    // Boards that differ have digests that differ: most of these boards are different.
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), boards / 2);
}

// Boards told apart by their words: each arrangement a number, -1 for no board.
struct FakeBoards {
    int now = 0;
    bool operator()(SimBoardWords& words) {
        if (now < 0) return false;
        words.words.fill(0xFFFFFFu);
        words.words[7] = static_cast<std::uint64_t>(now);
        return true;
    }
};

TEST(SimDigestTest, ProgressIsAChangedDigestOrABoardNotSeenSinceTheLastChange) {
    FakeBoards boards;
    const auto take = [&](SimBoardWords& words) { return boards(words); };
    SimProgressWatch watch;
    boards.now = 1;
    watch.begin(10, take);
    // (progress digest, board now, progress expected)
    const struct {
        std::uint64_t progress;
        int board;
        bool expected;
    } checks[] = {
        {10, 1, false},  // the board it began with: nothing new
        {10, 2, true},   // a new arrangement
        {10, 1, false},  // back to the first: seen
        {10, 2, false},  // and forth again: seen
        {10, -1, true},  // no board is one more arrangement
        {10, -1, false},
        {11, 2, true},   // the score moved: progress, and the boards seen are forgotten
        {11, 1, true},   // the first board is new again after the change
        {11, 2, false},  // the board at the change counts as seen
        {11, 1, false},
        {12, -1, true},
        {12, -1, false},  // no board at the change counts as seen
        {12, 3, true},
    };
    int step = 0;
    for (const auto& c : checks) {
        boards.now = c.board;
        EXPECT_EQ(watch.check(c.progress, take), c.expected) << "check " << step;
        ++step;
    }
}

TEST(SimDigestTest, BeginningAgainForgetsTheBoardsOfTheLastWatch) {
    FakeBoards boards;
    const auto take = [&](SimBoardWords& words) { return boards(words); };
    SimProgressWatch watch;
    boards.now = 1;
    watch.begin(5, take);
    boards.now = 2;
    EXPECT_TRUE(watch.check(5, take));
    // A new wait with the same progress digest starts from its own board only.
    boards.now = 3;
    watch.begin(5, take);
    boards.now = 2;
    EXPECT_TRUE(watch.check(5, take));
    boards.now = 3;
    EXPECT_FALSE(watch.check(5, take));
}

}  // namespace
