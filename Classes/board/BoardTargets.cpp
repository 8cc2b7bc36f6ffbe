// What the level's targets mean on one board: whether the board-bound targets are done here (so the
// layer may move on to the next board), and how much hitting each cell would help the targets
// still open (planes choose their landing cell by it, the booster hint reads it).
#include "board/Board.h"

#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "level/Level.h"

using pro::IntVec2;

namespace {

// The piece a board-bound target looks for on the board; type NONE for targets that are not
// bound to pieces on a board (colours, line pieces, keys...). extra < 0: any extra.
struct BoardTargetPiece {
    CandyType type = CandyType::NONE;
    int extra = -1;
};

BoardTargetPiece getBoardTargetPiece(int code) {
    switch (code) {
    case 10: return {CandyType::JAR};
    case 11: return {CandyType::DROP, 1};
    case 12: return {CandyType::DROP, 2};
    case 13: return {CandyType::WOODEN_BOX};
    case 14: return {CandyType::COLOR_BOX};
    case 15: return {CandyType::FIREPLACE};
    case 17: return {CandyType::COMPASS};
    case 18: return {CandyType::CROWN};
    case 19: return {CandyType::LETTER};
    case 20: return {CandyType::CRYSTAL};
    case 21: return {CandyType::IRON_BOX};
    case 22: return {CandyType::LAVA};
    case 23: return {CandyType::BEAR};
    case 24: return {CandyType::LAMP};
    case 25: return {CandyType::BUTTON};
    case 26: return {CandyType::VAULT};
    case 27: return {CandyType::BIGCUP};
    case 28: return {CandyType::BOOKSHELF};
    case 29: return {CandyType::UMBRELLA};
    case 30: return {CandyType::GROUND};
    case 31: return {CandyType::TILE};
    case 32: return {CandyType::JELLY};
    case 33: return {CandyType::TIED};
    case 34: return {CandyType::FROZEN};
    default: return {};
    }
}

bool isCountedPiece(const CandySprite* candy, const BoardTargetPiece& wanted) {
    return candy && candy->isAlive() && candy->getType() == wanted.type &&
           (wanted.extra < 0 || candy->getExtra() == wanted.extra);
}

// The pieces of a kind on the enabled cells, each in the layer its type belongs to.
int countBoardPieces(const Board& board, const BoardTargetPiece& wanted) {
    int count = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            if (!board.isCellEnabled(row, col)) continue;
            switch (getCandyLayer(wanted.type)) {
            case CandyLayer::MAIN: count += isCountedPiece(board.getCandy(row, col), wanted); break;
            case CandyLayer::GROUND: count += isCountedPiece(board.getGroundCandy(row, col), wanted); break;
            case CandyLayer::BOTTOM: count += isCountedPiece(board.getBottomCandy(row, col), wanted); break;
            case CandyLayer::TOP:
                if (const pro::List<CandySprite*>* tops = board.getTopCandies(row, col)) {
                    for (const CandySprite* top : *tops) count += isCountedPiece(top, wanted);
                }
                break;
            case CandyLayer::NONE: break;
            }
        }
    }
    return count;
}

// Every enabled cell that can carry a floor carries a TILE.
bool isTiledEverywhere(const Board& board) {
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            if (!board.isCellEnabled(row, col)) continue;
            const CandySprite* candy = board.getCandy(row, col);
            if (candy && candy->isBottomImpossible()) continue;
            const CandySprite* floor = board.getBottomCandy(row, col);
            if (!floor || floor->getType() != CandyType::TILE || !floor->isAlive()) return false;
        }
    }
    return true;
}

bool isPlainOrSpecialType(CandyType type) { return toInt(type) >= 1 && toInt(type) <= 10; }

// Walks from a cell up its gravity chain (through pass-through cells, out of warp exits to their
// entrances) and tells whether a drop or a big cup other than `self` stands on the way, i.e. will
// fall through this cell once it is cleared.
bool feedsCollectable(Board& board, Cell* start, const CandySprite* self) {
    bool visited[pro::kBoardRows][pro::kBoardCols] = {};
    Cell* cell = start;
    for (int step = 0; cell && step < pro::kBoardCellCount; ++step) {
        if (visited[cell->row][cell->column]) return false;  // a chain that circles feeds nothing new
        visited[cell->row][cell->column] = true;
        if (cell != start && cell->enabled) {
            const CandySprite* candy = board.getCandy(cell->row, cell->column);
            if (candy && candy != self &&
                (candy->getType() == CandyType::DROP || candy->getType() == CandyType::BIGCUP)) {
                return true;
            }
        }
        if (cell->enabled && cell->_isSpawnCell) return false;
        Cell* next = (cell->enabled && cell->warpOut > 0 && cell->_warpEntranceCell) ? cell->_warpEntranceCell
                                                                                       : board.getPrevDropCell(cell);
        if (!next || (!next->enabled && !next->passThrough)) return false;
        cell = next;
    }
    return false;
}

}  // namespace

bool Board::hasNoTarget() {
    if (!_level) return false;
    bool anyBoardTarget = false;
    for (int i = 0; i < _level->targetCount && i < kMaxLevelTargets; ++i) {
        const LevelTarget& target = _level->targets[i];
        const BoardTargetPiece wanted = getBoardTargetPiece(target.code);
        if (wanted.type == CandyType::NONE) continue;
        anyBoardTarget = true;
        bool done;
        if (target.code == 31) {
            done = isTiledEverywhere(*this);
        } else if (target.code == 12 && _nextBoard) {
            // These drops are carried on to the next board: this board is done once one is here.
            done = countBoardPieces(*this, wanted) >= 1;
        } else {
            done = target.remaining == 0 || countBoardPieces(*this, wanted) == 0;
        }
        if (!done) return false;
    }
    return anyBoardTarget;
}

void Board::findTargets(pro::List<Cell*>& out, bool tilesOnEmpty) {
    out.clear();
    for (auto& row : _cells) {
        for (Cell* cell : row) {
            if (cell) cell->_targetScore = 0.0f;
        }
    }
    getCells([](Cell* cell) { return cell->enabled; }, out, false);
    if (!_level) return;

    for (int t = 0; t < _level->targetCount && t < kMaxLevelTargets; ++t) {
        const LevelTarget& target = _level->targets[t];
        if (target.remaining <= 0) continue;
        for (Cell* cell : out) {
            CandySprite* piece = _candies[cell->row][cell->column];
            const CandySprite* cover = getTopmostCandy(cell->row, cell->column);
            const CandySprite* floor = _bottoms[cell->row][cell->column];
            const bool covered = cover != nullptr;
            float& score = cell->_targetScore;

            switch (target.code) {
            case 11:
            case 12:
            case 27:
                if (piece && piece->getType() == CandyType::DROP && covered) {
                    score += 1.5f;
                    continue;
                }
                if (piece && piece->isStanding() && (covered || piece->isExplodable()) &&
                    feedsCollectable(*this, cell, piece)) {
                    score += 1.0f;
                    if (covered) score += 0.1f;
                    if (!isPlainOrSpecialType(piece->getType())) score += 0.1f;
                    continue;
                }
                break;
            case 30:
                if (floor && floor->getType() == CandyType::ICE_COOKIE && _grounds[cell->row][cell->column]) {
                    score += 1.0f;
                }
                break;
            case 31:
                if (piece && piece->isBottomImpossible()) continue;
                if (tilesOnEmpty) {
                    if (!cell->getBottomTileFlag()) score = 1.0f;
                } else if (cell->getBottomTileFlag() && covered) {
                    score = 0.9f;
                }
                break;
            case 32:
                if (piece && piece->isBottomImpossible()) continue;
                if (floor && floor->getType() == CandyType::JELLY) score += 1.0f;
                break;
            case 33:
            case 34:
                if (const pro::List<CandySprite*>* tops = getTopCandies(cell->row, cell->column)) {
                    for (const CandySprite* top : *tops) {
                        if (top && target.isAcceptable(top->getKind())) score += 1.0f;
                    }
                }
                break;
            default:
                if (piece && piece->isExplodable() && piece->isStanding() &&
                    target.isAcceptableForTarget(piece->getKind())) {
                    const bool darkLamp = piece->getType() == CandyType::LAMP && piece->getExtra() == 0;
                    score += darkLamp ? 1.1f : 1.0f;
                }
                break;
            }

            // A hit on a covered piece, a blocker or a padlock helps more than the plain count says.
            if (!piece) continue;
            if (covered && piece->getType() != CandyType::COMPASS) score += 0.1f;
            if (!isPlainOrSpecialType(piece->getType())) score += 0.1f;
            if (piece->getType() == CandyType::PADLOCK) score += 1.0f;
        }
    }
}
