// Spawn sources: where new pieces appear, the 0.12 s rhythm of one source, and a level that has
// nothing to make.
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

using SpawnSourceTest = BoardFixture;

TEST_F(SpawnSourceTest, PiecesAppearOneCellOutsideOnTheGravitySide) {
    ASSERT_TRUE(loadBoard("boards/spawn_sideways.txt"));
    // One source for each gravity direction. A source's spawn cell lies one step against the local
    // gravity, outside the board: at (0, 0) pieces fall down and start in row -1, at (1, 8) they
    // move left and start in column 9.
    const struct {
        int row, col, spawnRow, spawnCol;
    } cases[] = {{0, 0, -1, 0}, {1, 0, 1, -1}, {1, 8, 1, 9}, {9, 4, 10, 4}};
    for (const auto& c : cases) {
        CandySource* source = cell(c.row, c.col)->_source;
        ASSERT_NE(source, nullptr) << c.row << "," << c.col;
        EXPECT_EQ(source->getSpawnRow(), c.spawnRow);
        EXPECT_EQ(source->getSpawnCol(), c.spawnCol);
    }
    float delay = -1.0f;
    CandySprite* fromRight = cell(1, 8)->_source->spawnNewCandy(delay);
    ASSERT_NE(fromRight, nullptr);
    EXPECT_EQ(fromRight->getPos(), pro::IntVec2(1, 9));
    EXPECT_EQ(fromRight->getParent(), host->getCandyLayer());
    EXPECT_NEAR(fromRight->getPositionX(), board->getCellPos(1.0f, 9.0f).x, 1e-3f);
    EXPECT_EQ(fromRight->getType(), CandyType::COLOR);
    EXPECT_EQ(candy(1, 8), nullptr) << "the source registers nothing; the drop moves it in";
}

TEST_F(SpawnSourceTest, PiecesOfOneSourceEnterTwelveHundredthsApart) {
    ASSERT_TRUE(loadBoard("boards/spawn_from_above.txt"));
    CandySource* source = cell(0, 0)->_source;
    ASSERT_NE(source, nullptr);
    float delays[3] = {};
    // No time passes between the three calls, so each delay is the wait the earlier pieces built
    // up: 0, then 0.12, then 2 x 0.12.
    for (float& delay : delays) ASSERT_NE(source->spawnNewCandy(delay), nullptr);
    EXPECT_FLOAT_EQ(delays[0], 0.0f);
    EXPECT_FLOAT_EQ(delays[1], 0.12f);
    EXPECT_FLOAT_EQ(delays[2], 0.24f);
    // Three pieces leave 3 x 0.12 = 0.36 s of cooldown, and 0.1 s of it runs off here.
    host->updateSources(0.1f);
    EXPECT_NEAR(source->getCooldown(), 0.26f, 1e-6f);
    // A step longer than the rest must stop at exactly zero; a negative cooldown would carry over
    // into later delays.
    host->updateSources(1.0f);
    EXPECT_EQ(source->getCooldown(), 0.0f);
}

TEST_F(SpawnSourceTest, ALevelWithoutColoursMakesNoPieceAndTheCellStaysEmpty) {
    ASSERT_TRUE(loadBoard("boards/no_colors.txt"));
    CandySource* source = cell(0, 0)->_source;
    ASSERT_NE(source, nullptr);
    // Starts at -1 so that the 0 expected below proves the call writes the delay even when it
    // makes no piece.
    float delay = -1.0f;
    EXPECT_EQ(source->spawnNewCandy(delay), nullptr);
    EXPECT_EQ(delay, 0.0f);
    EXPECT_EQ(source->getCooldown(), 0.0f) << "no piece, no spacing";
    EXPECT_EQ(host->getCandyLayer()->getChildrenCount(), 0u);
}

}  // namespace
