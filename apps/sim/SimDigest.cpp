/*
 * Reduces a board to a fixed row of words, and those words to one number, so that two board states
 * can be compared cheaply.
 */
#include "sim/SimDigest.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"

namespace {

// Stands for an empty slot; zero would equal a piece whose type, colour and extra are all 0.
constexpr std::uint64_t kNoPiece = 0xFFFFFFu;

// Packs type, colour and extra into one word: 5, 2 and 1 give 0x050201. The fields stay apart
// while colour and extra are below 256.
std::uint64_t pieceWord(const CandySprite* candy) {
    if (!candy) return kNoPiece;
    return static_cast<std::uint64_t>(candy->getTypeValue()) << 16 |
           static_cast<std::uint64_t>(static_cast<int>(candy->getColor())) << 8 |
           static_cast<std::uint64_t>(candy->getExtra());
}

}  // namespace

void takeSimBoardWords(const Board& board, SimBoardWords& out) {
    // Straight from the board's grids (every position is on the grid here): this runs at every
    // check of progress, and the checked accessors cost more than the rest of it.
    std::uint64_t* w = out.words.data();
    for (int row = 0; row < pro::kBoardRows; ++row) {
        // The pointer moves on in the loop header, so the `continue` below still advances it to
        // the next square's words.
        for (int col = 0; col < pro::kBoardCols; ++col, w += SimBoardWords::kPerCell) {
            const Cell* cell = board._cells[row][col];
            if (!cell || !cell->enabled) {
                // Every word is written here too, so a reused `out` keeps nothing from an earlier
                // board.
                w[0] = 0;
                w[1] = w[2] = w[3] = kNoPiece;
                w[4] = 0;
                continue;
            }
            w[0] = 1;
            w[1] = pieceWord(board._candies[row][col]);
            w[2] = pieceWord(board._bottoms[row][col]);
            w[3] = pieceWord(board._grounds[row][col]);
            std::uint64_t tops = 0;
            // Only the number of top pieces is kept, not their types.
            for (const CandySprite* top : board._tops[row][col]) {
                if (top) ++tops;
            }
            w[4] = tops;
        }
    }
}

std::uint64_t digestSimBoardWords(const SimBoardWords& words) {
    SimDigest d;
    for (std::uint64_t word : words.words) d.add(word);
    return d.value;
}

std::uint64_t simBoardDigest(const Board& board) {
    SimBoardWords words;
    takeSimBoardWords(board, words);
    return digestSimBoardWords(words);
}
