// Checked reading of level-file JSON: typed lookups that never assert or read outside a value,
// and a log that records each problem with its place in the file ("boards[1].map[4]").
// Used by the level, board and tutorial readers only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "level/LevelProblem.h"

namespace json_read {

// Collects problems into an optional list and counts the errors in any case.
class ProblemLog {
public:
    explicit ProblemLog(LevelProblems* sink) : _sink(sink) {}

    void error(const std::string& path, const std::string& message);
    void warning(const std::string& path, const std::string& message);
    // Counts an error that another reader already reported to the same list.
    void noteError() { ++_errors; }
    int errorCount() const { return _errors; }

private:
    LevelProblems* _sink;
    int _errors = 0;
};

std::string memberPath(const std::string& parent, const char* key);
std::string indexPath(const std::string& parent, int index);
std::string cellPath(const std::string& parent, int row, int column);

// "a string", "an array", "a fractional number", ... for messages.
const char* describeType(const rapidjson::Value& value);

// The member of an object, or null when absent or when `object` is not an object.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key);

// Reads an integer in [min, max]. Logs an error and returns false for another type or a value
// out of range; `out` is then unchanged.
bool readInt(const rapidjson::Value& value, const std::string& path, int64_t min, int64_t max, int64_t& out,
             ProblemLog& log);

// Like readInt for an optional member: an absent member returns true and leaves `out` alone.
bool readOptionalInt(const rapidjson::Value& object, const char* key, const std::string& objectPath, int64_t min,
                     int64_t max, int64_t& out, ProblemLog& log);

// The member as an array: null, with an error, when it is absent (if required) or not an
// array. An absent optional member gives null without a problem.
const rapidjson::Value* findArray(const rapidjson::Value& object, const char* key, const std::string& objectPath,
                                  bool required, ProblemLog& log);

// Refuses every member of `object` whose key is not in `known` (a typo such as "movecont"
// would otherwise be read as an absent key): an error at the key's path that names the key
// and, when one is close, the nearest known key.
void checkKnownKeys(const rapidjson::Value& object, const std::string& objectPath,
                    std::initializer_list<const char*> known, ProblemLog& log);

// The number of single-character insertions, deletions and replacements that turn a into b.
int editDistance(std::string_view a, std::string_view b);

}  // namespace json_read
