/*
 * Records a piece's route as a list of steps (pauses, straight or diagonal moves, warp exits and
 * entries) and later turns the list into timed motion. Steps added through addStep are merged with
 * the last one where possible, so a long fall becomes one move. CandySprite::startMoving asks
 * makeFallParts for a flat list first, falls back to makeAction when that returns -1, then clears
 * the path for the next fall.
 */
#include "candy/CandyPath.h"

#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"

namespace {

constexpr float kMoveSecondsPerSqrtCell = 0.12f;  // a move of d cells lasts sqrt(d) x 0.12 s
constexpr float kDiagonalSlowdown = 1.3f;
constexpr float kWarpSlideSeconds = 0.06f;

// Compares plain numbers, so it depends on the values of the side flags: 3, 6, 9 and 12 each have
// exactly two bits set.
bool isDiagonal(int direction) { return direction == 3 || direction == 6 || direction == 9 || direction == 12; }

// The row and column step of a direction set (diagonals as unions of two sides).
pro::IntVec2 stepOf(int direction) {
    // x holds the row step and y the column step; opposite sides in one set cancel to 0.
    pro::IntVec2 step;
    if (direction & pro::DIR_UP) step.x -= 1;
    if (direction & pro::DIR_DOWN) step.x += 1;
    if (direction & pro::DIR_LEFT) step.y -= 1;
    if (direction & pro::DIR_RIGHT) step.y += 1;
    return step;
}

// A straight move's length and offset: sqrt(distance) x 0.12 s (x 1.3 on a diagonal).
FallPath::Part moveOf(const CandyPath::STEP& step, float w, float h) {
    const int direction = step.payload.move.direction;
    const int distance = step.payload.move.distance;
    const pro::IntVec2 d = stepOf(direction);
    // The root makes long falls faster per cell: 1 cell takes 0.12 s, 4 cells 0.24 s, and 4
    // diagonal cells 0.312 s.
    float seconds = std::sqrt(static_cast<float>(distance)) * kMoveSecondsPerSqrtCell;
    if (isDiagonal(direction)) seconds *= kDiagonalSlowdown;
    FallPath::Part move;
    move.seconds = seconds;
    move.delta = sugar::Vec2(w * d.y * distance, -h * d.x * distance);
    move.moves = true;
    return move;
}

}  // namespace

CandyPath::STEP CandyPath::STEP::makeDelay(float seconds) {
    STEP step;
    step.kind = DELAY;
    step.payload.seconds = seconds;
    return step;
}

CandyPath::STEP CandyPath::STEP::makeMove(int direction, int distance, int value) {
    STEP step;
    step.kind = MOVE;
    step.payload.move.direction = static_cast<int16_t>(direction);
    step.payload.move.distance = static_cast<int16_t>(distance);
    step.value = value;
    return step;
}

CandyPath::STEP CandyPath::STEP::makeHoleOut(int direction) {
    STEP step;
    step.kind = HOLE_OUT;
    step.payload.hole.direction = static_cast<int16_t>(direction);
    return step;
}

CandyPath::STEP CandyPath::STEP::makeHoleIn(int direction, int row, int column) {
    STEP step;
    step.kind = HOLE_IN;
    step.payload.hole.direction = static_cast<int16_t>(direction);
    step.payload.hole.row = static_cast<int16_t>(row);
    // The column travels in value, and makeAction reads it back from there.
    step.value = column;
    return step;
}

void CandyPath::addStep(const STEP& step) {
    if (_steps.count > 0) {
        STEP& last = _steps[_steps.count - 1];
        // Only neighbouring steps of one kind merge, so a pause between two moves keeps them apart
        // and the order of the route is kept.
        if (last.kind == step.kind) {
            switch (step.kind) {
            case DELAY:
                last.payload.seconds += step.payload.seconds;
                return;
            case MOVE:
                if (last.payload.move.direction == step.payload.move.direction) {
                    // Adding distances changes the timing, since the root is taken of the sum:
                    // four single cells last 0.24 s as one move, not 4 x 0.12 = 0.48 s. The merged
                    // step keeps the value of the first move.
                    last.payload.move.distance =
                        static_cast<int16_t>(last.payload.move.distance + step.payload.move.distance);
                    return;
                }
                break;
            default:  // a second warp exit or entry in a row means nothing more
                return;
            }
        }
    }
    _steps.add(step);
}

void CandyPath::addDelay(float seconds) { addStep(STEP::makeDelay(seconds)); }

void CandyPath::addMove(int dRow, int dColumn, int value) {
    if (dRow == 0 && dColumn == 0) return;
    int direction = 0;
    if (dRow > 0) direction |= pro::DIR_DOWN;
    if (dRow < 0) direction |= pro::DIR_UP;
    if (dColumn > 0) direction |= pro::DIR_RIGHT;
    if (dColumn < 0) direction |= pro::DIR_LEFT;
    // One number serves both axes, so a diagonal must span as many rows as columns: (2, -2) is
    // stored as distance 2, down and left.
    const int distance = dRow != 0 ? std::abs(dRow) : std::abs(dColumn);
    addStep(STEP::makeMove(direction, distance, value));
}

void CandyPath::addHole(int row, int column, pro::Direction out, pro::Direction in) {
    addStep(STEP::makeHoleOut(out));
    addStep(STEP::makeHoleIn(in, row, column));
}

void CandyPath::addPath(const CandyPath& other) {
    // Going through addStep lets the seam merge: a path ending in 2 cells down, joined to one
    // starting with 1 down, gets a single move of 3.
    for (const STEP& step : other._steps) addStep(step);
}

void CandyPath::copyTo(CandyPath& other) const {
    // Clearing the target first would empty the source if both were the same path.
    if (&other == this) return;
    other._steps.clear();
    for (const STEP& step : _steps) other._steps.add(step);
}

void CandyPath::clear() { _steps.clear(); }

// Screen y grows upwards while rows grow downwards, hence the minus on every row offset.
void CandyPath::makeAction(sugar::ActionList& actions, const Board* board) const {
    const sugar::Size cell = board ? board->getCellSize() : sugar::Size(75.0f, 75.0f);
    const float w = cell.width;
    const float h = cell.height;
    for (const STEP& step : _steps) {
        switch (step.kind) {
        case DELAY:
            actions.push_back(sugar::DelayTime::create(step.payload.seconds));
            break;
        case MOVE: {
            const FallPath::Part move = moveOf(step, w, h);
            actions.push_back(sugar::MoveBy::create(move.seconds, move.delta));
            break;
        }
        case HOLE_OUT: {
            // Slides one cell away from the side the direction names, fading out.
            const pro::IntVec2 d = stepOf(step.payload.hole.direction);
            const sugar::Vec2 delta(-w * d.y, h * d.x);
            actions.push_back(sugar::Spawn::create(sugar::MoveBy::create(kWarpSlideSeconds, delta),
                                                   sugar::FadeOut::create(kWarpSlideSeconds)));
            break;
        }
        case HOLE_IN: {
            // Appears one cell outside the exit on its gravity side and slides in, fading in.
            const pro::IntVec2 d = stepOf(step.payload.hole.direction);
            const float row = static_cast<float>(step.payload.hole.row + d.x);
            const float col = static_cast<float>(step.value + d.y);
            const sugar::Vec2 start = board ? board->getCellPos(row, col) : sugar::Vec2(w * col, -h * row);
            const sugar::Vec2 delta(-w * d.y, h * d.x);
            // Place sets an absolute position, so the offset left by the exit slide does not carry
            // over. With row 4 and direction up, the piece starts at row 3 and slides down one
            // cell, ending on row 4.
            actions.push_back(sugar::Sequence::create(
                sugar::Place::create(start),
                sugar::Spawn::create(sugar::MoveBy::create(kWarpSlideSeconds, delta),
                                     sugar::FadeIn::create(kWarpSlideSeconds))));
            break;
        }
        default:
            break;
        }
    }
}

int CandyPath::makeFallParts(FallPath::Part* parts, int max, const Board* board) const {
    const sugar::Size cell = board ? board->getCellSize() : sugar::Size(75.0f, 75.0f);
    // On -1 the caller must ignore parts, which may be partly filled when a warp comes after other
    // steps. An empty path gives 0, not -1.
    if (_steps.count > max) return -1;
    int count = 0;
    for (const STEP& step : _steps) {
        switch (step.kind) {
        case DELAY:
            // Resets the entry first, so nothing the caller's array held before remains in a
            // pause.
            parts[count] = FallPath::Part{};
            parts[count].seconds = step.payload.seconds;
            ++count;
            break;
        case MOVE: parts[count++] = moveOf(step, cell.width, cell.height); break;
        case HOLE_OUT:
        case HOLE_IN: return -1;
        default: break;
        }
    }
    return count;
}
