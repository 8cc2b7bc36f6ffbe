/*
 * Reads one tutorial step from JSON and answers what the overlay needs to know about its pointing
 * hand. init hands the work to readStep, which gathers everything into locals, logs problems with
 * their paths and fills the step only when no error was counted. The hand's index and direction
 * are stored as read; showsHand and getHandAnimationName interpret them later.
 */
#include "level/TutorialInfo.h"

#include <new>

#include "level/JsonRead.h"
#include "level/LevelFileLimits.h"

using json_read::ProblemLog;

namespace {

bool readStep(TutorialInfo& step, const rapidjson::Value& json, const std::string& path, ProblemLog& log) {
    if (!json.IsObject()) {
        log.error(path, std::string("expected an object, found ") + json_read::describeType(json));
        return false;
    }
    json_read::checkKnownKeys(json, path, {"num", "key", "hand_cell", "hand_dir"}, log);
    const rapidjson::Value* num = json_read::findArray(json, "num", path, true, log);
    const std::string numPath = json_read::memberPath(path, "num");
    if (num != nullptr && num->Size() < 2) {
        log.error(numPath, std::to_string(num->Size()) + (num->Size() == 1 ? " entry" : " entries") +
                               ", expected at least 2 (kind and text position)");
        // Dropping the array skips the number block below, while the text and hand members are
        // still checked, so one pass can report several problems.
        num = nullptr;
    }
    int64_t numbers[2] = {0, 1};
    pro::List<pro::IntVec2> squares;
    if (num != nullptr) {
        const int size = static_cast<int>(num->Size());
        int64_t values[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            json_read::readInt((*num)[i], json_read::indexPath(numPath, i), LevelFileLimits::kMinInt,
                               LevelFileLimits::kMaxInt, numbers[i], log);
        }
        // The numbers after the first two are row and column pairs. [1, 1, 3, 4, 3, 5] gives the
        // squares (3, 4) and (3, 5); with 7 entries the loop stops after index 5, and index 6 gets
        // the warning below.
        for (int i = 2; i + 1 < size; i += 2) {
            bool ok = json_read::readInt((*num)[i], json_read::indexPath(numPath, i), LevelFileLimits::kMinInt,
                                         LevelFileLimits::kMaxInt, values[0], log);
            // The read stands before "&& ok" so that the column is checked even when the row has
            // failed.
            ok = json_read::readInt((*num)[i + 1], json_read::indexPath(numPath, i + 1), LevelFileLimits::kMinInt,
                                    LevelFileLimits::kMaxInt, values[1], log) &&
                 ok;
            if (!ok) continue;
            const pro::IntVec2 square{static_cast<int>(values[0]), static_cast<int>(values[1])};
            if (!square.isOnGrid()) {
                // Squares are read by the board and the overlay; one off the grid is dropped here.
                log.warning(json_read::indexPath(numPath, i), "square [" + std::to_string(square.x) + "][" +
                                                                  std::to_string(square.y) +
                                                                  "] is off the 10 x 9 grid; ignored");
                continue;
            }
            squares.add(square);
        }
        if (size > 2 && size % 2 != 0) {
            log.warning(json_read::indexPath(numPath, size - 1), "trailing number without a column; ignored");
        }
        // An unknown kind only draws a warning: the step is still accepted and keeps the number.
        if (numbers[0] != TutorialInfo::KIND_MESSAGE && numbers[0] != TutorialInfo::KIND_GUIDED) {
            log.warning(json_read::indexPath(numPath, 0),
                        "kind " + std::to_string(numbers[0]) + " is neither a message (0) nor a guided move (1)");
        }
    }

    std::string text;
    if (const rapidjson::Value* key = json_read::findMember(json, "key")) {
        if (key->IsString()) {
            // Passing the length keeps the whole string, even if it contains a null character.
            text.assign(key->GetString(), key->GetStringLength());
        } else {
            log.error(json_read::memberPath(path, "key"),
                      std::string("expected a string, found ") + json_read::describeType(*key));
        }
    }
    int64_t handSquare = 0;
    int64_t handDirection = 0;
    json_read::readOptionalInt(json, "hand_cell", path, LevelFileLimits::kMinInt, LevelFileLimits::kMaxInt, handSquare,
                               log);
    json_read::readOptionalInt(json, "hand_dir", path, LevelFileLimits::kMinInt, LevelFileLimits::kMaxInt,
                               handDirection, log);
    // Errors end here, before the first write to the step; warnings do not, so a step with a
    // dropped square is still accepted.
    if (log.errorCount() > 0) return false;

    TutorialInfo::convertLineBreaks(text);
    step.kind = static_cast<int>(numbers[0]);
    step.textPosition = static_cast<int>(numbers[1]);
    step.squares = squares;
    step.text = std::move(text);
    step.handSquare = static_cast<int>(handSquare);
    step.handDirection = static_cast<int>(handDirection);
    return true;
}

}  // namespace

bool TutorialInfo::init(int /*index*/, const rapidjson::Value& json, LevelProblems* problems, const char* path) {
    ProblemLog log(problems);
    const std::string stepPath = path != nullptr ? path : "";
    try {
        return readStep(*this, json, stepPath, log);
    } catch (const std::bad_alloc&) {
        log.error(stepPath, "out of memory while reading the tutorial step");
        return false;
    }
}

// The kind, text position and hand values stay as they were; without squares showsHand is false
// whatever they hold.
void TutorialInfo::free() {
    squares.clear();
    text.clear();
}

// The index is tested here rather than on reading: with two squares, a hand_cell of 2 or -1 just
// hides the hand.
bool TutorialInfo::showsHand() const { return handDirection != 0 && handSquare >= 0 && handSquare < squares.count; }

const char* TutorialInfo::getHandAnimationName() const {
    switch (handDirection) {
    case 0: return nullptr;
    case 2: return "up";
    case 3: return "right";
    case 4: return "left";
    default: return "down";
    }
}

void TutorialInfo::convertLineBreaks(std::string& text) {
    // Writing the bound as i + 1 keeps an empty text out of the loop, where size() - 1 would wrap
    // around. Two characters replace two, so no index shifts.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && text[i + 1] == 'n') {
            text[i] = '\r';
            text[i + 1] = '\n';
            ++i;
        }
    }
}
