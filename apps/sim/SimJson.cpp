/*
 * Turns the simulator's results into compact JSON text: a snapshot of a level in play, the
 * statistics of a bot run, or the figures of a bench run. Each public function fills a buffer of
 * its own through a rapidjson writer that streams, so the order of the calls is the order of the
 * output. The writer needs one value after each key and an end for each started array or object.
 * The piece and cell helpers keep to this by writing exactly one value on every path, with null
 * standing for nothing there.
 */
#include "sim/SimJson.h"

#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// With the length given, a zero byte inside the text is escaped like other control characters
// instead of ending the string early.
void writeString(Writer& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// A piece of type 5 with extra 2 becomes [5,2]. The colour is left out here; only the main piece
// of a cell carries it.
void writeTypeExtra(Writer& w, const std::optional<SimPiece>& piece) {
    if (!piece) {
        w.Null();
        return;
    }
    w.StartArray();
    w.Int(piece->type);
    w.Int(piece->extra);
    w.EndArray();
}

// A disabled cell collapses to null whatever pieces it holds, while an enabled cell without pieces
// still gives an object with null members and empty tops. That difference is how a reader tells a
// hole from an empty square.
void writeCell(Writer& w, const SimCell& cell) {
    if (!cell.enabled) {
        w.Null();
        return;
    }
    w.StartObject();
    w.Key("main");
    if (cell.main) {
        w.StartArray();
        w.Int(cell.main->type);
        w.Int(cell.main->color);
        w.Int(cell.main->extra);
        w.EndArray();
    } else {
        w.Null();
    }
    w.Key("bottom");
    writeTypeExtra(w, cell.bottom);
    w.Key("ground");
    writeTypeExtra(w, cell.ground);
    w.Key("tops");
    w.StartArray();
    // Each top piece converts to a filled optional, so this array holds no nulls and an empty
    // stack gives [].
    for (const SimPiece& top : cell.tops) writeTypeExtra(w, top);
    w.EndArray();
    w.EndObject();
}

// Fractions rounded to 4 places, so that the output stays readable and stable.
void writeFraction(Writer& w, double value) { w.Double(std::round(value * 10000.0) / 10000.0); }

}  // namespace

std::string simSnapshotJson(const SimSnapshot& s) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("move");
    w.Int(s.move);
    // Tests whether the optional is filled, not its value: a refused move still writes
    // "accepted":false, and a snapshot without an answer has no such key.
    if (s.accepted) {
        w.Key("accepted");
        w.Bool(*s.accepted);
    }
    w.Key("moves_left");
    w.Int(s.movesLeft);
    w.Key("score");
    w.Int(s.score);
    w.Key("state");
    w.String(simPlayStateName(s.state));
    if (s.bonusCoins) {
        w.Key("bonus_coins");
        w.Int(*s.bonusCoins);
    }
    w.Key("targets");
    w.StartArray();
    for (const SimTargetState& t : s.targets) {
        w.StartObject();
        w.Key("code");
        w.Int(t.code);
        w.Key("remaining");
        w.Int(t.remaining);
        w.EndObject();
    }
    w.EndArray();
    w.Key("board");
    w.Int(s.board);
    w.Key("cells");
    w.StartArray();
    for (int row = 0; row < pro::kBoardRows; ++row) {
        w.StartArray();
        // The cells lie in row-major order: with nine columns, row 2 and column 3 give index 2 * 9
        // + 3 = 21.
        for (int col = 0; col < pro::kBoardCols; ++col) writeCell(w, s.cells[static_cast<std::size_t>(row * pro::kBoardCols + col)]);
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    // The returned string copies the text before the local buffer, which owns it, is destroyed.
    return buffer.GetString();
}

std::string simBotReportJson(const SimBotReport& r, const SimBotRunInfo& info) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("level");
    writeString(w, info.levelFile);
    w.Key("policy");
    writeString(w, info.policy);
    w.Key("seed");
    w.Uint(info.seed);
    w.Key("jobs");
    w.Int(info.jobs);
    w.Key("runs");
    w.Int(r.runs);
    w.Key("won");
    w.Int(r.won);
    w.Key("failed");
    w.Int(r.failed);
    w.Key("stuck");
    w.Int(r.stuck);
    w.Key("not_run");
    w.Int(r.notRun);
    w.Key("broken");
    w.Int(r.broken);
    w.Key("win_rate");
    // A rate of 0.66667 goes out as 0.6667.
    writeFraction(w, r.winRate);
    // On a timed level the "moves left" are the seconds left.
    w.Key("limit");
    writeString(w, info.timed ? "time" : "moves");
    // The key keeps this name on a timed level too, so a reader must take the unit from "limit".
    w.Key("moves_left_on_wins");
    w.StartObject();
    w.Key("mean");
    writeFraction(w, r.movesLeftMean);
    w.Key("q1");
    writeFraction(w, r.movesLeft.q1);
    w.Key("median");
    writeFraction(w, r.movesLeft.median);
    w.Key("q3");
    writeFraction(w, r.movesLeft.q3);
    w.EndObject();
    w.Key("stars_on_wins");
    w.StartArray();
    // The counts go out without labels, so their order in starsOnWins is part of the format.
    for (int count : r.starsOnWins) w.Int(count);
    w.EndArray();
    w.Key("mean_score");
    writeFraction(w, r.meanScore);
    w.Key("wall_seconds");
    writeFraction(w, r.wallSeconds);
    w.Key("game_seconds");
    writeFraction(w, r.gameSeconds);
    w.Key("problems");
    w.StartArray();
    for (const std::string& p : r.problems) writeString(w, p);
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

std::string simBenchReportJson(const SimBenchReport& r, const std::string& levelFile) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("level");
    writeString(w, levelFile);
    w.Key("moves");
    w.Int(r.moves);
    w.Key("attempts");
    w.Int(r.attempts);
    w.Key("stuck");
    w.Int(r.stuck);
    w.Key("broken");
    w.Int(r.broken);
    w.Key("moves_per_second");
    writeFraction(w, r.movesPerSecond);
    w.Key("frames_per_move");
    writeFraction(w, r.framesPerMove);
    w.Key("game_seconds_per_move");
    writeFraction(w, r.gameSecondsPerMove);
    w.Key("wall_seconds");
    writeFraction(w, r.wallSeconds);
    w.Key("total_wall_seconds");
    writeFraction(w, r.totalWallSeconds);
    w.EndObject();
    return buffer.GetString();
}
