// The choice of pieces: colour draws from the level's table, the file's initial pieces, new
// pieces, and the pending drops with their budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "level/BoardInfo.h"
#include "level/Level.h"
#include "pro/GameState.h"
#include "LevelRulesFixtures.h"
#include "pro/Math.h"

using level_rules_test::loadRulesLevel;

namespace {

constexpr CandyKind kDrop1{CandyType::DROP, CandyColor::NONE, 1, 0};

bool isDrop(const CandyKind& kind) { return kind.type == CandyType::DROP; }

// True when the C library generator is where a fresh seed would put it: nothing was drawn.
bool nothingDrawnSince(unsigned seed) {
    const int next = pro::Math::generator().next();
    pro::Math::seed(seed);
    return next == pro::Math::generator().next();
}

// Draws new pieces until a drop comes or `tries` draws are made; the drop, or type NONE.
CandyKind drawUntilDrop(Level& level, int tries) {
    for (int i = 0; i < tries; ++i) {
        const CandyKind kind = level.generateNewCandy(false, CandyColor::NONE, CandyColor::NONE);
        if (isDrop(kind)) return kind;
    }
    return CandyKind{};
}

class BonusTimeFlag {
public:
    explicit BonusTimeFlag(bool on) { GameState::_isBonusTime = on; }
    ~BonusTimeFlag() { GameState::_isBonusTime = false; }
};

}  // namespace

TEST(LevelPieces, DropTargetsQueueTheirDropsAndOneMayBeOnTheWay) {
    Level level;
    loadRulesLevel(level, "drop_targets.txt");  // drop 1 x2, drop 2 x1
    ASSERT_EQ(level.pendingKinds.count, 3);
    const int extras[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isDrop(level.pendingKinds[i]));
        EXPECT_EQ(level.pendingKinds[i].color, CandyColor::NONE);
        EXPECT_EQ(level.pendingKinds[i].extra, extras[i]);
    }
    EXPECT_EQ(level.dropBudget, 1);

    pro::Math::seed(11);
    CandyKind drop = drawUntilDrop(level, 200);
    ASSERT_TRUE(isDrop(drop));
    EXPECT_EQ(level.dropBudget, 0);
    EXPECT_EQ(level.pendingKinds.count, 2);
    // No other drop enters until one is collected.
    EXPECT_FALSE(isDrop(drawUntilDrop(level, 300)));

    int collected = 0;
    int extrasSeen[3] = {};
    while (isDrop(drop) && collected < 10) {
        ++extrasSeen[drop.extra];
        ++collected;
        level.onCandyAcquired(drop);
        drop = drawUntilDrop(level, 300);
    }
    // Exactly the drops the targets ask for, no more.
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(extrasSeen[1], 2);
    EXPECT_EQ(extrasSeen[2], 1);
    EXPECT_EQ(level.pendingKinds.count, 0);
    EXPECT_TRUE(level.isSuccess());
}

TEST(LevelPieces, PlainOnlyNeverGivesADrop) {
    Level level;
    loadRulesLevel(level, "drop_targets.txt");
    pro::Math::seed(3);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(level.generateNewCandy(true, CandyColor::NONE, CandyColor::NONE).type, CandyType::COLOR);
    }
    EXPECT_EQ(level.pendingKinds.count, 3);
}

TEST(LevelPieces, ADropPlacedByTheFileIsOneOfThePendingDropsAndHoldsBackTheNext) {
    Level level;
    loadRulesLevel(level, "drop_targets.txt");  // a drop of variant 1 at row 0, column 4
    const BoardInfo* board = level.getBoardInfo(0);
    ASSERT_NE(board, nullptr);
    const CandyKind placed = level.getInitCandyKind(*board, {0, 4}, CandyColor::NONE, CandyColor::NONE);
    EXPECT_TRUE(isDrop(placed));
    EXPECT_EQ(placed.extra, 1);
    EXPECT_EQ(placed.color, CandyColor::NONE);
    ASSERT_EQ(level.pendingKinds.count, 2);
    EXPECT_EQ(level.pendingKinds[0].extra, 1);
    EXPECT_EQ(level.pendingKinds[1].extra, 2);
    EXPECT_EQ(level.dropBudget, 0);
    pro::Math::seed(5);
    EXPECT_FALSE(isDrop(drawUntilDrop(level, 300)));
    level.onCandyAcquired(placed);
    EXPECT_TRUE(isDrop(drawUntilDrop(level, 300)));
}

TEST(LevelPieces, InitialPiecesKeepTheFileAndDrawMissingColoursAvoidingTwo) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // colours green, blue, red, yellow
    uint32_t map[pro::kBoardRows][pro::kBoardCols] = {};
    uint32_t layout[pro::kBoardRows][pro::kBoardCols] = {};
    uint32_t layout2[pro::kBoardRows][pro::kBoardCols] = {};
    for (auto& row : map) {
        for (uint32_t& word : row) word = 1;
    }
    layout[0][0] = 1 | (5u << 8);   // plain candy, purple: kept even where purple is avoided
    layout[0][1] = 255;             // no piece
    layout[0][2] = 5;               // jar (piece code 5): may stay colourless
    layout[0][3] = 8 | (3u << 24);  // time bomb, 3 turns: coloured type without colour
    BoardInfo board;
    ASSERT_TRUE(board.initWithWords(0, 0, map, layout, layout2));

    const CandyColor a = CandyColor::GREEN;
    const CandyColor b = CandyColor::RED;
    EXPECT_EQ(level.getInitCandyKind(board, {0, 0}, CandyColor::PURPLE, b).color, CandyColor::PURPLE);
    EXPECT_EQ(level.getInitCandyKind(board, {0, 1}, a, b).type, CandyType::NONE);
    const CandyKind jar = level.getInitCandyKind(board, {0, 2}, a, b);
    EXPECT_EQ(jar.type, CandyType::JAR);
    EXPECT_EQ(jar.color, CandyColor::NONE);
    const CandyKind timeBomb = level.getInitCandyKind(board, {0, 3}, a, b);
    EXPECT_EQ(timeBomb.type, CandyType::TIMEBOMB);
    EXPECT_EQ(timeBomb.extra, 3);
    EXPECT_TRUE(timeBomb.color == CandyColor::BLUE || timeBomb.color == CandyColor::YELLOW);
    EXPECT_EQ(level.getInitCandyKind(board, {10, 0}, a, b).type, CandyType::NONE);  // off the grid
    EXPECT_EQ(level.getInitCandyKind(board, {0, -1}, a, b).type, CandyType::NONE);

    pro::Math::seed(17);
    std::set<CandyColor> drawn;
    for (int row = 1; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            const CandyKind kind = level.getInitCandyKind(board, {row, col}, a, b);
            EXPECT_EQ(kind.type, CandyType::COLOR);
            drawn.insert(kind.color);
        }
    }
    EXPECT_EQ(drawn, (std::set<CandyColor>{CandyColor::BLUE, CandyColor::YELLOW}));
}

TEST(LevelPieces, NewPiecesAvoidTwoColoursExceptInBonusTime) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // colours green, blue, red, yellow
    pro::Math::seed(23);
    std::set<CandyColor> drawn;
    for (int i = 0; i < 200; ++i) {
        const CandyKind kind = level.generateNewCandy(false, CandyColor::GREEN, CandyColor::YELLOW);
        EXPECT_EQ(kind.type, CandyType::COLOR);
        drawn.insert(kind.color);
    }
    EXPECT_EQ(drawn, (std::set<CandyColor>{CandyColor::BLUE, CandyColor::RED}));

    // Bonus time draws uniformly from all six colours, whatever the table and the exclusions.
    BonusTimeFlag bonus(true);
    drawn.clear();
    for (int i = 0; i < 300; ++i) drawn.insert(level.generateNewCandy(false, CandyColor::GREEN, CandyColor::YELLOW).color);
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_FALSE(drawn.count(CandyColor::NONE));
}

TEST(LevelPieces, ColourDrawsEndEvenWhenTheTableCannotAvoidTheExcludedColours) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");
    level.colorCount = 2;  // only green and blue
    pro::Math::seed(29);
    // Every colour of the table is excluded: the draws give up and keep the last one.
    const CandyColor color = level.getRandomColor(CandyColor::GREEN, CandyColor::BLUE);
    EXPECT_TRUE(color == CandyColor::GREEN || color == CandyColor::BLUE);
    EXPECT_EQ(level.generateNewCandy(true, CandyColor::BLUE, CandyColor::GREEN).type, CandyType::COLOR);

    // An empty table answers at once, without drawing.
    Level empty;
    loadRulesLevel(empty, "empty_colours.txt");
    pro::Math::seed(31);
    EXPECT_EQ(empty.getRandomColor(CandyColor::NONE, CandyColor::NONE), CandyColor::NONE);
    EXPECT_EQ(empty.getRandomColor(pro::List<CandyColor>()), CandyColor::NONE);
    EXPECT_EQ(empty.generateNewCandy(false, CandyColor::NONE, CandyColor::NONE).type, CandyType::NONE);
    EXPECT_TRUE(nothingDrawnSince(31));
}

TEST(LevelPieces, ColourOutsideAListComesFromWhatIsLeft) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // colours green, blue, red, yellow
    pro::List<CandyColor> excluded;
    for (CandyColor color : {CandyColor::GREEN, CandyColor::BLUE, CandyColor::RED, CandyColor::YELLOW}) {
        excluded.add(color);
    }
    EXPECT_EQ(level.getRandomColor(excluded), CandyColor::NONE);

    excluded.remove(CandyColor::RED);
    pro::Math::seed(37);
    EXPECT_EQ(level.getRandomColor(excluded), CandyColor::RED);
    EXPECT_TRUE(nothingDrawnSince(37));  // one colour left: no draw needed

    excluded.remove(CandyColor::GREEN);
    std::set<CandyColor> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(level.getRandomColor(excluded));
    EXPECT_EQ(drawn, (std::set<CandyColor>{CandyColor::GREEN, CandyColor::RED}));
}

TEST(LevelPieces, ColoursAreDrawnByWeight) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");
    level.colorCount = 2;
    level.colorWeights[0] = 10;   // green
    level.colorWeights[1] = 990;  // blue
    pro::Math::seed(41);
    int blue = 0;
    for (int i = 0; i < 1000; ++i) blue += level.getRandomColor() == CandyColor::BLUE ? 1 : 0;
    EXPECT_GT(blue, 950);
    EXPECT_LT(blue, 1000);
}

TEST(LevelPieces, ResetRefillsThePendingDrops) {
    Level level;
    loadRulesLevel(level, "drop_targets.txt");
    pro::Math::seed(43);
    const CandyKind drop = drawUntilDrop(level, 200);
    ASSERT_TRUE(isDrop(drop));
    level.onCandyAcquired(kDrop1);
    level.reset();
    EXPECT_EQ(level.pendingKinds.count, 3);
    EXPECT_EQ(level.dropBudget, 1);
    EXPECT_EQ(level.targets[0].remaining, 2);
}
