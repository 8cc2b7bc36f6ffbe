#include "sim/SimCheck.h"

#include <unordered_map>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "level/Level.h"
#include "sim/SimSession.h"

namespace {

using pro::IntVec2;

std::string square(int row, int col) {
    std::string text = "(";
    text += std::to_string(row);
    text += ',';
    text += std::to_string(col);
    text += ')';
    return text;
}

// The square a falling piece comes into `cell` from: the warp entrance of a warp exit, else the
// neighbour on its gravity side, passing over squares that are not enabled but let pieces
// through; a piece turns on such a square with its gravity, as on any other.
const Cell* feedingCell(const Board& board, const Cell& cell) {
    if (cell._warpEntranceCell) return cell._warpEntranceCell;
    const Cell* at = &cell;
    for (int step = 0; step < pro::kBoardCellCount; ++step) {
        const IntVec2 offset = pro::getDirectionOffset(at->gravity);
        const IntVec2 p = at->getPos() + offset;
        if (offset == IntVec2(0, 0) || !p.isOnGrid()) return nullptr;
        const Cell* next = board.getCell(p);
        if (!next) return nullptr;
        if (next->enabled) return next;
        if (!next->passThrough) return nullptr;
        at = next;
    }
    return nullptr;
}

// A piece that gravity would bring down into an empty square: alive, movable and not held by
// a cover. A piece of more than one square (a big cup) falls only as a whole, when every square
// under it is free; one square beside it is not enough, so it never counts here.
bool canFall(const Board& board, const Cell& from) {
    const CandySprite* candy = board.getCandy(from.getPos());
    if (!candy || !Board::isAliveCandy(candy) || !candy->isMovable() || from._moveLock >= 1) return false;
    return candy->getCandySize() == IntVec2(1, 1) && !isBigCandyType(candy->getType());
}

// True when the squares that feed `hole` lead back to it: from its feeding square, through the
// squares feeding each of those in turn (the feeding square, and the two squares beside it that
// a piece could slide from), the hole comes round again. Pieces can then go round and round
// those squares without ever filling them all, so the board holds them where they stand (a
// piece never goes back into a square it left in the same refill) and a hole may stay. A spawn
// square, a cover or a piece that does not move ends the search: nothing comes through it.
bool isOnRing(const Board& board, const Cell& hole) {
    bool seen[pro::kBoardRows][pro::kBoardCols] = {};
    std::vector<const Cell*> open;
    const auto feed = [&](const Cell* from) {
        if (!from || !from->enabled || seen[from->row][from->column]) return;
        seen[from->row][from->column] = true;
        open.push_back(from);
    };
    feed(feedingCell(board, hole));
    while (!open.empty()) {
        const Cell* cell = open.back();
        open.pop_back();
        if (cell == &hole) return true;
        if (cell->_isSpawnCell || cell->_moveLock >= 1) continue;
        const CandySprite* candy = board.getCandy(cell->getPos());
        if (candy && !candy->isMovable()) continue;
        feed(feedingCell(board, *cell));
        const IntVec2 side = pro::getDirectionOffset(cell->gravity);
        const IntVec2 across(side.y, side.x);
        for (const IntVec2& slide : {cell->getPos() + side + across, cell->getPos() + side - across}) {
            const Cell* from = slide.isOnGrid() ? board.getCell(slide) : nullptr;
            if (from && from->gravity == cell->gravity) feed(from);
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> findBoardBreaches(const Board& board, bool mayRefill) {
    std::vector<std::string> breaches;
    std::unordered_map<const CandySprite*, std::string> slotOf;
    const auto registerPiece = [&](const CandySprite* candy, int row, int col, const char* layer) {
        if (!candy) return;
        const std::string here = std::string(layer) + " " + square(row, col);
        const auto [it, fresh] = slotOf.emplace(candy, here);
        if (!fresh) {
            breaches.push_back("piece of type " + std::to_string(candy->getTypeValue()) + " is registered in two slots: " +
                               it->second + " and " + here);
        }
    };
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            registerPiece(board._candies[row][col], row, col, "middle");
            registerPiece(board._bottoms[row][col], row, col, "bottom");
            registerPiece(board._grounds[row][col], row, col, "ground");
            for (const CandySprite* top : board._tops[row][col]) registerPiece(top, row, col, "top");
            const CandySprite* middle = board._candies[row][col];
            if (middle && middle->getPos() != IntVec2(row, col)) {
                breaches.push_back("the piece in slot " + square(row, col) + " believes it stands on " +
                                   square(middle->getPos().x, middle->getPos().y));
            }
            const Cell* cell = board.getCell(row, col);
            if (!cell || !cell->enabled || middle || cell->_moveLock > 0) continue;
            const Cell* from = feedingCell(board, *cell);
            if (cell->_isSpawnCell && mayRefill) {
                breaches.push_back("empty square " + square(row, col) + " at rest, and new pieces enter there");
            } else if (from && canFall(board, *from) && !isOnRing(board, *cell)) {
                breaches.push_back("empty square " + square(row, col) + " at rest, below a piece that can fall into it " +
                                   square(from->getPos().x, from->getPos().y));
            }
        }
    }
    return breaches;
}

SimInvariantCheck::SimInvariantCheck(const SimSession& session) : last(countsOf(session)) {}

SimInvariantCheck::Counts SimInvariantCheck::countsOf(const SimSession& session) {
    const Level& level = session.level();
    Counts c;
    c.score = level.score;
    c.movesLeft = level.remaining;
    c.addedMoves = level.addedMoves;
    for (int i = 0; i < level.getTargetCount() && i < kMaxLevelTargets; ++i) {
        c.targets.push_back(level.targets[i].remaining);
        c.targetAdds.push_back(level.targets[i].added);
    }
    return c;
}

void SimInvariantCheck::beforeMove(const SimSession& session, const SimMove& move) {
    swapIntoHole.clear();
    const Board* board = session.currentBoard();
    if (!board || move.isTap()) return;
    const IntVec2 first(move.row, move.col);
    for (const IntVec2& p : {first, first + pro::getDirectionOffset(move.direction)}) {
        if (!board->isCellEnabled(p.x, p.y)) {
            swapIntoHole = "the swap " + formatSimMove(move) + " was accepted with the disabled square " +
                           square(p.x, p.y);
        } else if (!board->getCandy(p)) {
            swapIntoHole = "the swap " + formatSimMove(move) + " was accepted with the empty square " + square(p.x, p.y);
        }
    }
}

std::optional<std::string> SimInvariantCheck::checkRest(const SimSession& session) {
    const Board* board = session.currentBoard();
    if (!board || session.state() == SimPlayState::STUCK) return std::nullopt;
    // After the level ended the board is left as it stands; only a board in play must be full.
    if (session.state() != SimPlayState::PLAYING) return std::nullopt;
    const std::vector<std::string> breaches = findBoardBreaches(*board, session.level().colorCount > 0);
    if (breaches.empty()) return std::nullopt;
    std::string text = breaches.front();
    if (breaches.size() > 1) text += " (and " + std::to_string(breaches.size() - 1) + " more)";
    return text;
}

std::optional<std::string> SimInvariantCheck::afterMove(const SimSession& session, bool accepted) {
    const Counts now = countsOf(session);
    const Counts before = last;
    last = now;
    if (accepted && !swapIntoHole.empty()) return swapIntoHole;
    if (now.score < before.score) {
        return "the score fell from " + std::to_string(before.score) + " to " + std::to_string(now.score);
    }
    const int64_t movesAllowed = before.movesLeft + (now.addedMoves - before.addedMoves);
    if (now.movesLeft > movesAllowed) {
        return "moves left rose from " + std::to_string(before.movesLeft) + " to " + std::to_string(now.movesLeft) +
               " with " + std::to_string(now.addedMoves - before.addedMoves) + " added by the rules";
    }
    for (size_t i = 0; i < now.targets.size() && i < before.targets.size(); ++i) {
        const int64_t allowed = before.targets[i] + (now.targetAdds[i] - before.targetAdds[i]);
        if (now.targets[i] > allowed) {
            return "target " + std::to_string(i) + " rose from " + std::to_string(before.targets[i]) + " to " +
                   std::to_string(now.targets[i]) + " remaining with " +
                   std::to_string(now.targetAdds[i] - before.targetAdds[i]) + " added by the rules";
        }
    }
    return checkRest(session);
}
