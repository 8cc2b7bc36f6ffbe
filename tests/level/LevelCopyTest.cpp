// A level copied from one read before (LevelInfo::copyFrom, Level::initWithLevelInfo) is the level
// its text reads as: every field of the file, every board square, conveyor loop and tutorial step,
// and it owns all of it, whatever happens to the original afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level/Level.h"
#include "level/LevelInfo.h"
#include "level/LevelParser.h"

namespace {

// Everything a level file puts into a LevelInfo, as text, so that two levels compare field by field
// and a difference names itself.
std::string describe(const LevelInfo& level) {
    std::ostringstream out;
    out << "moves " << level.usesMoves << ' ' << level.moveCount << ' ' << level.timeLimit << "\ntargets";
    for (int i = 0; i < kMaxLevelTargets; ++i) out << ' ' << level.targetInfos[i].code << 'x' << level.targetInfos[i].count;
    out << " (" << level.targetCount << ")\nstars";
    for (int score : level.starScores) out << ' ' << score;
    out << "\ncolours";
    for (int i = 0; i < LevelInfo::kMaxColors; ++i) {
        out << ' ' << static_cast<int>(level.colors[i]) << ':' << level.colorWeights[i];
    }
    out << " (" << level.colorCount << ")\n";
    for (const BoardInfo* board : level.boards) {
        out << "board " << board->index << " link " << board->link << " box " << board->minRow << ',' << board->minCol
            << ' ' << board->rowCount << 'x' << board->colCount << '\n';
        for (int r = 0; r < pro::kBoardRows; ++r) {
            for (int c = 0; c < pro::kBoardCols; ++c) {
                const CellInfo& cell = board->cellInfos[r][c];
                const InitCandyInfo& piece = board->initCandyInfos[r][c];
                out << ' ' << cell.row << ',' << cell.column << ':' << cell.enabled << cell.passThrough
                    << cell.hideExitMarker << cell.exit << '/' << cell.warpIn << '/' << cell.warpOut << '/'
                    << cell.gravity << '/' << cell.conveyor << '/' << cell.expand << '/' << cell.groundShape << '/'
                    << cell.nextConveyerPos.x << ',' << cell.nextConveyerPos.y << '/' << cell.prevConveyerPos.x << ','
                    << cell.prevConveyerPos.y << '=' << piece.pieceCode << '.' << piece.color << '.' << piece.extra
                    << '.' << piece.bottomCode << '.' << piece.frozenLayers << '.' << piece.tiedLayers << '.'
                    << piece.chained << '.' << piece.group << '.' << piece.reserved;
            }
            out << '\n';
        }
        for (const ConveyerLoop* loop : board->conveyerLists) {
            out << "loop";
            for (const pro::IntVec2& square : *loop) out << ' ' << square.x << ',' << square.y;
            out << '\n';
        }
    }
    for (const TutorialInfo& step : level.tutorials) {
        out << "tutorial " << step.kind << ' ' << step.textPosition << ' ' << step.handSquare << ' '
            << step.handDirection << " [" << step.text << "]";
        for (const pro::IntVec2& square : step.squares) out << ' ' << square.x << ',' << square.y;
        out << '\n';
    }
    return out.str();
}

std::string readText(const std::filesystem::path& path) {
    std::string text;
    std::string error;
    EXPECT_TRUE(readLevelFileText(path.string(), text, error)) << path << ": " << error;
    return text;
}

// The catalogue's levels and the test levels: conveyors, warps, several boards, tutorials.
std::vector<std::filesystem::path> levelFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* dir : {MATCH3_ASSETS "/level", MATCH3_FIXTURES "/levels/starter", MATCH3_FIXTURES "/levels"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
        }
    }
    return files;
}

}  // namespace

TEST(LevelCopyTest, ACopyOfEveryShippedLevelIsTheLevelItsTextReadsAs) {
    int copied = 0;
    int withLoops = 0;
    int withTutorials = 0;
    int withSeveralBoards = 0;
    for (const std::filesystem::path& file : levelFiles()) {
        const std::string text = readText(file);
        LevelParseResult parsed = parseLevelText(text);
        if (!parsed.isLoadable()) continue;  // the refused test files
        LevelInfo reread;
        ASSERT_TRUE(reread.initWithText(text)) << file;
        LevelInfo copy;
        copy.copyFrom(*parsed.info);
        EXPECT_EQ(describe(copy), describe(reread)) << file;
        ++copied;
        for (const BoardInfo* board : copy.boards) withLoops += board->conveyerLists.count > 0 ? 1 : 0;
        withTutorials += copy.tutorials.count > 0 ? 1 : 0;
        withSeveralBoards += copy.getBoardCount() > 1 ? 1 : 0;
    }
    EXPECT_GT(copied, 100);
    // The levels compared hold everything a copy could get wrong.
    EXPECT_GT(withLoops, 0);
    EXPECT_GT(withTutorials, 0);
    EXPECT_GT(withSeveralBoards, 0);
}

TEST(LevelCopyTest, TheCopyOwnsItsBoardsAndStepsAndReplacesWhatItHeld) {
    std::string withLoops;
    std::string other;
    for (const std::filesystem::path& file : levelFiles()) {
        const std::string text = readText(file);
        LevelParseResult parsed = parseLevelText(text);
        if (!parsed.isLoadable()) continue;
        bool loops = false;
        for (const BoardInfo* board : parsed.info->boards) loops = loops || board->conveyerLists.count > 0;
        if (loops && parsed.info->tutorials.count > 0 && withLoops.empty()) withLoops = text;
        if (!loops && other.empty()) other = text;
    }
    ASSERT_FALSE(withLoops.empty()) << "no shipped level has both conveyor loops and tutorial steps";
    ASSERT_FALSE(other.empty());

    LevelInfo expected;
    ASSERT_TRUE(expected.initWithText(withLoops));
    LevelInfo copy;
    ASSERT_TRUE(copy.initWithText(other));  // held before: replaced, not appended to
    {
        auto original = std::make_unique<LevelInfo>();
        ASSERT_TRUE(original->initWithText(withLoops));
        copy.copyFrom(*original);
        // Changing the original after the copy leaves the copy as it was.
        original->boards[0]->cellInfos[0][0].gravity = -7;
        original->boards[0]->conveyerLists[0]->add(pro::IntVec2(9, 9));
        original->tutorials[0].text = "changed";
        original->moveCount = -1;
    }  // and so does its end (the sanitizers see any board or loop still shared)
    EXPECT_EQ(describe(copy), describe(expected));
    copy.copyFrom(copy);  // onto itself: nothing changes
    EXPECT_EQ(describe(copy), describe(expected));
}

TEST(LevelCopyTest, AnAttemptFromACopyStartsAsOneFromTheText) {
    const std::string text = readText(MATCH3_FIXTURES "/levels/starter/7.txt");
    LevelParseResult parsed = parseLevelText(text);
    ASSERT_TRUE(parsed.isLoadable());
    Level fromText;
    ASSERT_TRUE(fromText.initWithLevelText(7, text, true));
    Level fromCopy;
    // An attempt played before leaves its marks: the copy starts a new attempt all the same.
    ASSERT_TRUE(fromCopy.initWithLevelText(3, text, false));
    fromCopy.addScore(500);
    fromCopy.onNewTurn();
    fromCopy.itemFlags[0] = fromCopy.itemFlags[3] = true;
    fromCopy.streakItemLevel = 4;
    fromCopy.initWithLevelInfo(7, *parsed.info, true);
    EXPECT_EQ(describe(fromCopy), describe(fromText));
    EXPECT_EQ(fromCopy.index, 7);
    EXPECT_TRUE(fromCopy.isChallenge);
    EXPECT_EQ(fromCopy.score, 0);
    EXPECT_EQ(fromCopy.remaining, fromText.remaining);
    EXPECT_EQ(fromCopy.streakItemLevel, 0);
    for (int i = 0; i < Level::kItemFlagCount; ++i) EXPECT_FALSE(fromCopy.itemFlags[i]) << i;
    for (int i = 0; i < kMaxLevelTargets; ++i) {
        EXPECT_EQ(fromCopy.targets[i].code, fromText.targets[i].code) << i;
        EXPECT_EQ(fromCopy.targets[i].remaining, fromText.targets[i].remaining) << i;
        EXPECT_EQ(fromCopy.targets[i].unreserved, fromText.targets[i].unreserved) << i;
    }
    EXPECT_EQ(fromCopy.pendingKinds.count, fromText.pendingKinds.count);
}
