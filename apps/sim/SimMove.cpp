/*
 * Converts moves to and from their text form and reads them from files. File bytes are gathered up
 * to a limit, split into tokens with the comments dropped, and each token is checked field by
 * field. One table of direction words serves both parsing and formatting, so the two agree. Moves
 * collect in a local list that replaces the caller's only after the last token has passed, and
 * each level puts its own place in front of an error.
 */
#include "sim/SimMove.h"

#include <charconv>
#include <fstream>

namespace {



struct DirectionName {
    const char* name;
    pro::Direction direction;
};

// Words match exactly, so "Up" is refused. The message at the end of parseToken repeats this list
// by hand and must change with it.
constexpr DirectionName kDirectionNames[] = {
    {"up", pro::DIR_UP}, {"down", pro::DIR_DOWN}, {"left", pro::DIR_LEFT},
    {"right", pro::DIR_RIGHT}, {"tap", pro::DIR_NONE},
};

// A whole field of decimal digits within [0, limit); false for anything else.
bool parseIndex(std::string_view field, int limit, int& out) {
    if (field.empty() || field.size() > 3) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character that does not fit: "3x" yields 3 with `end` before
    // the x, and this test refuses it.
    if (ec != std::errc() || end != field.data() + field.size()) return false;
    // from_chars accepts a minus sign, so "-1" gets this far as a number.
    if (value < 0 || value >= limit) return false;
    out = value;
    return true;
}

// One "R,C,DIR" token; the reason when it is not one.
bool parseToken(std::string_view token, SimMove& move, std::string& why) {
    const std::size_t first = token.find(',');
    // Without a first comma npos is passed on as it is, since npos + 1 would wrap to 0 and search
    // from the start.
    const std::size_t second = first == std::string_view::npos ? first : token.find(',', first + 1);
    if (second == std::string_view::npos || token.find(',', second + 1) != std::string_view::npos) {
        why = "expected ROW,COLUMN,DIRECTION";
        return false;
    }
    const std::string_view rowText = token.substr(0, first);
    // In "3,4,right" the commas are at 1 and 3, so the column is the one character at 2.
    const std::string_view colText = token.substr(first + 1, second - first - 1);
    const std::string_view dirText = token.substr(second + 1);
    if (!parseIndex(rowText, pro::kBoardRows, move.row)) {
        why = "row \"" + std::string(rowText) + "\" is not a number 0-9";
        return false;
    }
    if (!parseIndex(colText, pro::kBoardCols, move.col)) {
        why = "column \"" + std::string(colText) + "\" is not a number 0-8";
        return false;
    }
    for (const DirectionName& d : kDirectionNames) {
        if (dirText == d.name) {
            move.direction = d.direction;
            return true;
        }
    }
    why = "direction \"" + std::string(dirText) + "\" is not up, down, left, right or tap";
    return false;
}

// Plain comparisons depend on neither the locale nor the sign of char; other bytes count as part
// of a token.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string formatSimMove(const SimMove& move) {
    const char* name = "tap";
    for (const DirectionName& d : kDirectionNames) {
        if (d.direction == move.direction) name = d.name;
    }
    return std::to_string(move.row) + "," + std::to_string(move.col) + "," + name;
}

bool parseSimMoves(std::string_view text, std::vector<SimMove>& out, std::string& error) {
    std::vector<SimMove> moves;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        // The character here is neither space nor '#', so the token is never empty. A '#' also
        // ends a token: "3,4,up#note" gives the move and then a comment.
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '#') ++i;
        const std::string_view token = text.substr(start, i - start);
        SimMove move;
        std::string why;
        if (!parseToken(token, move, why)) {
            // Long garbage is cut so that the message stays one readable line.
            const std::string shown = token.size() > 40 ? std::string(token.substr(0, 40)) + "..." : std::string(token);
            // Only accepted moves are counted, so after two of them the bad token is "move 3",
            // however many comments stand between.
            error = "move " + std::to_string(moves.size() + 1) + " \"" + shown + "\": " + why;
            return false;
        }
        moves.push_back(move);
    }
    out = std::move(moves);
    return true;
}

bool readSimMovesFile(const std::string& path, std::vector<SimMove>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the move file";
        return false;
    }
    std::string text;
    char buffer[4096];
    // A short last read fails yet still delivers bytes, hence the gcount test: 5000 bytes arrive
    // as 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an oversized file is given up at most one buffer past the
        // limit; a file of exactly the limit passes.
        if (text.size() > kMaxMovesFileBytes) {
            error = path + ": the move file is larger than 1 MiB";
            return false;
        }
    }
    // Reaching the end of the file also leaves the stream failed, so only bad() tells a real read
    // error.
    if (in.bad()) {
        error = path + ": cannot read the move file";
        return false;
    }
    std::string why;
    if (!parseSimMoves(text, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}
