#include "candy/effects/PlaneTarget.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "pro/Math.h"

namespace effects {

namespace {

// The weight bands, best first. Weights are sums of tenths in single precision, so a weight
// counts for a band when it reaches the band's bound within a small tolerance.
constexpr float kBands[] = {2.0f, 1.9f, 1.2f, 1.1f, 1.0f, 0.1f, 0.0f};
constexpr float kWeightTolerance = 1e-4f;

pro::IntVec2 squareOf(const Cell* cell) { return pro::IntVec2(cell->row, cell->column); }

// Picks uniformly among the first n cells of the list; a pick that another plane already heads
// for is struck from the list and the pick is made again among the rest. The list shrinks with
// every retry, so this ends.
Cell* pickUntargeted(pro::List<Cell*>& cells, int n) {
    const pro::List<pro::IntVec2>& targeted = getTargetedSquares();
    while (n > 0 && cells.count > 0) {
        const int k = pro::Math::random(n);
        Cell* cell = cells[k];
        if (!targeted.contains(squareOf(cell))) return cell;
        cells.removeAt(k);
        --n;
    }
    return nullptr;
}

bool isExplodableStanding(const CandySprite* piece) { return piece && piece->isExplodable() && piece->isStanding(); }

}  // namespace

pro::List<pro::IntVec2>& getTargetedSquares() {
    thread_local pro::List<pro::IntVec2> squares;
    return squares;
}

pro::IntVec2 findTarget(Board& board, bool onTile) {
    pro::List<Cell*> rated;
    board.findTargets(rated, onTile);
    // Highest weight first, by the exchange sort the game orders every scored list with.
    for (int i = 0; i < rated.count; ++i) {
        for (int j = i + 1; j < rated.count; ++j) {
            if (rated[i]->_targetScore < rated[j]->_targetScore) {
                Cell* swap = rated[i];
                rated[i] = rated[j];
                rated[j] = swap;
            }
        }
    }
    for (float band : kBands) {
        int n = 0;
        while (n < rated.count && rated[n]->_targetScore >= band - kWeightTolerance) ++n;
        if (Cell* cell = pickUntargeted(rated, n)) return squareOf(cell);
    }

    pro::List<Cell*> standing;
    board.getCells(
        [&board](Cell* cell) { return cell->enabled && isExplodableStanding(board.getCandy(cell->row, cell->column)); },
        standing, false);
    if (Cell* cell = pickUntargeted(standing, standing.count)) return squareOf(cell);

    pro::List<Cell*> any;
    board.getCells(
        [&board](Cell* cell) {
            const CandySprite* piece = board.getCandy(cell->row, cell->column);
            return cell->enabled && (!piece || piece->isExplodable());
        },
        any, false);
    if (any.count == 0) return pro::IntVec2::MINUS_ONE;
    return squareOf(any[pro::Math::random(any.count)]);
}

}  // namespace effects
