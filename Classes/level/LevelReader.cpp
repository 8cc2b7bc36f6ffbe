// LevelInfo::initWithJson / initWithText: reads a whole level file with every check the game
// needs to stay in bounds. All problems are collected first; only a file without errors
// replaces what the level held.
#include <new>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "level/JsonLocate.h"
#include "level/JsonRead.h"
#include "level/LevelFileLimits.h"
#include "level/LevelInfo.h"

using json_read::ProblemLog;

namespace {

// Accepted entries are packed at targetCount, not stored at their file index. Entries (1, 20), (0,
// 0), (32, 12) fill slots 0 and 1, so code outside may loop from 0 to targetCount without meeting
// a gap.
void readTargets(const rapidjson::Value& root, LevelInfo& level, ProblemLog& log) {
    const rapidjson::Value* targets = json_read::findArray(root, "targets", "", true, log);
    if (targets == nullptr) return;
    const int size = static_cast<int>(targets->Size());
    if (size > kMaxLevelTargets) {
        // The number 4 is spelled out in the text, so it has to change together with
        // kMaxLevelTargets.
        log.warning("targets", std::to_string(size) + " entries, only the first 4 are read");
    }
    for (int i = 0; i < size && i < kMaxLevelTargets; ++i) {
        const rapidjson::Value& entry = (*targets)[i];
        const std::string path = json_read::indexPath("targets", i);
        if (!entry.IsObject()) {
            // The loop goes on after a bad entry so that one pass reports the problems of the
            // later entries too.
            log.error(path, std::string("expected an object, found ") + json_read::describeType(entry));
            continue;
        }
        json_read::checkKnownKeys(entry, path, {"target", "count"}, log);
        int64_t code = 0;
        int64_t count = 0;
        // Both keys are read so that both can report their problems.
        const bool codeOk = json_read::readOptionalInt(entry, "target", path, LevelFileLimits::kMinInt,
                                                       LevelFileLimits::kMaxInt, code, log);
        const bool countOk = json_read::readOptionalInt(entry, "count", path, LevelFileLimits::kMinInt,
                                                        LevelFileLimits::kMaxTargetCount, count, log);
        if (!codeOk || !countOk) continue;
        if (TargetCodes::isValid(static_cast<int>(code)) && count > 0) {
            level.targetInfos[level.targetCount++] = {static_cast<int>(code), static_cast<int>(count)};
        } else if (code != 0 || count != 0) {
            const std::string why = !TargetCodes::isValid(static_cast<int>(code))
                                        ? "code " + std::to_string(code) + " is not a target code (1..34)"
                                        : "count " + std::to_string(count) + " is not above 0";
            log.warning(path, why + "; slot not used");
        }
    }
}

// Too few scores is an error, too many only a warning. With two entries the error is logged and
// both are still range-checked, so their own problems show up in the same run.
void readScores(const rapidjson::Value& root, LevelInfo& level, ProblemLog& log) {
    const rapidjson::Value* scores = json_read::findArray(root, "scores", "", true, log);
    if (scores == nullptr) return;
    const int size = static_cast<int>(scores->Size());
    if (size < LevelInfo::kStarCount) {
        log.error("scores", std::to_string(size) + (size == 1 ? " entry" : " entries") + ", expected 3");
    } else if (size > LevelInfo::kStarCount) {
        log.warning("scores", std::to_string(size) + " entries, only the first 3 are read");
    }
    for (int i = 0; i < size && i < LevelInfo::kStarCount; ++i) {
        int64_t score = 0;
        if (json_read::readInt((*scores)[i], json_read::indexPath("scores", i), 0, LevelFileLimits::kMaxScore, score,
                               log)) {
            level.starScores[i] = static_cast<int>(score);
        }
    }
}

// The array is flat, a colour followed by its weight: [1, 3, 2, 5] holds the pairs (1, 3) at index
// 0 and (2, 5) at index 2. The array is optional, and without it the table is left as it was.
void readColors(const rapidjson::Value& root, LevelInfo& level, ProblemLog& log) {
    const rapidjson::Value* colors = json_read::findArray(root, "colors", "", false, log);
    if (colors == nullptr) return;
    const int size = static_cast<int>(colors->Size());
    // Testing i + 1 keeps the weight inside the array. With five numbers the loop reads the pairs
    // at 0 and 2, and the number at index 4 is left for the check after the loop.
    for (int i = 0; i + 1 < size; i += 2) {
        int64_t color = 0;
        int64_t weight = 0;
        bool ok = json_read::readInt((*colors)[i], json_read::indexPath("colors", i), LevelFileLimits::kMinInt,
                                     LevelFileLimits::kMaxInt, color, log);
        // The call stands to the left of && so that it runs even when the colour was bad. With the
        // operands swapped, a bad colour would hide the problem of its weight.
        ok = json_read::readInt((*colors)[i + 1], json_read::indexPath("colors", i + 1), LevelFileLimits::kMinInt,
                                LevelFileLimits::kMaxColorWeight, weight, log) &&
             ok;
        if (!ok) continue;
        const std::string path = json_read::indexPath("colors", i);
        const std::string pair = "pair (" + std::to_string(color) + ", " + std::to_string(weight) + ")";
        if (!isPieceColor(static_cast<int>(color)) || weight <= 0) {
            log.warning(path, pair + " ignored: the colour must be 1..6 and the weight above 0");
            continue;
        }
        // Tested after the pair itself, so ignored pairs take no room, and before the writes
        // below, which would otherwise run past the end of colors and colorWeights.
        if (level.colorCount >= LevelInfo::kMaxColors) {
            log.warning(path, pair + " ignored: the table already holds six colours");
            continue;
        }
        // A repeated colour is only reported. The break leaves this search, not the loop over the
        // pairs, so the pair is still added and the colour then holds two entries with their own
        // weights.
        for (int k = 0; k < level.colorCount; ++k) {
            if (toInt(level.colors[k]) == color) {
                log.warning(path, "colour " + std::to_string(color) + " is listed twice");
                break;
            }
        }
        level.colors[level.colorCount] = static_cast<CandyColor>(color);
        // Weights are kept multiplied by kColorWeightScale; whoever shows them in file units has
        // to divide by it, as the level summary does.
        level.colorWeights[level.colorCount] = static_cast<int>(weight) * LevelInfo::kColorWeightScale;
        ++level.colorCount;
    }
    if (size % 2 != 0)
        log.warning(json_read::indexPath("colors", size - 1), "trailing number without a weight; ignored");
}

// Each board is created on the heap. A board that reads well goes into level.boards as a pointer;
// one that fails is deleted here, and the loop goes on so that later boards are checked as well.
void readBoards(const rapidjson::Value& root, LevelInfo& level, LevelProblems* problems, ProblemLog& log) {
    const rapidjson::Value* boards = json_read::findArray(root, "boards", "", false, log);
    if (boards == nullptr) return;
    for (int k = 0; k < static_cast<int>(boards->Size()); ++k) {
        auto* board = new BoardInfo();
        const std::string path = json_read::indexPath("boards", k);
        if (board->init(k, (*boards)[k], problems, path.c_str())) {
            level.boards.add(board);
        } else {
            delete board;
            // init() was given the problem list but not this log, so the failure has to be noted
            // here. The log's error count is what makes initWithJson refuse the level; without
            // this line a level could load with a board missing.
            log.noteError();
        }
    }
}

// Works like readBoards, but a step is a local object, so a failed one needs no delete. Its
// failure is noted in the log for the same reason.
void readTutorials(const rapidjson::Value& root, LevelInfo& level, LevelProblems* problems, ProblemLog& log) {
    const rapidjson::Value* tutorials = json_read::findArray(root, "tutorials", "", false, log);
    if (tutorials == nullptr) return;
    for (int j = 0; j < static_cast<int>(tutorials->Size()); ++j) {
        TutorialInfo step;
        const std::string path = json_read::indexPath("tutorials", j);
        if (step.init(j, (*tutorials)[j], problems, path.c_str())) {
            level.tutorials.add(step);
        } else {
            log.noteError();
        }
    }
}

// "time" above 0 makes the level timed: the clock, not the moves, runs out. 0 or absent keeps
// it limited by moves.
void readTimeLimit(const rapidjson::Value& root, LevelInfo& level, ProblemLog& log) {
    // Set before anything can return, so that an absent, zero or bad time leaves the level limited
    // by moves.
    level.usesMoves = true;
    const rapidjson::Value* time = json_read::findMember(root, "time");
    if (time == nullptr) return;
    int64_t seconds = 0;
    // The range is tested here ahead of readInt to give a message that speaks of seconds and
    // explains 0. IsInt64 has to come first because GetInt64 may only be called on such a number;
    // other types fall through to readInt.
    if (time->IsInt64() && (time->GetInt64() < 0 || time->GetInt64() > LevelFileLimits::kMaxTimeLimit)) {
        log.error("time", std::to_string(time->GetInt64()) + " seconds is out of range 1.." +
                              std::to_string(LevelFileLimits::kMaxTimeLimit) + " (0 or absent: the level counts moves)");
        return;
    }
    // A time of 0 passes the range and ends here without a message, while 90 goes on to set
    // timeLimit to 90.
    if (!json_read::readInt(*time, "time", 0, LevelFileLimits::kMaxTimeLimit, seconds, log) || seconds == 0) return;
    level.usesMoves = false;
    level.timeLimit = static_cast<int>(seconds);
    // readLevel has already stored the move count by now; usesMoves is what tells the rest of the
    // code to disregard it.
    if (json_read::findMember(root, "movecount") != nullptr) {
        log.warning("movecount", "not used: the level is timed by \"time\"");
    }
}

// Only a root that is not an object stops the reading, since the lookups below need an object.
// After that every section is read even when an earlier one failed, so a designer sees the
// problems of all of them at once.
void readLevel(const rapidjson::Value& root, LevelInfo& level, LevelProblems* problems, ProblemLog& log) {
    if (!root.IsObject()) {
        log.error("", std::string("the file holds ") + json_read::describeType(root) + ", expected a JSON object");
        return;
    }
    // "picture" and "legend" draw the level for the people who read the file (test levels do);
    // the game reads nothing from them. Any other key is a typo or a mistake.
    json_read::checkKnownKeys(
        root, "", {"movecount", "time", "targets", "scores", "colors", "boards", "tutorials", "picture", "legend"},
        log);
    int64_t moves = 0;
    if (json_read::readOptionalInt(root, "movecount", "", 0, LevelFileLimits::kMaxMoveCount, moves, log)) {
        level.moveCount = static_cast<int>(moves);
    }
    // Has to follow the reading of movecount only in the sense that both write separate fields;
    // the choice between them rests on usesMoves.
    readTimeLimit(root, level, log);
    readTargets(root, level, log);
    readScores(root, level, log);
    readColors(root, level, log);
    readBoards(root, level, problems, log);
    readTutorials(root, level, problems, log);
}

// Logs a problem of the text itself with its line and column.
void textError(ProblemLog& log, LevelProblems* problems, std::string_view text, size_t offset,
               const std::string& message) {
    // The offset counts bytes from the start of this text, so the caller must pass the same view
    // that the offset was found in.
    const TextPlace place = placeOfOffset(text, offset);
    log.error("", message + " (line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ")");
    // The log writes to this same list, so the last entry is the one logged just above; nothing
    // may be logged in between. Callers may pass no list at all.
    if (problems != nullptr && !problems->empty()) {
        problems->back().line = place.line;
        problems->back().column = place.column;
    }
}

}  // namespace

// Everything is read into a scratch level, so a refused file leaves this object untouched. The
// decision uses the log's own count, not the list, and so works when problems is null. Warnings do
// not prevent loading.
bool LevelInfo::initWithJson(const rapidjson::Value& json, LevelProblems* problems) {
    ProblemLog log(problems);
    try {
        LevelInfo fresh;
        readLevel(json, fresh, problems, log);
        if (log.errorCount() > 0) return false;
        // Must stay behind the error check: this is the one step that changes the object.
        takeFrom(fresh);
        return true;
    } catch (const std::bad_alloc&) {
        log.error("", "out of memory while reading the level");
        return false;
    }
}

// Strips the mark, refuses NUL bytes, parses, and hands the document to initWithJson. Lines and
// columns are counted after the mark has been removed, since the parser sees the text from there
// on.
bool LevelInfo::initWithText(std::string_view text, LevelProblems* problems) {
    ProblemLog log(problems);
    // Editors may save a byte order mark; it is not part of the JSON text.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The parser stops at a NUL byte as at the end of the text: whatever follows one would be
    // silently dropped, so the file is refused instead. A level file is text.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // This also refuses a single NUL at the very end, for instance when a caller counts the
        // terminator of a C string in the length.
        textError(log, problems, text, nul, "not JSON: a NUL byte, and nothing may follow the end of the text");
        return false;
    }
    try {
        rapidjson::Document document;
        // Iterative parsing keeps deeply nested input off the call stack; the encoding check
        // keeps invalid UTF-8 out of tutorial texts.
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                               text.size());
        if (document.HasParseError()) {
            textError(log, problems, text, document.GetErrorOffset(),
                      std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
            return false;
        }
        // initWithJson keeps its own log over the same list, so the result has to come from its
        // return value; the log here knows nothing of its errors. The document stays alive until
        // that call is done.
        return initWithJson(document, problems);
    } catch (const std::bad_alloc&) {
        log.error("", "out of memory while parsing the level");
        return false;
    }
}
