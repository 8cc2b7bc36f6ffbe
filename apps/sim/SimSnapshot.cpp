/*
 * Copies a live board into plain values. captureBoardCells walks the cells row by row and turns
 * each layer's sprite into numbers through pieceOf, so the result holds no pointer to a sprite and
 * stays valid when the board changes.
 */
#include "sim/SimSnapshot.h"

#include "board/Board.h"
#include "candy/CandySprite.h"

namespace {

SimPiece pieceOf(const CandySprite& candy) {
    return {candy.getTypeValue(), static_cast<int>(candy.getColor()), candy.getExtra()};
}

std::optional<SimPiece> slotPiece(const CandySprite* candy) {
    if (!candy) return std::nullopt;
    return pieceOf(*candy);
}

}  // namespace

const char* simPlayStateName(SimPlayState state) {
    switch (state) {
    case SimPlayState::PLAYING: return "playing";
    case SimPlayState::WON: return "won";
    case SimPlayState::FAILED: return "failed";
    case SimPlayState::STUCK: return "stuck";
    }
    // Reached only by a number outside the four states.
    return "stuck";
}

SimCells captureBoardCells(const Board& board) {
    SimCells cells;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            SimCell& cell = cells[static_cast<std::size_t>(row * pro::kBoardCols + col)];
            cell.enabled = board.isCellEnabled(row, col);
            // A disabled cell keeps its empty layers, whatever the board's slots hold there.
            if (!cell.enabled) continue;
            cell.main = slotPiece(board.getCandy(row, col));
            cell.bottom = slotPiece(board.getBottomCandy(row, col));
            cell.ground = slotPiece(board.getGroundCandy(row, col));
            if (const pro::List<CandySprite*>* tops = board.getTopCandies(row, col)) {
                for (const CandySprite* top : *tops) {
                    // Null entries are skipped without changing the order, so the last element
                    // stays the topmost cover.
                    if (top) cell.tops.push_back(pieceOf(*top));
                }
            }
        }
    }
    return cells;
}
