// Reading level files into LevelInfo: which target slots and colour pairs are taken, boards in
// order with their words decoded, tutorials, and the fixture levels that ship with the tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "level/LevelInfo.h"
#include "level/LevelParser.h"
#include "level/LevelTextBuilder.h"

namespace {

// Writes small levels as JSON, reads them into LevelInfo and checks what was kept, skipped or
// defaulted. Most tests start from a LevelText, put raw JSON into the members under test, and pass
// toJson() to initWithText; the last two go through parseLevelFile and parseLevelAsset, whose
// result holds both the level and its problems. Warnings are problems too, but only errors stop a
// level from loading. Several tests read twice into one LevelInfo, so values left over from the
// first read would show. The asset root is shared by the whole process and has to be set back
// after use.
std::string fixture(const char* name) { return std::string(MATCH3_FIXTURES) + "/levels/" + name; }

}  // namespace

TEST(LevelInfoTest, TargetSlotsAreTakenOnlyWithCodeAndCountAndPackedToTheFront) {
    LevelText text;
    // Entry by entry: count 0 is not taken, code 40 is not taken in spite of its count, 11 x 2 is
    // taken, and 0 x 0 is empty. The limit of four applies to the entries read and not to the
    // slots filled, so 1 x 9 is dropped although three slots are still free. Code 11 is third in
    // the file but ends up in slot 0.
    text.targets = R"([{"target":3,"count":0},{"target":40,"count":5},{"target":11,"count":2},{"target":0,"count":0},
                       {"target":1,"count":9}])";
    LevelInfo level;
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_TRUE(level.usesMoves);
    ASSERT_EQ(level.targetCount, 1) << "the fifth entry is beyond the four slots";
    EXPECT_EQ(level.targetInfos[0].code, 11);
    EXPECT_EQ(level.targetInfos[0].count, 2);

    text.targets = R"([{"count":4},{"target":7}])";  // absent keys read as 0: empty slots
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.targetCount, 0);
}

TEST(LevelInfoTest, ColourPairsNeedAPieceColourAndAPositiveWeight) {
    LevelText text;
    // Read as pairs of colour and weight: (2,5) is kept, (9,3) has no such colour, (4,0) has no
    // weight, (1,1) is kept, and the last 6 has no partner. Weights are stored times ten, so 5
    // becomes 50 and 1 becomes 10.
    text.colors = "[2, 5, 9, 3, 4, 0, 1, 1, 6]";
    LevelInfo level;
    ASSERT_TRUE(level.initWithText(text.toJson()));
    ASSERT_EQ(level.colorCount, 2);
    EXPECT_EQ(level.colors[0], CandyColor::BLUE);
    EXPECT_EQ(level.colorWeights[0], 50);
    EXPECT_EQ(level.colors[1], CandyColor::GREEN);
    EXPECT_EQ(level.colorWeights[1], 10);

    // The seventh pair repeats colour 1 with weight 7. It is neither merged nor used as a
    // replacement: the first weight stays 1 x 10 = 10.
    text.colors = "[1,1, 2,1, 3,1, 4,1, 5,1, 6,1, 1,7]";
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.colorCount, 6) << "pairs beyond the sixth taken one are ignored";
    EXPECT_EQ(level.colorWeights[0], 10);

    text.colors = "[]";
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.colorCount, 0);
}

TEST(LevelInfoTest, OptionalKeysTakeTheirDefaults) {
    LevelInfo level;
    // Only the two required keys are given. Without boards the largest row and column counts are
    // 0, and without steps the tutorial counts as ended from index 0 on.
    ASSERT_TRUE(level.initWithText(R"({"targets":[],"scores":[1,2,3]})"));
    EXPECT_EQ(level.moveCount, 0);
    EXPECT_EQ(level.colorCount, 0);
    EXPECT_EQ(level.getBoardCount(), 0);
    EXPECT_EQ(level.getBoardMaxRows(), 0);
    EXPECT_EQ(level.getBoardMaxCols(), 0);
    EXPECT_FALSE(level.hasTutorial(0));
    EXPECT_TRUE(level.isTutorialEnded(0));
    EXPECT_EQ(level.starScores[2], 3);
}

TEST(LevelInfoTest, ATimeAboveZeroMakesTheLevelTimedAndTheMovesUnused) {
    struct Case {
        const char* name;
        std::string movecount, time;
        bool usesMoves;
        int timeLimit;
        int startRemaining;
        bool warnsUnusedMoves;
    };
    const Case cases[] = {
        {"moves only", "20", "", true, 0, 20, false},
        {"time only", "", "90", false, 90, 90, false},
        {"time 0 counts moves", "12", "0", true, 0, 12, false},
        {"both: the clock wins, with a warning", "12", "45", false, 45, 45, true},
        {"the longest time", "", "3600", false, 3600, 3600, false},
    };
    for (const Case& c : cases) {
        LevelText text;
        text.movecount = c.movecount;
        text.time = c.time;
        LevelInfo level;
        LevelProblems problems;
        ASSERT_TRUE(level.initWithText(text.toJson(), &problems)) << c.name;
        EXPECT_EQ(level.usesMoves, c.usesMoves) << c.name;
        EXPECT_EQ(level.timeLimit, c.timeLimit) << c.name;
        EXPECT_EQ(level.getStartRemaining(), c.startRemaining) << c.name;
        bool warned = false;
        // The warning is matched by its full text. Other warnings may stand beside it, but an
        // error of any kind fails the case.
        for (const LevelProblem& p : problems) {
            EXPECT_FALSE(p.isError()) << c.name << ": " << p.toString();
            warned = warned || p.toString() == "movecount: not used: the level is timed by \"time\"";
        }
        EXPECT_EQ(warned, c.warnsUnusedMoves) << c.name;
    }

    // A timed level read again as a move-limited one forgets its clock.
    LevelText timed;
    // The second read has to reset timeLimit to 0; if the 30 stayed, the level would still look
    // timed.
    timed.time = "30";
    LevelInfo level;
    ASSERT_TRUE(level.initWithText(timed.toJson()));
    ASSERT_TRUE(level.initWithText(LevelText().toJson()));
    EXPECT_TRUE(level.usesMoves);
    EXPECT_EQ(level.timeLimit, 0);
}

TEST(LevelInfoTest, BoardsInOrderWithDecodedWordsAndLayout2) {
    LevelText text;
    text.boards.resize(2);
    BoardText& first = text.boards[0];
    first.map[0][0] = 1 | (8 << 20);         // pieces come from the right
    first.map[1][1] = 0xC0000001LL;          // belt type 12 needs the top bit: a uint32 value
    // Adding 2^32 gives 4294967296 - 1073741823 = 3221225473 = 0xC0000001, the same 32 bits as the
    // square before it.
    first.map[1][2] = -1073741823;           // the same kind of word written as a negative int32
    first.layout[4][4] = 24 | (2 << 24);     // a button with 2 lit parts
    // Each triple is row, column, group. The pair at the end names square [4][4] again but has no
    // group, so the 7 set by the first triple must survive.
    first.layout2 = "[4,4,7, 12,0,5, 4,4]";  // off-grid triple skipped, trailing pair ignored
    first.link = "1";
    BoardText& second = text.boards[1];
    // The whole second board is switched off first, so that only rows 2 to 7 and columns 1 to 7
    // are enabled. That box is 6 x 7, smaller than the first board, which therefore supplies the
    // maxima of 10 and 9 checked below.
    for (auto& row : second.map)
        for (int64_t& w : row) w = 0;
    for (int r = 2; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c) second.map[r][c] = 1;

    LevelInfo level;
    LevelProblems problems;
    ASSERT_TRUE(level.initWithText(text.toJson(), &problems));
    ASSERT_EQ(level.getBoardCount(), 2);
    const BoardInfo& b0 = *level.getBoardInfo(0);
    EXPECT_EQ(b0.index, 0);
    EXPECT_EQ(b0.link, 1);
    EXPECT_EQ(b0.cellInfos[0][0].gravity, pro::DIR_RIGHT);
    EXPECT_EQ(b0.cellInfos[1][1].groundShape, 0);
    EXPECT_EQ(b0.cellInfos[1][2].gravity, pro::DIR_UP);
    EXPECT_EQ(b0.initCandyInfos[4][4].getCandyType(), CandyType::BUTTON);
    EXPECT_EQ(b0.initCandyInfos[4][4].extra, 2);
    EXPECT_EQ(b0.initCandyInfos[4][4].group, 7);
    EXPECT_EQ(b0.initCandyInfos[0][0].group, 0) << "squares not listed in layout2 have 0";
    const BoardInfo& b1 = *level.getBoardInfo(1);
    EXPECT_EQ(b1.index, 1);
    EXPECT_EQ(b1.link, 0);
    EXPECT_EQ(level.getBoardMaxRows(), 10);
    EXPECT_EQ(level.getBoardMaxCols(), 9);
    EXPECT_EQ(level.getBoardInfo(2), nullptr);

    bool warnedOffGrid = false;
    // A skipped triple is a warning, so the level still loads. The index in its path, 3, is the
    // position of the triple's first number in the flat array, not the number of the triple.
    for (const LevelProblem& p : problems) {
        EXPECT_FALSE(p.isError()) << p.toString();
        warnedOffGrid = warnedOffGrid ||
                        p.toString() == "boards[0].layout2[3]: square [12][0] is off the 10 x 9 grid; entry ignored";
    }
    EXPECT_TRUE(warnedOffGrid);
}

TEST(LevelInfoTest, ReadingAgainReplacesBoardsAndTutorialsAndARefusedFileChangesNothing) {
    LevelText text;
    text.boards.resize(3);
    text.tutorials = R"([{"num":[0,1]},{"num":[0,1]}])";
    LevelInfo level;
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.getBoardCount(), 3);
    EXPECT_EQ(level.tutorials.count, 2);

    text.boards.resize(1);
    text.tutorials.clear();
    text.movecount = "7";
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.getBoardCount(), 1);
    EXPECT_EQ(level.tutorials.count, 0);
    EXPECT_EQ(level.moveCount, 7);

    // The quotes make this a JSON string, which is an error for movecount. The level read just
    // before must keep its 7 moves and its board, so nothing may be stored until the whole text
    // has been accepted.
    text.movecount = "\"many\"";
    EXPECT_FALSE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.moveCount, 7) << "a refused file leaves the level as it was";
    EXPECT_EQ(level.getBoardCount(), 1);
}

TEST(LevelInfoTest, TutorialLookupOutsideTheStepsIsNull) {
    LevelText text;
    text.tutorials = R"([{"num":[1,1,4,3,4,4],"key":"a"},{"num":[0,2],"key":"b"}])";
    LevelInfo level;
    ASSERT_TRUE(level.initWithText(text.toJson()));
    EXPECT_EQ(level.getTutorialInfo(-1), nullptr);
    EXPECT_EQ(level.getTutorialInfo(2), nullptr);
    ASSERT_NE(level.getTutorialInfo(1), nullptr);
    EXPECT_EQ(level.getTutorialInfo(1)->text, "b");
    EXPECT_TRUE(level.hasTutorial(1));
    EXPECT_FALSE(level.isTutorialEnded(1));
    EXPECT_TRUE(level.isTutorialEnded(2));
}

TEST(LevelInfoTest, FixtureLevelsLoadWithoutProblems) {
    for (const char* name : {"basic.txt", "features.txt"}) {
        const LevelParseResult result = parseLevelFile(fixture(name));
        ASSERT_TRUE(result.isLoadable()) << name;
        // Warnings count as failures here as well: the fixtures have to be free of both kinds of
        // problem.
        for (const LevelProblem& p : result.problems) ADD_FAILURE() << name << ": " << p.toString();
    }
    const LevelParseResult features = parseLevelFile(fixture("features.txt"));
    ASSERT_TRUE(features.isLoadable());
    // This reference points into the level held by features, so that result has to stay alive for
    // the rest of the test.
    const LevelInfo& level = *features.info;
    EXPECT_EQ(level.targetCount, 4);
    ASSERT_EQ(level.getBoardCount(), 2);
    const BoardInfo& board = *level.getBoardInfo(0);
    EXPECT_EQ(board.conveyerLists.count, 2);
    EXPECT_EQ(board.cellInfos[2][0].warpIn, 1);
    EXPECT_EQ(board.cellInfos[2][8].warpOut, 1);
    EXPECT_EQ(board.initCandyInfos[3][1].group, 7);
    EXPECT_EQ(level.getBoardInfo(1)->rowCount, 6);
    EXPECT_EQ(level.getBoardInfo(1)->colCount, 7);
}

TEST(LevelInfoTest, AssetsAreReadThroughTheGameAssetRoot) {
    sugar::FileUtils::getInstance().setAssetRoot(MATCH3_FIXTURES);
    const LevelParseResult found = parseLevelAsset("levels/basic.txt");
    const LevelParseResult missing = parseLevelAsset("levels/no_such_level.txt");
    // The root is set back before the first ASSERT, because a failing ASSERT leaves the test at
    // once and later tests would then look for assets among the fixtures.
    sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
    ASSERT_TRUE(found.isLoadable());
    EXPECT_EQ(found.info->moveCount, 25);
    EXPECT_FALSE(missing.isLoadable());
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].toString(), "cannot read the asset levels/no_such_level.txt");
}
