/*
 * Manages the lifetime of a level's boards and the transfer of parsed data between levels. The
 * list holds raw pointers, so destruction, copying and taking over all release the old boards
 * through clearBoards. Both transfers return early for the same object, because clearing would
 * delete the boards about to be read.
 */
#include "level/LevelInfo.h"

#include <memory>

#include "level/InitCandyId.h"

LevelInfo::LevelInfo() = default;

LevelInfo::~LevelInfo() { clearBoards(); }

void LevelInfo::clearBoards() {
    for (BoardInfo* board : boards) delete board;
    boards.clear();
}

const TutorialInfo* LevelInfo::getTutorialInfo(int i) const { return hasTutorial(i) ? &tutorials[i] : nullptr; }

int LevelInfo::getBoardMaxRows() const {
    int most = 0;
    for (const BoardInfo* board : boards) most = board->rowCount > most ? board->rowCount : most;
    return most;
}

// Independent of the row maximum: boards of 9x5 and 7x8 (rows x columns) give 9 rows and 8
// columns.
int LevelInfo::getBoardMaxCols() const {
    int most = 0;
    for (const BoardInfo* board : boards) most = board->colCount > most ? board->colCount : most;
    return most;
}

const BoardInfo* LevelInfo::getBoardInfo(int i) const { return boards.get(i); }

CandyType LevelInfo::getCandyType(int initCandyId) { return getCandyTypeForInitId(initCandyId); }

void LevelInfo::copyFrom(const LevelInfo& other) {
    if (this == &other) return;
    copyScalarsFrom(other);
    clearBoards();
    for (const BoardInfo* board : other.boards) {
        // The unique_ptr owns the copy until release, so an exception while copying the board does
        // not leak it.
        auto copy = std::make_unique<BoardInfo>();
        copy->copyFrom(*board);
        boards.add(copy.release());
    }
    tutorials = other.tutorials;
}

void LevelInfo::takeFrom(LevelInfo& other) {
    if (this == &other) return;
    copyScalarsFrom(other);
    clearBoards();
    for (BoardInfo* board : other.boards) boards.add(board);
    // Drops the pointers without deleting the boards; otherwise both destructors would delete the
    // same ones.
    other.boards.clear();
    tutorials = other.tutorials;
    other.tutorials.clear();
}

void LevelInfo::copyScalarsFrom(const LevelInfo& other) {
    usesMoves = other.usesMoves;
    moveCount = other.moveCount;
    timeLimit = other.timeLimit;
    targetCount = other.targetCount;
    for (int i = 0; i < kMaxLevelTargets; ++i) targetInfos[i] = other.targetInfos[i];
    for (int i = 0; i < kStarCount; ++i) starScores[i] = other.starScores[i];
    colorCount = other.colorCount;
    for (int i = 0; i < kMaxColors; ++i) {
        colors[i] = other.colors[i];
        colorWeights[i] = other.colorWeights[i];
    }
}
