/*
 * Replays a list of moves in a simulator session and prints the resulting state, the targets and a
 * text picture of the board. runSimShow drives it: it starts the session, applies the moves in
 * order, takes one snapshot and hands its cells to simBoardPicture, which builds each cell from
 * floorMark, a piece text and coverMark. The picture depends on every cell being exactly four
 * visible characters wide, so all the mark functions have a fallback of their usual width. When a
 * PNG name is given, simShowPng plays the same seed and moves again in the game itself.
 */
#include "sim/SimShow.h"

#include "sim/SimShowPicture.h"

#include <iostream>
#include <memory>
#include <ostream>

#include <unistd.h>

#include "level/CandyColor.h"
#include "level/CandyType.h"
#include "level/TargetCodes.h"
#include "sim/SimCommand.h"
#include "sim/SimSession.h"

namespace {

// Colour letters 1-6 and their terminal colours.
constexpr char kColorLetters[] = {'?', 'G', 'B', 'R', 'Y', 'P', 'O'};
// Runs parallel to kColorLetters: one index picks both the letter and its paint. Index 0 is the
// '?' in white for a piece without a valid colour, so a new colour needs an entry in both arrays.
constexpr const char* kColorCodes[] = {"\x1b[37m",   "\x1b[32m", "\x1b[34m", "\x1b[31m",
                                       "\x1b[33m",   "\x1b[35m", "\x1b[38;5;208m"};
constexpr const char* kReset = "\x1b[0m";
constexpr const char* kDim = "\x1b[36m";    // floors
constexpr const char* kBold = "\x1b[1m";    // blockers and covers

// The two characters of a piece that is not a coloured one (CandyType order from JAR on).
const char* pieceName(int type) {
    // Each name must be two characters, the fallback included, or the cells to its right slip out
    // of their columns.
    switch (static_cast<CandyType>(type)) {
    case CandyType::JAR: return "Jr";
    case CandyType::RAINBOW: return "@@";
    case CandyType::STONE: return "St";
    case CandyType::DROP: return "Dr";
    case CandyType::WOODEN_BOX: return "Wb";
    case CandyType::FIREPLACE: return "Fp";
    case CandyType::KEYBAG: return "Kb";
    case CandyType::COMPASS: return "Cp";
    case CandyType::CROWN: return "Cr";
    case CandyType::LETTER: return "Lt";
    case CandyType::CRYSTAL: return "Cy";
    case CandyType::IRON_BOX: return "Ib";
    case CandyType::LAVA: return "Lv";
    case CandyType::MIRROR: return "Mi";
    case CandyType::BEAR: return "Be";
    case CandyType::LAMP: return "La";
    case CandyType::BUTTON: return "Bu";
    case CandyType::KEY: return "Ky";
    case CandyType::GOLDBAR: return "Go";
    case CandyType::BOOK: return "Bk";
    case CandyType::VAULT: return "Va";
    case CandyType::BIGCUP: return "Bc";
    case CandyType::BOOKSHELF: return "Bs";
    case CandyType::UMBRELLA: return "Um";
    default: return "??";
    }
}

// The mark after the colour letter of a coloured piece.
char colouredMark(int type) {
    switch (static_cast<CandyType>(type)) {
    case CandyType::COLOR: return ' ';
    case CandyType::HORIZONTAL: return '-';
    case CandyType::VERTICAL: return '|';
    case CandyType::BOMB: return '*';
    case CandyType::PLANE: return '>';
    case CandyType::TIMEBOMB: return '!';
    case CandyType::COLOR_BOX: return '+';
    case CandyType::PADLOCK: return '%';
    default: return '?';
    }
}

// Ground wins over the bottom layer: a cell holding both ground and jelly shows '=', not '~'. A
// blank means neither is there, while '?' means a bottom piece of a type without a mark.
char floorMark(const SimCell& cell) {
    if (cell.ground) return '=';
    if (!cell.bottom) return ' ';
    switch (static_cast<CandyType>(cell.bottom->type)) {
    case CandyType::TILE: return '_';
    case CandyType::JELLY: return '~';
    case CandyType::ICE_COOKIE: return ':';
    default: return '?';
    }
}

// Only the topmost cover is shown, the last in the stack: ice under a chain prints '$'.
char coverMark(const SimCell& cell) {
    if (cell.tops.empty()) return ' ';
    switch (static_cast<CandyType>(cell.tops.back().type)) {
    case CandyType::FROZEN: return '#';
    case CandyType::TIED: return '&';
    case CandyType::CHAINED: return '$';
    default: return '?';
    }
}

// Blank text goes in without escape codes even in colour. Otherwise a blank cover at the end of a
// row would end in kReset, and the trimming of trailing blanks in simBoardPicture would stop at
// it. A green candy without a mark becomes the green code, "G " and the reset.
void appendPainted(std::string& text, const std::string& what, const char* paint, bool color) {
    if (!color || what.find_first_not_of(' ') == std::string::npos) {
        text += what;
        return;
    }
    text += paint;
    text += what;
    text += kReset;
}

}  // namespace

const char* simPictureLegend() {
    return "pieces: G B R Y P O green, blue, red, yellow, purple, orange candy; after the letter - | line "
           "piece, * bomb, > plane, ! time bomb, + colour box, % padlock; @@ rainbow; Jr jar, St stone, Dr drop, "
           "Wb wooden box, Fp fireplace, Kb key bag, Cp compass, Cr crown, Lt letter, Cy crystal, Ib iron box, "
           "Lv lava, Mi mirror, Be bear, La lamp, Bu button, Ky key, Go gold bar, Bk book, Va vault, Bc big cup, "
           "Bs bookshelf, Um umbrella; . empty cell, blank: no cell\n"
           "floors (before the piece): _ tile, ~ jelly, : ice cookie, = ground; covers (after it): # ice, "
           "& ropes, $ chain\n";
}

std::string simBoardPicture(const SimCells& cells, bool color) {
    // Three blanks match the row label's width. Column 2 then puts its digit at offset 3 + 2 * 4 +
    // 1 = 12, past the floor character of its cell.
    std::string text = "   ";
    // Each column's number stands over the piece's first character.
    for (int col = 0; col < pro::kBoardCols; ++col) {
        text += ' ';
        text += std::to_string(col);
        if (col + 1 < pro::kBoardCols) text += "  ";
    }
    text += "\n";
    for (int row = 0; row < pro::kBoardRows; ++row) {
        // Pads one-digit rows so that the label takes three characters for rows 0 to 99.
        if (row < 10) text += ' ';
        text += std::to_string(row);
        text += ' ';
        for (int col = 0; col < pro::kBoardCols; ++col) {
            const SimCell& cell = cells[static_cast<std::size_t>(row * pro::kBoardCols + col)];
            if (!cell.enabled) {
                // A missing cell still takes its four characters, which keeps the following cells
                // under their column numbers.
                text += "    ";
                continue;
            }
            appendPainted(text, std::string(1, floorMark(cell)), kDim, color);
            if (!cell.main) {
                text += ". ";
            } else if (needsCandyColor(static_cast<CandyType>(cell.main->type))) {
                // The colour is a plain number from the snapshot and indexes both arrays, so
                // anything isPieceColor rejects falls back to index 0 and prints as '?'.
                const int c = isPieceColor(cell.main->color) ? cell.main->color : 0;
                const std::string piece{kColorLetters[c], colouredMark(cell.main->type)};
                appendPainted(text, piece, kColorCodes[c], color);
            } else {
                appendPainted(text, pieceName(cell.main->type), kBold, color);
            }
            appendPainted(text, std::string(1, coverMark(cell)), kBold, color);
        }
        // Trailing blanks carry nothing; dropping them keeps the picture easy to compare.
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text += "\n";
    }
    return text;
}

// Compares the stream's address first: a string or file stream gets plain text even while the
// process's standard output is a terminal.
bool simIsTerminal(std::ostream& out) { return &out == &std::cout && ::isatty(STDOUT_FILENO) == 1; }

int runSimShow(const SimArgs& args, const SimLevelFile& file, const std::vector<SimMove>& moves, bool color,
               std::ostream& out, std::ostream& err) {
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::start(file, args.seed, error);
    if (!session) {
        err << error << "\n";
        return kSimExitUsage;
    }
    int refused = 0;
    for (const SimMove& move : moves) {
        // A refused move is only counted and the later ones are still tried, so the "after N
        // moves" line counts refused moves too.
        if (!session->applyMove(move)) ++refused;
    }
    const SimSnapshot s = session->snapshot(static_cast<int>(moves.size()), std::nullopt);
    out << "level " << file.path << ", seed " << args.seed << ", after " << moves.size()
        << (moves.size() == 1 ? " move" : " moves") << " (" << refused << " refused): " << simPlayStateName(s.state)
        << ", " << s.movesLeft << (file.timeLimit > 0 ? " s" : " moves") << " left, score " << s.score << ", " << session->stars()
        << (session->stars() == 1 ? " star" : " stars") << ", board " << s.board << "\n";
    out << "targets:";
    if (s.targets.empty()) out << " none";
    for (const SimTargetState& t : s.targets) out << " " << TargetCodes::getName(t.code) << " " << t.remaining;
    out << "\n" << simBoardPicture(s.cells, color) << simPictureLegend();
    // The text must leave the buffer before simShowPng starts the game, which inherits the
    // standard output and could otherwise print ahead of it.
    out.flush();
    if (!args.pngFile.empty()) {
        const int drawn = simShowPng(file, args.seed, moves, args.pngFile, err);
        // A failed picture ends the command with its own status, ahead of the check for a stuck
        // attempt. The text board has already been printed by then.
        if (drawn != 0) return drawn;
    }
    // Won, failed and still playing all count as success here; only a stuck attempt changes the
    // exit status.
    if (s.state != SimPlayState::STUCK) return kSimExitOk;
    err << "match3-sim: stuck: " << session->describeUnrest() << "\n";
    return kSimExitIncomplete;
}
