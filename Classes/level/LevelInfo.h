// LevelInfo: a parsed level file: moves or seconds, up to four targets, star scores, colour table, boards
// and tutorial steps. Level (the running attempt) derives from it. Reading never throws: a file
// the reader refuses leaves the object as it was and answers false with the problems found.
#pragma once

#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

#include "level/BoardInfo.h"
#include "level/CandyColor.h"
#include "level/CandyType.h"
#include "level/LevelProblem.h"
#include "level/TargetCodes.h"
#include "level/TutorialInfo.h"
#include "pro/List.h"

// A target slot as read from the file: target code 1-34 and how many pieces to collect.
struct LevelTargetInfo {
    int code = 0;
    int count = 0;
};

class LevelInfo {
public:
    static constexpr int kStarCount = 3;
    static constexpr int kMaxColors = 6;
    static constexpr int kColorWeightScale = 10;  // stored weight = file weight x 10

    bool usesMoves = false;  // after reading: false for a level timed by "time", true otherwise
    int moveCount = 0;       // "movecount"; not used by a timed level
    int timeLimit = 0;       // "time": seconds of a timed level, 0 for a level limited by moves
    int targetCount = 0;     // 0-4 taken target slots, packed to the front
    LevelTargetInfo targetInfos[kMaxLevelTargets];
    int starScores[kStarCount] = {0, 0, 0};  // score for one, two and three stars
    int colorCount = 0;                      // 0-6
    CandyColor colors[kMaxColors] = {};      // taken colours in file order
    int colorWeights[kMaxColors] = {};       // file weight x 10, same order
    pro::List<BoardInfo*> boards;            // owned, in "boards" order
    pro::List<TutorialInfo> tutorials;       // in "tutorials" order

    LevelInfo();
    LevelInfo(const LevelInfo&) = delete;
    LevelInfo& operator=(const LevelInfo&) = delete;
    virtual ~LevelInfo();

    // Fills the level from a parsed level file, replacing the boards and tutorials held before.
    // Returns false, leaving the level unchanged, when the file is refused; every problem found
    // (errors and warnings) is appended to `problems` when given.
    bool initWithJson(const rapidjson::Value& json, LevelProblems* problems = nullptr);

    // Parses JSON text, then initWithJson.
    bool initWithText(std::string_view text, LevelProblems* problems = nullptr);

    bool hasTutorial(int i) const { return i >= 0 && i < tutorials.count; }
    bool isTutorialEnded(int i) const { return i >= tutorials.count; }
    // The i-th step, or null outside 0..count-1.
    const TutorialInfo* getTutorialInfo(int i) const;

    // The largest rowCount / colCount over all boards; 0 without boards.
    int getBoardMaxRows() const;
    int getBoardMaxCols() const;

    // What a fresh attempt starts with: seconds on a timed level, moves otherwise.
    int getStartRemaining() const { return usesMoves ? moveCount : timeLimit; }

    int getBoardCount() const { return boards.count; }
    // The i-th board, or null outside 0..count-1.
    const BoardInfo* getBoardInfo(int i) const;

    // The candy type a level-file piece code places.
    static CandyType getCandyType(int initCandyId);

    // Moves everything read from a file out of `other` into this level (boards and tutorials
    // change owner); `other` is left empty.
    void takeFrom(LevelInfo& other);
    // Makes this level a copy of what `other` read from its file (boards and tutorials are
    // copied, not shared): the same as reading the same file again, without the parse.
    void copyFrom(const LevelInfo& other);

private:
    void clearBoards();
    // Everything but the boards and the tutorials.
    void copyScalarsFrom(const LevelInfo& other);
};
