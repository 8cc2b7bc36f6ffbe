/*
 * Converts a bot attempt's record to one line of JSON and back, and builds the command that
 * replays it. Writer and reader share the table of special names, simOutcomeName and the move text
 * format, so a change to one of these alters both directions together. The reader checks each
 * field it uses for presence, type and range, and fills a local record that reaches the caller
 * only when the whole line is accepted. Target names and the replay command are written for other
 * users of the line; the reader ignores them.
 */
#include "sim/SimAttempt.h"

#include <limits>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "level/LevelInfo.h"
#include "level/TargetCodes.h"
#include "sim/SimBot.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The order is the index order of SimAttemptRecord::specials, and the words are the JSON keys.
// Renaming one makes lines written earlier unreadable, because the reader requires all four.
constexpr const char* kSpecialNames[kSimSpecialKinds] = {"line", "bomb", "rainbow", "plane"};

// Passes the length along, so that a text with a zero byte inside is written whole.
void writeString(Writer& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// One space goes between moves and none at the ends; no moves give an empty text.
std::string movesText(const std::vector<SimMove>& moves) {
    std::string text;
    for (const SimMove& m : moves) {
        if (!text.empty()) text += ' ';
        text += formatSimMove(m);
    }
    return text;
}

// Both limits are included, and `out` keeps its value on failure. The type is tested before
// GetInt, which RapidJSON permits only on a number that fits an int: 3.0 and 3000000000 are both
// refused.
bool readInt(const rapidjson::Value& object, const char* key, int low, int high, int& out, std::string& error) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsInt() || it->value.GetInt() < low || it->value.GetInt() > high) {
        error = std::string("\"") + key + "\": expected a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = it->value.GetInt();
    return true;
}

// An absent optional key succeeds and leaves `out` as it was. A key that is present must hold a
// string even when optional, so "why": null is refused.
bool readText(const rapidjson::Value& object, const char* key, bool required, std::string& out, std::string& error) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() && !required) return true;
    if (it == object.MemberEnd() || !it->value.IsString()) {
        error = std::string("\"") + key + "\": expected a text";
        return false;
    }
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

}  // namespace

// An index outside 0 to 3 gives "?" instead of reading beyond the table.
const char* simSpecialName(int kind) {
    return kind >= 0 && kind < kSimSpecialKinds ? kSpecialNames[kind] : "?";
}

// Borrows SimBreach as a carrier for the seed and moves, so that the command is built in one
// place. With `checked` false the command gets no --check.
std::string simAttemptReplay(const SimAttemptRecord& record, const std::string& levelFile) {
    SimBreach replay;
    replay.checked = false;
    replay.seed = record.seed;
    replay.moves = record.moves;
    return simReplayCommand(levelFile, replay);
}

std::string simAttemptJson(const SimAttemptRecord& r, const std::string& levelFile) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("attempt");
    w.Int(r.attempt);
    w.Key("seed");
    w.Uint(r.seed);
    w.Key("policy");
    writeString(w, r.policy);
    w.Key("outcome");
    w.String(simOutcomeName(r.outcome));
    w.Key("moves_used");
    w.Int(r.movesUsed);
    w.Key("moves_left");
    w.Int(r.movesLeft);
    w.Key("score");
    w.Int(r.score);
    w.Key("stars");
    w.Int(r.stars);
    w.Key("targets");
    w.StartArray();
    for (const SimTargetState& t : r.targets) {
        w.StartObject();
        w.Key("code");
        w.Int(t.code);
        w.Key("name");
        w.String(TargetCodes::getName(t.code));
        w.Key("remaining");
        w.Int(t.remaining);
        w.EndObject();
    }
    w.EndArray();
    w.Key("specials");
    w.StartObject();
    for (int k = 0; k < kSimSpecialKinds; ++k) {
        w.Key(kSpecialNames[k]);
        w.Int(r.specials[static_cast<std::size_t>(k)]);
    }
    w.EndObject();
    w.Key("cascades");
    w.Int(r.cascades);
    w.Key("reshuffles");
    w.Int(r.reshuffles);
    w.Key("moves");
    writeString(w, movesText(r.moves));
    // Left out when empty; parseSimAttemptJson accordingly treats this key alone as optional.
    if (!r.why.empty()) {
        w.Key("why");
        writeString(w, r.why);
    }
    w.Key("replay");
    writeString(w, simAttemptReplay(r, levelFile));
    w.EndObject();
    // The writer escapes control characters inside strings, so a line break in `why` cannot split
    // the record over two lines.
    return buffer.GetString();
}

// The first problem found ends the reading with false and a message, and `out` is then unchanged.
// Unknown keys are ignored.
bool parseSimAttemptJson(const std::string& line, SimAttemptRecord& out, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(line.c_str(), line.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    constexpr int kMax = std::numeric_limits<int>::max();
    SimAttemptRecord r;
    // Read apart from the other numbers because seeds use the full unsigned range: 3000000000 is a
    // valid seed but too large for readInt.
    const auto seed = doc.FindMember("seed");
    if (seed == doc.MemberEnd() || !seed->value.IsUint()) {
        error = "\"seed\": expected a whole number from 0 to 4294967295";
        return false;
    }
    r.seed = seed->value.GetUint();
    std::string outcome;
    std::string moves;
    // The chain stops at the first failing field, so `error` names that one. Moves left and score
    // may be negative, counts may not, and stars end at 3.
    if (!readInt(doc, "attempt", 0, kMax, r.attempt, error) || !readText(doc, "policy", true, r.policy, error) ||
        !readText(doc, "outcome", true, outcome, error) || !readInt(doc, "moves_used", 0, kMax, r.movesUsed, error) ||
        !readInt(doc, "moves_left", std::numeric_limits<int>::min(), kMax, r.movesLeft, error) ||
        !readInt(doc, "score", std::numeric_limits<int>::min(), kMax, r.score, error) ||
        !readInt(doc, "stars", 0, 3, r.stars, error) || !readInt(doc, "cascades", 0, kMax, r.cascades, error) ||
        !readInt(doc, "reshuffles", 0, kMax, r.reshuffles, error) || !readText(doc, "moves", true, moves, error) ||
        !readText(doc, "why", false, r.why, error)) {
        return false;
    }
    bool known = false;
    // Compares with the words the writer uses instead of repeating them. A new SimOutcome must be
    // added to this list, or its lines will be refused as unknown.
    for (SimOutcome o : {SimOutcome::NOT_RUN, SimOutcome::WON, SimOutcome::FAILED, SimOutcome::STUCK,
                         SimOutcome::BROKEN}) {
        if (outcome == simOutcomeName(o)) {
            r.outcome = o;
            known = true;
        }
    }
    if (!known) {
        error = "\"outcome\": unknown outcome \"" + outcome + "\"";
        return false;
    }
    const auto targets = doc.FindMember("targets");
    // An empty list is accepted; only a missing, mistyped or too long one is refused.
    if (targets == doc.MemberEnd() || !targets->value.IsArray() || targets->value.Size() > kMaxLevelTargets) {
        error = "\"targets\": expected a list of at most " + std::to_string(kMaxLevelTargets) + " targets";
        return false;
    }
    for (const rapidjson::Value& t : targets->value.GetArray()) {
        SimTargetState state;
        // The object test must come first, since RapidJSON allows a member lookup only on objects.
        if (!t.IsObject() || !readInt(t, "code", 0, kMax, state.code, error) ||
            !readInt(t, "remaining", std::numeric_limits<int>::min(), kMax, state.remaining, error)) {
            error = "targets: " + (error.empty() ? std::string("expected an object") : error);
            return false;
        }
        r.targets.push_back(state);
    }
    const auto specials = doc.FindMember("specials");
    if (specials == doc.MemberEnd() || !specials->value.IsObject()) {
        error = "\"specials\": expected an object";
        return false;
    }
    for (int k = 0; k < kSimSpecialKinds; ++k) {
        if (!readInt(specials->value, kSpecialNames[k], 0, kMax, r.specials[static_cast<std::size_t>(k)], error)) {
            error = "specials: " + error;
            return false;
        }
    }
    // The moves are kept as text until here and go through the parser for move texts, whose
    // message gets the field name in front.
    if (!parseSimMoves(moves, r.moves, error)) {
        error = "\"moves\": " + error;
        return false;
    }
    out = std::move(r);
    return true;
}
