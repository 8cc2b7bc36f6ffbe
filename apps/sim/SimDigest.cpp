#include "sim/SimDigest.h"

#include "board/Board.h"
#include "candy/CandySprite.h"

namespace {

constexpr std::uint64_t kNoPiece = 0xFFFFFFu;

std::uint64_t pieceWord(const CandySprite* candy) {
    if (!candy) return kNoPiece;
    return static_cast<std::uint64_t>(candy->getTypeValue()) << 16 |
           static_cast<std::uint64_t>(static_cast<int>(candy->getColor())) << 8 |
           static_cast<std::uint64_t>(candy->getExtra());
}

}  // namespace

std::uint64_t simBoardDigest(const Board& board) {
    SimDigest d;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            if (!board.isCellEnabled(row, col)) {
                d.add(0);
                d.add(kNoPiece);
                d.add(kNoPiece);
                d.add(kNoPiece);
                d.add(0);
                continue;
            }
            d.add(1);
            d.add(pieceWord(board.getCandy(row, col)));
            d.add(pieceWord(board.getBottomCandy(row, col)));
            d.add(pieceWord(board.getGroundCandy(row, col)));
            std::uint64_t tops = 0;
            if (const pro::List<CandySprite*>* list = board.getTopCandies(row, col)) {
                for (const CandySprite* top : *list) {
                    if (top) ++tops;
                }
            }
            d.add(tops);
        }
    }
    return d.value;
}
