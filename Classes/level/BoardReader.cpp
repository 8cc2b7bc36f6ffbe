// BoardInfo::init: reads one board object of a level file with every check the game needs to
// stay in bounds, collecting all problems before deciding. The decoding itself is
// BoardInfo::initWithWords.
#include <new>

#include "level/BoardInfo.h"
#include "level/InitCandyId.h"
#include "level/JsonRead.h"
#include "level/LevelFileLimits.h"

using json_read::ProblemLog;

namespace {

using Grid = uint32_t[pro::kBoardRows][pro::kBoardCols];

// Selects the checks in `checkWord`, because map and layout words keep different fields in their
// bits.
enum class GridKind { MAP, LAYOUT };

// Returns null for an accepted value, else the end of the message. Sides are single bits, so a mix
// such as 3 (up and left) is refused, while 0 passes.
const char* gravityProblem(uint32_t gravity) {
    switch (gravity) {
    case 0:
    case pro::DIR_UP:
    case pro::DIR_LEFT:
    case pro::DIR_DOWN:
    case pro::DIR_RIGHT: return nullptr;
    default: return "is not a side (1 up, 2 left, 4 down, 8 right)";
    }
}

// Checks the fields of one decoded word that would make the board misbehave.
void checkWord(GridKind kind, uint32_t word, const std::string& path, ProblemLog& log) {
    if (kind == GridKind::MAP) {
        // Bits 20-23 hold the gravity: 0x00400000 gives 4, down.
        const uint32_t gravity = (word >> 20) & 0xFu;
        if (const char* problem = gravityProblem(gravity)) {
            log.error(path, "gravity " + std::to_string(gravity) + " " + problem);
        }
        const uint32_t ground = (word >> 24) & 0xFu;
        if (ground > LevelFileLimits::kMaxGroundShape) {
            log.error(path, "ground shape " + std::to_string(ground) + " is out of range 0..6");
        }
        // Map words must stop here; the checks below would read their low bits as a piece code, a
        // colour and a floor.
        return;
    }
    // Codes 30-254 name no piece; the game would quietly place a plain candy there instead.
    const uint32_t code = word & 0xFFu;
    if (code >= 30 && code < static_cast<uint32_t>(kInitCandyNone)) {
        log.error(path, "piece code " + std::to_string(code) + " does not exist (0..29, or 255 for no piece)");
    }
    // Bits 8-11 hold the colour, next to the piece code in bits 0-7: 0x305 is code 5 with colour
    // 3.
    const uint32_t color = (word >> 8) & 0xFu;
    if (color > LevelFileLimits::kMaxPieceColor) {
        log.error(path, "colour " + std::to_string(color) + " is out of range 0..6");
    }
    const uint32_t bottom = (word >> 12) & 0xFu;
    // Only a warning, so an unknown floor does not stop the board from loading, unlike a bad code
    // or colour.
    if (bottom > 7) log.warning(path, "floor code " + std::to_string(bottom) + " is unknown; no floor is placed");
}

// Reads a required 10 x 9 table of words.
void readGrid(const rapidjson::Value& board, const char* key, GridKind kind, const std::string& boardPath, Grid& out,
              ProblemLog& log) {
    const rapidjson::Value* rows = json_read::findArray(board, key, boardPath, true, log);
    if (rows == nullptr) return;
    const std::string path = json_read::memberPath(boardPath, key);
    if (rows->Size() != pro::kBoardRows) {
        log.error(path, std::to_string(rows->Size()) + " rows, expected 10");
    }
    // The smaller of the two sizes keeps the loop inside both the JSON array and `out`. A table of
    // the wrong size is still read as far as it goes, so that problems in its entries are reported
    // in the same run.
    const int rowCount = rows->Size() < pro::kBoardRows ? static_cast<int>(rows->Size()) : pro::kBoardRows;
    for (int r = 0; r < rowCount; ++r) {
        const rapidjson::Value& row = (*rows)[r];
        const std::string rowPath = json_read::indexPath(path, r);
        if (!row.IsArray()) {
            log.error(rowPath, std::string("expected an array, found ") + json_read::describeType(row));
            continue;
        }
        if (row.Size() != pro::kBoardCols) {
            log.error(rowPath, std::to_string(row.Size()) + " entries, expected 9");
        }
        const int colCount = row.Size() < pro::kBoardCols ? static_cast<int>(row.Size()) : pro::kBoardCols;
        for (int c = 0; c < colCount; ++c) {
            const std::string entryPath = json_read::indexPath(rowPath, c);
            int64_t word = 0;
            if (!json_read::readInt(row[c], entryPath, LevelFileLimits::kMinWord, LevelFileLimits::kMaxWord, word,
                                    log)) {
                continue;
            }
            // For example -2147483648 becomes 0x80000000, which in a map word is conveyor type 8.
            out[r][c] = static_cast<uint32_t>(word);  // negative values are the same 32-bit pattern
            checkWord(kind, out[r][c], entryPath, log);
        }
    }
}

// Reads the optional flat list of (row, column, value) triples.
void readLayout2(const rapidjson::Value& board, const std::string& boardPath, Grid& out, ProblemLog& log) {
    const rapidjson::Value* list = json_read::findArray(board, "layout2", boardPath, false, log);
    if (list == nullptr) return;
    const std::string path = json_read::memberPath(boardPath, "layout2");
    const int size = static_cast<int>(list->Size());
    // Takes whole triples only: with 7 entries the loop runs at 0 and 3, and the seventh is left
    // for the warning at the end.
    for (int i = 0; i + 2 < size; i += 3) {
        int64_t row = 0;
        int64_t column = 0;
        int64_t value = 0;
        bool ok = json_read::readInt((*list)[i], json_read::indexPath(path, i), LevelFileLimits::kMinInt,
                                     LevelFileLimits::kMaxInt, row, log);
        // The read stands before `&& ok` so that it runs even after an earlier failure; the other
        // way round, a bad row would hide a bad column or value.
        ok = json_read::readInt((*list)[i + 1], json_read::indexPath(path, i + 1), LevelFileLimits::kMinInt,
                                LevelFileLimits::kMaxInt, column, log) &&
             ok;
        ok = json_read::readInt((*list)[i + 2], json_read::indexPath(path, i + 2), LevelFileLimits::kMinWord,
                                LevelFileLimits::kMaxWord, value, log) &&
             ok;
        if (!ok) continue;
        // This check guards the write to `out` below. An entry off the grid is dropped with a
        // warning, and the board can still load.
        if (!pro::isOnGrid(static_cast<int>(row), static_cast<int>(column))) {
            log.warning(json_read::indexPath(path, i), "square [" + std::to_string(row) + "][" +
                                                           std::to_string(column) +
                                                           "] is off the 10 x 9 grid; entry ignored");
            continue;
        }
        // When two triples name the same square, the later one wins. Squares that no triple names
        // keep 0.
        out[row][column] = static_cast<uint32_t>(value);
    }
    if (size % 3 != 0) {
        log.warning(path, std::to_string(size % 3) + " trailing entries do not make a triple; ignored");
    }
}

// Squares that were written as belts but are none once the belts are linked.
void warnLostConveyors(const BoardInfo& info, const Grid& map, const std::string& boardPath, ProblemLog& log) {
    const std::string path = json_read::memberPath(boardPath, "map");
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            const int written = static_cast<int>((map[r][c] >> 28) & 0xFu);
            // Of interest are only enabled squares whose word has a belt type in bits 28-31 but
            // whose linked square has none. `linkConveyers` cleared those, so this comparison
            // makes sense only after the board is built.
            if (written == 0 || !info.cellInfos[r][c].enabled || info.cellInfos[r][c].conveyor != 0) continue;
            const std::string reason =
                isValidConveyerType(written) ? " has no belt square before or after it" : " is not a belt type (1..12)";
            log.warning(json_read::cellPath(path, r, c),
                        "conveyor " + std::to_string(written) + reason + "; the square loses its conveyor");
        }
    }
}

// Works in two stages: first every table is read and its problems are collected, then the board is
// built aside and copied. `info` is not touched before the final copy, so each refusal returns
// with the old board still in place.
bool readBoard(BoardInfo& info, int boardIndex, const rapidjson::Value& json, const std::string& path,
               ProblemLog& log) {
    if (!json.IsObject()) {
        log.error(path, std::string("expected an object, found ") + json_read::describeType(json));
        return false;
    }
    json_read::checkKnownKeys(json, path, {"map", "layout", "layout2", "link"}, log);
    // Zeroed, because the readers write only the entries they accept.
    Grid map = {};
    Grid layout = {};
    Grid layout2 = {};
    readGrid(json, "map", GridKind::MAP, path, map, log);
    readGrid(json, "layout", GridKind::LAYOUT, path, layout, log);
    readLayout2(json, path, layout2, log);
    int64_t link = 0;
    json_read::readOptionalInt(json, "link", path, LevelFileLimits::kMinInt, LevelFileLimits::kMaxInt, link, log);
    // Decided only after all the tables are read, so one run reports the problems of all of them.
    if (log.errorCount() > 0) return false;

    // A separate board takes the build, since an open conveyor loop shows up only after the
    // squares are filled. Its own loops are freed on return; `copyFrom` gives `info` clones.
    BoardInfo fresh;
    if (!fresh.initWithWords(boardIndex, static_cast<int>(link), map, layout, layout2)) {
        log.error(json_read::memberPath(path, "map"), "a conveyor loop does not return to its start");
        return false;
    }
    // Needs the linked squares of `fresh` beside the raw words of `map`, as linking has erased the
    // lost belt types from the squares.
    warnLostConveyors(fresh, map, path, log);
    info.copyFrom(fresh);
    return true;
}

}  // namespace

bool BoardInfo::init(int boardIndex, const rapidjson::Value& json, LevelProblems* problems, const char* path) {
    ProblemLog log(problems);
    // A null path becomes empty text, since a `std::string` must not be built from a null pointer.
    const std::string boardPath = path != nullptr ? path : "";
    try {
        return readBoard(*this, boardIndex, json, boardPath, log);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other refused board, so the caller gets false
        // instead of an exception.
        log.error(boardPath, "out of memory while reading the board");
        return false;
    }
}
