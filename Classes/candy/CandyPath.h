// The steps of one piece's next movement (pauses, straight moves, warp exits and entries),
// collected by the board while it decides the fall and played afterwards as engine actions.
// Consecutive steps of the same kind merge, so a fall of three cells is one move of distance 3.
#pragma once

#include <cstdint>

#include "candy/FallPath.h"
#include "engine/core/CompositeActions.h"
#include "pro/Direction.h"
#include "pro/List.h"

class Board;

class CandyPath {
public:
    enum StepKind : int16_t {
        DELAY = 0,     // wait; payload: seconds
        MOVE = 1,      // straight move; payload: direction, distance in cells; value: caller's tilt
        HOLE_OUT = 2,  // slide out of a warp entrance and vanish; payload: direction
        HOLE_IN = 3,   // appear outside a warp exit and slide in; payload: direction, row; value: column
    };

    struct STEP {
        int16_t kind = DELAY;
        union Payload {
            float seconds;
            struct Move {
                int16_t direction;  // pro::Direction bits, diagonals as their unions (3, 6, 9, 12)
                int16_t distance;   // cells
            } move;
            struct Hole {
                int16_t direction;
                int16_t row;  // HOLE_IN only
            } hole;
        } payload{};
        int32_t value = 0;

        static STEP makeDelay(float seconds);
        static STEP makeMove(int direction, int distance, int value);
        static STEP makeHoleOut(int direction);
        static STEP makeHoleIn(int direction, int row, int column);
    };

    // Appends the step, merging it into the last one: two pauses add their seconds, two moves in
    // the same direction add their distances, a second warp exit or entry in a row is dropped.
    void addStep(const STEP& step);
    void addDelay(float seconds);
    // Nothing for (0, 0); otherwise a move whose direction combines down/up with right/left and
    // whose distance is |dRow| when the row changes, else |dColumn|.
    void addMove(int dRow, int dColumn, int value);
    // Leave through `out` (the entrance's gravity), appear at (row, column) coming from `in`.
    void addHole(int row, int column, pro::Direction out, pro::Direction in);
    void addPath(const CandyPath& other);  // every step of other through addStep
    void copyTo(CandyPath& other) const;   // other becomes an exact copy
    void clear();

    int getStepCount() const { return _steps.count; }
    const STEP& getStep(int i) const { return _steps[i]; }
    bool isEmpty() const { return _steps.count == 0; }

    // Appends one engine action per step, with the board's current cell size (design units):
    // pauses, moves lasting sqrt(distance) x 0.12 s (x 1.3 on a diagonal), and the 0.06 s warp
    // slides with their fades.
    void makeAction(sugar::ActionList& actions, const Board* board) const;
    // The same pauses and moves as parts of a flat fall (see FallPath), into `parts` (room for
    // `max`): their count, or -1 when the path goes through a warp or has more steps than that.
    int makeFallParts(FallPath::Part* parts, int max, const Board* board) const;

private:
    pro::List<STEP> _steps;
};
