/*
 * Turns attempt records into a designer's report in three stages. The first sums up one level's
 * records; the second compares the levels with each other and fills in curve flags and warnings;
 * the third writes the result as JSON or CSV. The writers only print what the levels hold, so the
 * comparison has to run before them or flags and warnings come out empty. Levels marked as refused
 * carry no statistics and take a short path through the later stages.
 */
#include "sim/SimReport.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "level/TargetCodes.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Rounds to four decimals to keep the report short: 2/3 is written as 0.6667.
void writeFraction(Writer& w, double value) { w.Double(std::round(value * 10000.0) / 10000.0); }

void writeInts(Writer& w, const std::vector<int>& values) {
    w.StartArray();
    for (int v : values) w.Int(v);
    w.EndArray();
}

// Rounds for the warning texts only; the limits are compared with the unrounded fractions.
std::string percent(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %%", fraction * 100.0);
    return text;
}

}  // namespace

// The Wilson interval stays useful for few runs and for rates near 0 or 1. For 8 wins of 10, p is
// 0.8, the centre 0.717 and the half width 0.227, which gives 0.490 to 0.943. For 10 of 10 it
// still reaches down to 0.72, where a plain p ± error would shrink to a point. The final clamp
// removes what rounding may push outside 0 to 1.
std::array<double, 2> wilsonInterval(int won, int runs) {
    if (runs <= 0) return {0.0, 0.0};
    constexpr double z = 1.959964;  // two-sided 95 %
    const double n = runs;
    const double p = won / n;
    const double centre = (p + z * z / (2.0 * n)) / (1.0 + z * z / n);
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / (1.0 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Makes one pass over the records, gathering the lists and sums that the general statistics lack,
// and leaves counts, quartiles and win rate to summarizeAttempts. The time limit and the attempts
// file are not set here, and the wall time is passed as 0.
SimLevelReport summarizeLevel(const std::string& file, int number, int moveCount, const std::array<int, 3>& starScores,
                              const std::vector<SimAttemptRecord>& records) {
    SimLevelReport level;
    level.file = file;
    level.number = number;
    level.moveCount = moveCount;
    level.starScores = starScores;
    std::vector<SimAttemptResult> results;
    long cascades = 0;
    long movesTaken = 0;
    long reshuffles = 0;
    int ran = 0;
    for (const SimAttemptRecord& r : records) {
        SimAttemptResult result;
        result.attempt = r.attempt;
        result.outcome = r.outcome;
        result.movesLeft = r.movesLeft;
        result.score = r.score;
        result.stars = r.stars;
        result.movesPlayed = r.movesUsed;
        results.push_back(result);
        // These three outcomes are listed with a replay. Stuck and broken attempts then go on into
        // the scores, specials and averages below, since they did play moves; they count neither
        // as wins nor as failures.
        if (r.outcome == SimOutcome::NOT_RUN || r.outcome == SimOutcome::STUCK || r.outcome == SimOutcome::BROKEN) {
            level.stuck.push_back({r.seed, simOutcomeName(r.outcome), r.why, simAttemptReplay(r, file)});
        }
        // An attempt that did not run would only add zeros and pull the averages down.
        if (r.outcome == SimOutcome::NOT_RUN) continue;
        ++ran;
        level.scores.push_back(r.score);
        cascades += r.cascades;
        movesTaken += r.movesUsed;
        reshuffles += r.reshuffles;
        for (std::size_t k = 0; k < level.specials.size(); ++k) level.specials[k] += r.specials[k];
        if (r.outcome == SimOutcome::WON) {
            level.movesLeftOnWins.push_back(r.movesLeft);
            level.scoresOnWins.push_back(r.score);
        }
        // Every attempt of a level has the same targets: the list comes from the first one,
        // so that a level never failed still names its targets.
        for (std::size_t t = level.targets.size(); t < r.targets.size(); ++t) {
            SimTargetReport target;
            target.code = r.targets[t].code;
            target.name = TargetCodes::getName(target.code);
            level.targets.push_back(target);
        }
        // What is left of a target says something only about a failed attempt, so stuck and broken
        // ones stop here too.
        if (r.outcome != SimOutcome::FAILED) continue;
        for (std::size_t t = 0; t < r.targets.size(); ++t) {
            // Targets are matched by position, not by code. The loop above has already grown the
            // list to at least this record's length, so the index is in range.
            SimTargetReport& target = level.targets[t];
            // A finished target adds its 0 as well, so the list keeps one value for each failed
            // attempt that carries the target.
            target.remainingOnFailures.push_back(r.targets[t].remaining);
            if (r.targets[t].remaining > 0) ++target.unfinishedOnFailures;
        }
    }
    level.summary = summarizeAttempts(results, 0.0);
    const std::array<double, 2> interval = wilsonInterval(level.summary.won, level.summary.runs);
    level.winLow = interval[0];
    level.winHigh = interval[1];
    // Divides the totals, so a long attempt weighs more than a short one: 30 cascades in 10 moves
    // and 10 in 30 give 40 / 40 = 1.0, not the mean of 3.0 and 0.33.
    if (movesTaken > 0) level.cascadesPerMove = static_cast<double>(cascades) / static_cast<double>(movesTaken);
    if (ran > 0) level.reshufflesPerAttempt = static_cast<double>(reshuffles) / ran;
    return level;
}

// Works on pointers to the levels that were played, so a refused level does not break a row: its
// two neighbours are compared directly with each other. The pointers hold because the vector is
// not resized here. Flags and warnings are cleared first, so a second call, perhaps with other
// limits, does not add to the old ones.
void flagCatalogue(std::vector<SimLevelReport>& levels, const SimReportLimits& limits) {
    std::vector<SimLevelReport*> played;
    for (SimLevelReport& level : levels) {
        level.curveFlag.clear();
        level.warnings.clear();
        if (level.refused) {
            level.warnings.push_back("refused: " + level.refusal);
            continue;
        }
        played.push_back(&level);
    }
    // A plateau: three or more levels in a row whose win rates all lie within the spread, so
    // the difficulty does not move there.
    for (std::size_t start = 0; start < played.size();) {
        std::size_t end = start + 1;
        double low = played[start]->summary.winRate;
        double high = low;
        while (end < played.size()) {
            const double rate = played[end]->summary.winRate;
            // Tests the whole range of the row, not the step from one level to the next, so a slow
            // steady climb is no plateau. With a spread of 0.05, the rates 0.50, 0.52, 0.54, 0.58
            // form a row of three (range 0.04); the fourth would widen it to 0.08 and starts the
            // next row.
            if (std::max(high, rate) - std::min(low, rate) > limits.plateauSpread) break;
            low = std::min(low, rate);
            high = std::max(high, rate);
            ++end;
        }
        if (end - start >= 3) {
            for (std::size_t k = start; k < end; ++k) played[k]->curveFlag = "plateau";
        }
        // Rows do not overlap: the level that broke this one opens the next. As end is at least
        // start + 1, the loop always moves on.
        start = end;
    }
    for (std::size_t k = 0; k < played.size(); ++k) {
        SimLevelReport& level = *played[k];
        const SimBotReport& s = level.summary;
        // A spike needs a neighbour on each side to compare with; it wins over a plateau flag.
        if (k > 0 && k + 1 < played.size()) {
            const double before = played[k - 1]->summary.winRate;
            const double after = played[k + 1]->summary.winRate;
            // The drop must hold against both sides. With 0.80, 0.50, 0.78 and a drop of 0.25, the
            // middle level lies below 0.55 and below 0.53 and is a spike; with 0.80, 0.50, 0.45 it
            // is just part of a falling curve.
            if (s.winRate <= before - limits.spikeDrop && s.winRate <= after - limits.spikeDrop) {
                level.curveFlag = "spike";
                level.warnings.push_back("much harder than both neighbours: " + percent(s.winRate) + " won, against " +
                                         percent(before) + " and " + percent(after));
            }
        }
        // The star shares are taken over wins, so without a win there is nothing to divide by.
        // Both limits are strict: at 0.8, 160 three-star wins of 200 pass and 161 warn.
        if (s.won > 0) {
            const double three = static_cast<double>(s.starsOnWins[3]) / s.won;
            const double none = static_cast<double>(s.starsOnWins[0]) / s.won;
            if (three > limits.threeStarsOnWins) {
                level.warnings.push_back("three stars on " + percent(three) + " of wins: the third star score (" +
                                         std::to_string(level.starScores[2]) + ") is low");
            }
            if (none > limits.noStarOnWins) {
                level.warnings.push_back("the first star missed on " + percent(none) +
                                         " of wins: the first star score (" + std::to_string(level.starScores[0]) +
                                         ") is high");
            }
        }
        // Unlike the star limits, this one includes its own value: a win rate of exactly 0.98
        // already warns.
        if (s.runs > 0 && s.winRate >= limits.almostNeverLost) {
            level.warnings.push_back("almost never lost: " + percent(s.winRate) + " won");
        }
        if (s.stuck + s.broken + s.notRun > 0) {
            level.warnings.push_back(std::to_string(s.stuck + s.broken + s.notRun) +
                                     " attempts stuck or not run: see their replays");
        }
    }
}

// Writes the fields in a fixed order as it goes, so each Start call needs its End on every path,
// the early exit for refused levels included.
std::string simReportJson(const std::vector<SimLevelReport>& levels, const SimReportInfo& info) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("policy");
    writeString(w, info.policy);
    w.Key("seed");
    w.Uint(info.seed);
    w.Key("runs");
    w.Int(info.runs);
    w.Key("levels");
    w.StartArray();
    for (const SimLevelReport& l : levels) {
        const SimBotReport& s = l.summary;
        w.StartObject();
        w.Key("file");
        writeString(w, l.file);
        w.Key("number");
        w.Int(l.number);
        w.Key("refused");
        w.Bool(l.refused);
        // A refused level ends after its refusal and warnings. A reader of the report has to look
        // at "refused" before it asks for any of the fields below.
        if (l.refused) {
            w.Key("refusal");
            writeString(w, l.refusal);
            w.Key("warnings");
            w.StartArray();
            for (const std::string& text : l.warnings) writeString(w, text);
            w.EndArray();
            w.EndObject();
            continue;
        }
        w.Key("attempts_file");
        writeString(w, l.attemptsFile);
        w.Key("move_count");
        w.Int(l.moveCount);
        w.Key("time_limit");
        w.Int(l.timeLimit);
        w.Key("star_scores");
        w.StartArray();
        for (int v : l.starScores) w.Int(v);
        w.EndArray();
        w.Key("runs");
        w.Int(s.runs);
        w.Key("won");
        w.Int(s.won);
        w.Key("failed");
        w.Int(s.failed);
        w.Key("stuck");
        w.Int(s.stuck);
        w.Key("broken");
        w.Int(s.broken);
        w.Key("not_run");
        w.Int(s.notRun);
        w.Key("win_rate");
        writeFraction(w, s.winRate);
        w.Key("win_interval");
        w.StartArray();
        writeFraction(w, l.winLow);
        writeFraction(w, l.winHigh);
        w.EndArray();
        w.Key("moves_left_on_wins");
        writeInts(w, l.movesLeftOnWins);
        w.Key("moves_left_quartiles");
        w.StartArray();
        writeFraction(w, s.movesLeft.q1);
        writeFraction(w, s.movesLeft.median);
        writeFraction(w, s.movesLeft.q3);
        w.EndArray();
        w.Key("targets");
        w.StartArray();
        for (const SimTargetReport& t : l.targets) {
            w.StartObject();
            w.Key("code");
            w.Int(t.code);
            w.Key("name");
            writeString(w, t.name);
            w.Key("unfinished_on_failures");
            w.Int(t.unfinishedOnFailures);
            w.Key("remaining_on_failures");
            writeInts(w, t.remainingOnFailures);
            w.EndObject();
        }
        w.EndArray();
        w.Key("stars_on_wins");
        w.StartArray();
        for (int count : s.starsOnWins) w.Int(count);
        w.EndArray();
        w.Key("mean_score");
        writeFraction(w, s.meanScore);
        w.Key("scores");
        writeInts(w, l.scores);
        w.Key("scores_on_wins");
        writeInts(w, l.scoresOnWins);
        w.Key("specials");
        w.StartObject();
        for (int k = 0; k < kSimSpecialKinds; ++k) {
            w.Key(simSpecialName(k));
            w.Int(l.specials[static_cast<std::size_t>(k)]);
        }
        w.EndObject();
        w.Key("cascades_per_move");
        writeFraction(w, l.cascadesPerMove);
        w.Key("reshuffles_per_attempt");
        writeFraction(w, l.reshufflesPerAttempt);
        w.Key("stuck_attempts");
        w.StartArray();
        for (const SimStuckAttempt& a : l.stuck) {
            w.StartObject();
            w.Key("seed");
            w.Uint(a.seed);
            w.Key("outcome");
            writeString(w, a.outcome);
            w.Key("why");
            writeString(w, a.why);
            w.Key("replay");
            writeString(w, a.replay);
            w.EndObject();
        }
        w.EndArray();
        w.Key("curve_flag");
        writeString(w, l.curveFlag);
        w.Key("warnings");
        w.StartArray();
        for (const std::string& text : l.warnings) writeString(w, text);
        w.EndArray();
        w.Key("wall_seconds");
        writeFraction(w, s.wallSeconds);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    // Copies the text into the returned string before the local buffer is destroyed.
    return buffer.GetString();
}

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
std::string csvField(const std::string& text) {
    // Plain text goes through unchanged. A field such as a "b", c becomes "a ""b"", c", so its
    // comma does not split the column.
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// The header and the rows are matched by position alone: 28 columns, filled in the order of the
// pushes below. A new column has to go into the header, the played branch and the count of the
// refused branch together.
std::string simReportCsv(const std::vector<SimLevelReport>& levels) {
    std::string csv =
        "number,file,status,runs,won,failed,stuck,not_run,win_rate,win_low,win_high,moves_left_median,"
        "stars0,stars1,stars2,stars3,mean_score,star1_score,star2_score,star3_score,line,bomb,rainbow,plane,"
        "cascades_per_move,reshuffles_per_attempt,curve_flag,warnings\n";
    for (const SimLevelReport& l : levels) {
        const SimBotReport& s = l.summary;
        std::string warnings;
        // All warnings share the last column, joined with "; ". Some contain commas themselves,
        // which is why the joined text is quoted as one field.
        for (const std::string& text : l.warnings) warnings += (warnings.empty() ? "" : "; ") + text;
        std::vector<std::string> row = {std::to_string(l.number), csvField(l.file), l.refused ? "refused" : "played"};
        if (l.refused) {
            // Pads the three fields set so far with empty ones up to 27, so that the warnings land
            // in column 28 as they do for a played level.
            row.resize(27);
            row.push_back(csvField(warnings));
        } else {
            // The CSV has one column for stuck and broken attempts together, while the JSON keeps
            // them apart.
            for (int v : {s.runs, s.won, s.failed, s.stuck + s.broken, s.notRun}) row.push_back(std::to_string(v));
            row.push_back(fixed(s.winRate, 4));
            row.push_back(fixed(l.winLow, 4));
            row.push_back(fixed(l.winHigh, 4));
            row.push_back(fixed(s.movesLeft.median, 1));
            for (int v : s.starsOnWins) row.push_back(std::to_string(v));
            row.push_back(fixed(s.meanScore, 0));
            for (int v : l.starScores) row.push_back(std::to_string(v));
            // Adds one column for each special kind, so the number and order of kinds must agree
            // with the names in the header.
            for (int v : l.specials) row.push_back(std::to_string(v));
            row.push_back(fixed(l.cascadesPerMove, 3));
            row.push_back(fixed(l.reshufflesPerAttempt, 3));
            // Needs no quoting: the flag is empty, "plateau" or "spike".
            row.push_back(l.curveFlag);
            row.push_back(csvField(warnings));
        }
        for (std::size_t k = 0; k < row.size(); ++k) csv += (k == 0 ? "" : ",") + row[k];
        csv += "\n";
    }
    return csv;
}
