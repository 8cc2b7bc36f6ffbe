#include "level/LevelDesignCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/JsonRead.h"

namespace {

using pro::IntVec2;

std::string boardPath(int board) { return json_read::indexPath("boards", board); }

std::string mapCellPath(int board, int row, int column) {
    return json_read::cellPath(json_read::memberPath(boardPath(board), "map"), row, column);
}

std::string square(const IntVec2& p) { return "[" + std::to_string(p.x) + "][" + std::to_string(p.y) + "]"; }

void warn(LevelProblems& out, const std::string& path, const std::string& message) {
    out.push_back({ProblemSeverity::WARNING, path, message});
}

// Warp entrances and exits pair up by id among the enabled squares; the board clears a lone one.
void checkWarps(const BoardInfo& board, int b, LevelProblems& out) {
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            const CellInfo& cell = board.cellInfos[r][c];
            if (!cell.enabled || (cell.warpIn == 0 && cell.warpOut == 0)) continue;
            bool hasExit = false;
            bool hasEntrance = false;
            for (int r2 = 0; r2 < pro::kBoardRows; ++r2) {
                for (int c2 = 0; c2 < pro::kBoardCols; ++c2) {
                    const CellInfo& other = board.cellInfos[r2][c2];
                    if (!other.enabled) continue;
                    hasExit = hasExit || (cell.warpIn != 0 && other.warpOut == cell.warpIn);
                    hasEntrance = hasEntrance || (cell.warpOut != 0 && other.warpIn == cell.warpOut);
                }
            }
            if (cell.warpIn != 0 && !hasExit) {
                warn(out, mapCellPath(b, r, c),
                     "warp entrance " + std::to_string(cell.warpIn) +
                         " has no enabled exit with that id; it is cleared");
            }
            if (cell.warpOut != 0 && !hasEntrance) {
                warn(out, mapCellPath(b, r, c),
                     "warp exit " + std::to_string(cell.warpOut) +
                         " has no enabled entrance with that id; it is cleared");
            }
        }
    }
}

// An expand direction stays only on an enabled square whose neighbour that way (up or down) is
// on the grid and not enabled.
void checkExpands(const BoardInfo& board, int b, LevelProblems& out) {
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            const CellInfo& cell = board.cellInfos[r][c];
            if (cell.expand == 0) continue;
            std::string why;
            if (!cell.enabled) {
                why = "the square is not enabled";
            } else if (cell.expand != pro::DIR_UP && cell.expand != pro::DIR_DOWN) {
                why = "only up (1) and down (4) can expand";
            } else {
                const IntVec2 next = cell.getPos() + pro::getDirectionOffset(cell.expand);
                if (!next.isOnGrid()) {
                    why = "the square " + square(next) + " lies off the grid";
                } else if (board.isEnabled(next)) {
                    why = "the square " + square(next) + " is already enabled";
                }
            }
            if (!why.empty()) {
                warn(out, mapCellPath(b, r, c), "expand " + std::to_string(cell.expand) + " is cleared: " + why);
            }
        }
    }
}

// The square a falling piece comes from: the warp entrance of a warp exit, else the neighbour on
// the gravity side when a piece can pass it; MINUS_ONE when nothing feeds the square.
IntVec2 feedingSquare(const BoardInfo& board, const IntVec2& p) {
    const CellInfo& cell = board.cellInfos[p.x][p.y];
    if (cell.enabled && cell.warpOut != 0) {
        for (int r = 0; r < pro::kBoardRows; ++r) {
            for (int c = 0; c < pro::kBoardCols; ++c) {
                const CellInfo& e = board.cellInfos[r][c];
                if (e.enabled && e.warpIn == cell.warpOut) return {r, c};
            }
        }
    }
    const IntVec2 source = p + pro::getDirectionOffset(cell.gravity);
    if (source == p || !source.isOnGrid()) return IntVec2::MINUS_ONE;
    const CellInfo& s = board.cellInfos[source.x][source.y];
    return (s.enabled || s.passThrough) ? source : IntVec2::MINUS_ONE;
}

// Gravities that face each other, or a warp exit upstream of its own entrance, make the walk
// towards the source of falling pieces come back to where it started.
void checkFallCycles(const BoardInfo& board, int b, LevelProblems& out) {
    bool reported[pro::kBoardRows][pro::kBoardCols] = {};
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            if (!board.cellInfos[r][c].enabled) continue;
            int seenAt[pro::kBoardRows][pro::kBoardCols] = {};
            IntVec2 walk[pro::kBoardCellCount + 1];
            int length = 0;
            IntVec2 p{r, c};
            while (p.isOnGrid() && seenAt[p.x][p.y] == 0) {
                walk[length++] = p;
                seenAt[p.x][p.y] = length;
                p = feedingSquare(board, p);
            }
            if (!p.isOnGrid() || reported[p.x][p.y]) continue;
            // p starts the cycle; report it once, at its first square in row-major order.
            const int first = seenAt[p.x][p.y] - 1;
            IntVec2 lowest = walk[first];
            std::string ring;
            for (int i = first; i < length; ++i) {
                reported[walk[i].x][walk[i].y] = true;
                if (walk[i].x * pro::kBoardCols + walk[i].y < lowest.x * pro::kBoardCols + lowest.y) lowest = walk[i];
                ring += square(walk[i]) + " <- ";
            }
            ring += square(walk[first]);
            warn(out, mapCellPath(b, lowest.x, lowest.y),
                 "falling pieces circle: " + ring +
                     " (gravities face each other or a warp exit is upstream of its entrance)");
        }
    }
}

// What the boards put in play, for the target check.
struct Placed {
    bool mainType[kCandyTypeCount] = {};
    bool plainColor[kCandyColorCount + 1] = {};
    bool drop[3] = {};  // by extra 1, 2
    bool ground = false;
    bool tile = false;
    bool jelly = false;
    bool iceCookie = false;
    bool frozen = false;
    bool tied = false;
    bool exit = false;
};

Placed collectPlaced(const LevelInfo& level) {
    Placed placed;
    for (const BoardInfo* board : level.boards) {
        for (int r = 0; r < pro::kBoardRows; ++r) {
            for (int c = 0; c < pro::kBoardCols; ++c) {
                const CellInfo& cell = board->cellInfos[r][c];
                if (!cell.enabled) continue;
                const InitCandyInfo& init = board->initCandyInfos[r][c];
                const CandyType type = init.getCandyType();
                placed.mainType[toInt(type)] = true;
                if (type == CandyType::COLOR && isPieceColor(init.color)) placed.plainColor[init.color] = true;
                if (type == CandyType::DROP && (init.extra == 1 || init.extra == 2)) placed.drop[init.extra] = true;
                const CandyType bottom = init.getBottomKind().type;
                placed.tile = placed.tile || bottom == CandyType::TILE;
                placed.jelly = placed.jelly || bottom == CandyType::JELLY;
                placed.iceCookie = placed.iceCookie || bottom == CandyType::ICE_COOKIE;
                placed.frozen = placed.frozen || init.frozenLayers > 0;
                placed.tied = placed.tied || init.tiedLayers > 0;
                placed.ground = placed.ground || cell.groundShape > 0;
                placed.exit = placed.exit || cell.exit;
            }
        }
    }
    return placed;
}

// Why a target can never be met, or empty when something can provide its pieces.
std::string unreachableReason(const LevelInfo& level, const Placed& placed, int code) {
    const bool anyColor = level.colorCount > 0;
    if (code >= 1 && code <= 6) {
        bool inTable = false;
        for (int i = 0; i < level.colorCount; ++i) inTable = inTable || toInt(level.colors[i]) == code;
        if (inTable || placed.plainColor[code]) return "";
        return std::string("no board places ") + getCandyColorName(static_cast<CandyColor>(code)) +
               " candies and the colour table has none";
    }
    switch (code) {
    case 7:
    case 8:
    case 9:
        // Made by matches, so any colour in play will do.
        if (anyColor || placed.mainType[toInt(TargetCodes::getCollectedType(code))]) return "";
        return "no colour can enter the boards and no board places such a piece";
    case 11:
    case 12:
        // Drops are generated for the target; they are collected at exit squares.
        return placed.exit ? "" : "drops leave the board at exit squares, and no board has one";
    case 30: return placed.ground ? "" : "no board places ground";
    case 31: return placed.tile ? "" : "no board places a tile floor";
    case 32: return placed.jelly ? "" : "no board places jelly";
    case 33: return placed.tied ? "" : "no board places a tied cover";
    case 34: return placed.frozen ? "" : "no board places a frozen cover";
    default: break;
    }
    const CandyType releaser = TargetCodes::getReleaserType(code);
    if (releaser != CandyType::NONE) {
        if (placed.mainType[toInt(releaser)]) return "";
        return std::string("no board places ") + getCandyTypeName(releaser) + " pieces to release them";
    }
    const CandyType type = TargetCodes::getCollectedType(code);
    if (type == CandyType::NONE || placed.mainType[toInt(type)]) return "";
    return std::string("no board places ") + getCandyTypeName(type) + " pieces";
}

void checkTargets(const LevelInfo& level, LevelProblems& out) {
    const Placed placed = collectPlaced(level);
    for (int i = 0; i < level.targetCount; ++i) {
        const int code = level.targetInfos[i].code;
        const std::string why = unreachableReason(level, placed, code);
        if (!why.empty()) {
            warn(out, json_read::indexPath("targets", i),
                 std::string("target ") + std::to_string(code) + " (" + TargetCodes::getName(code) +
                     ") cannot be met: " + why);
        }
    }
}

// Fewer than three different colours, or one colour with most of the weight, makes the new
// pieces line up by themselves: the board cascades from its first fill and never settles.
void checkColors(const LevelInfo& level, LevelProblems& out) {
    if (level.colorCount == 0) {
        warn(out, "colors", "the colour table has no colour; no new candies can enter");
        return;
    }
    int weightOf[kCandyColorCount + 1] = {};
    int total = 0;
    int distinct = 0;
    for (int i = 0; i < level.colorCount; ++i) {
        const int color = toInt(level.colors[i]);
        if (color < 1 || color > kCandyColorCount) continue;
        if (weightOf[color] == 0) ++distinct;
        weightOf[color] += level.colorWeights[i];
        total += level.colorWeights[i];
    }
    if (distinct < 3) {
        out.push_back({ProblemSeverity::ERROR, "colors",
                       "the colour table has " + std::to_string(distinct) + (distinct == 1 ? " colour" : " colours") +
                           "; at least 3 different colours are needed, or new candies match by themselves for ever"});
        return;
    }
    for (int color = 1; color <= kCandyColorCount; ++color) {
        if (total > 0 && 2 * static_cast<int64_t>(weightOf[color]) > total) {
            warn(out, "colors",
                 std::string("colour ") + std::to_string(color) + " (" +
                     getCandyColorName(static_cast<CandyColor>(color)) + ") holds " +
                     std::to_string(100 * static_cast<int64_t>(weightOf[color]) / total) +
                     " % of the weight; new candies will match by themselves again and again");
        }
    }
}

// Why the move a guided step asks for can never be played, or empty. The step accepts only its
// own move, so a step that cannot be played stops the level: the player (and the bot) can do
// nothing else.
std::string unplayableGuidedReason(const TutorialInfo& step) {
    if (step.squares.count == 2) {
        const IntVec2 d = step.squares[1] - step.squares[0];
        if (std::abs(d.x) + std::abs(d.y) != 1) {
            return "its squares " + square(step.squares[0]) + " and " + square(step.squares[1]) +
                   " are not neighbours, so they cannot be swapped";
        }
    }
    // A step of one square asks for a double tap on it, and no kind of piece goes off when
    // tapped: the step refuses every swap and waits for a move that cannot come.
    if (step.squares.count == 1) {
        return "it asks for a tap on " + square(step.squares[0]) + ", and no piece goes off when tapped";
    }
    return "";
}

void checkTutorials(const LevelInfo& level, LevelProblems& out) {
    const BoardInfo* first = level.getBoardInfo(0);
    for (int j = 0; j < level.tutorials.count; ++j) {
        const TutorialInfo& step = level.tutorials[j];
        const std::string path = json_read::indexPath("tutorials", j);
        if (step.kind == TutorialInfo::KIND_GUIDED) {
            if (step.squares.count == 0) warn(out, json_read::memberPath(path, "num"), "guided step without squares");
            for (const IntVec2& p : step.squares) {
                if (first == nullptr || !first->isEnabled(p)) {
                    warn(out, json_read::memberPath(path, "num"),
                         "guided square " + square(p) + " is not an enabled square of the first board");
                }
            }
            const std::string why = unplayableGuidedReason(step);
            if (!why.empty()) {
                warn(out, json_read::memberPath(path, "num"), "the guided move cannot be played: " + why);
            }
        }
        if (step.handDirection != 0 && !step.showsHand()) {
            warn(out, json_read::memberPath(path, "hand_cell"),
                 "no hand is shown: hand_cell " + std::to_string(step.handSquare) + " is not one of the " +
                     std::to_string(step.squares.count) + " squares");
        }
    }
}

}  // namespace

void checkLevelDesign(const LevelInfo& level, LevelProblems& out) {
    if (level.usesMoves && level.moveCount == 0) warn(out, "movecount", "the level has no moves");
    if (level.targetCount == 0) warn(out, "targets", "the level has no target and is won at once");
    if (level.starScores[0] > level.starScores[1] || level.starScores[1] > level.starScores[2]) {
        warn(out, "scores", "star scores are not in ascending order");
    }
    checkColors(level, out);
    if (level.boards.count == 0) warn(out, "boards", "the level has no board");
    for (int b = 0; b < level.boards.count; ++b) {
        const BoardInfo& board = *level.boards[b];
        if (board.rowCount == 0) warn(out, boardPath(b), "the board has no enabled square");
        checkWarps(board, b, out);
        checkExpands(board, b, out);
        checkFallCycles(board, b, out);
    }
    checkTargets(level, out);
    checkTutorials(level, out);
}
