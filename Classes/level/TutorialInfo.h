// TutorialInfo: one tutorial step of a level: the highlighted squares, whether the player must
// make a move on them (guided move) or only dismiss a message, the text, and where the
// pointing hand is shown. A value type; LevelInfo keeps the steps in file order.
#pragma once

#include <string>

#include <rapidjson/fwd.h>

#include "level/LevelProblem.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

class TutorialInfo {
public:
    static constexpr int KIND_MESSAGE = 0;  // dismissed with a tap
    static constexpr int KIND_GUIDED = 1;   // only the highlighted squares take touches

    int kind = KIND_MESSAGE;          // "num"[0]
    int textPosition = 1;             // "num"[1]: 1 default place, else the bottom anchor
    pro::List<pro::IntVec2> squares;  // highlighted squares, x = row, y = column
    std::string text;                 // "key" with each backslash-n turned into CR LF
    int handSquare = 0;               // "hand_cell": index into squares
    int handDirection = 0;            // "hand_dir": 2 up, 3 right, 4 left, other non-zero down, 0 none

    // Reads one tutorial object. A step the reader refuses leaves this object unchanged and
    // returns false; problems get paths below `path` (for example "tutorials[0]"). The index
    // is not stored.
    bool init(int index, const rapidjson::Value& json, LevelProblems* problems = nullptr,
              const char* path = "tutorial");

    // Empties the step: no squares and no text. (The step's buffers are values, so a copy made
    // before keeps its own.)
    void free();

    bool hasText() const { return !text.empty(); }
    const char* getText() const { return text.c_str(); }

    // True when the overlay shows the pointing hand: a direction is set and the hand square is
    // one of the highlighted squares.
    bool showsHand() const;

    // The hand animation of the direction ("up", "right", "left", "down"), or null for none.
    const char* getHandAnimationName() const;

    // Replaces every backslash followed by 'n' by carriage return and line feed, in place (the
    // text keeps its length).
    static void convertLineBreaks(std::string& text);
};
