/*
 * Reads values from a parsed RapidJSON tree and reports what does not fit to a ProblemLog, along
 * with the path of the value. The readers signal failure by false or null, so a caller can carry
 * on and gather further problems. findMember is the lookup beneath readOptionalInt and findArray,
 * and both name the value through memberPath. checkKnownKeys works the other way round: it goes
 * through the keys present and reports those the caller did not list, using editDistance to
 * suggest a spelling.
 */
#include "level/JsonRead.h"

#include <algorithm>
#include <vector>

namespace json_read {

void ProblemLog::error(const std::string& path, const std::string& message) {
    // Counted even without a sink, so errors still register when nobody collects the messages.
    // Warnings leave the count alone.
    ++_errors;
    if (_sink != nullptr) _sink->push_back({ProblemSeverity::ERROR, path, message});
}

void ProblemLog::warning(const std::string& path, const std::string& message) {
    if (_sink != nullptr) _sink->push_back({ProblemSeverity::WARNING, path, message});
}

std::string memberPath(const std::string& parent, const char* key) {
    // A member of the root has no parent path and so gets no leading dot.
    return parent.empty() ? std::string(key) : parent + "." + key;
}

std::string indexPath(const std::string& parent, int index) { return parent + "[" + std::to_string(index) + "]"; }

std::string cellPath(const std::string& parent, int row, int column) {
    return indexPath(indexPath(parent, row), column);
}

const char* describeType(const rapidjson::Value& value) {
    if (value.IsNull()) return "null";
    if (value.IsBool()) return "a boolean";
    if (value.IsObject()) return "an object";
    if (value.IsArray()) return "an array";
    if (value.IsString()) return "a string";
    if (value.IsInt64() || value.IsUint64()) return "an integer";
    return "a fractional number";
}

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    // RapidJSON's FindMember may only be called on an object. The returned pointer refers into the
    // tree and lasts no longer than it.
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readInt(const rapidjson::Value& value, const std::string& path, int64_t min, int64_t max, int64_t& out,
             ProblemLog& log) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    // An integer above the int64_t maximum is still an integer, so it is reported as out of range
    // before the type check below could call it a wrong type.
    if (value.IsUint64() && !value.IsInt64()) {
        log.error(path, std::to_string(value.GetUint64()) + " is out of range " + range);
        return false;
    }
    // RapidJSON stores 3.0 as a double, so it is refused here even though its value is whole.
    if (!value.IsInt64()) {
        log.error(path, std::string("expected an integer, found ") + describeType(value));
        return false;
    }
    const int64_t v = value.GetInt64();
    if (v < min || v > max) {
        log.error(path, std::to_string(v) + " is out of range " + range);
        return false;
    }
    // Written only on success; after a failure the caller's earlier value remains.
    out = v;
    return true;
}

bool readOptionalInt(const rapidjson::Value& object, const char* key, const std::string& objectPath, int64_t min,
                     int64_t max, int64_t& out, ProblemLog& log) {
    const rapidjson::Value* value = findMember(object, key);
    // An absent key counts as success and leaves out unchanged, so the caller sets the default
    // beforehand.
    if (value == nullptr) return true;
    return readInt(*value, memberPath(objectPath, key), min, max, out, log);
}

const rapidjson::Value* findArray(const rapidjson::Value& object, const char* key, const std::string& objectPath,
                                  bool required, ProblemLog& log) {
    const rapidjson::Value* value = findMember(object, key);
    const std::string path = memberPath(objectPath, key);
    // Null covers both an absent array and a wrong type. A wrong type is logged even when the
    // array is optional.
    if (value == nullptr) {
        if (required) log.error(path, "missing");
        return nullptr;
    }
    if (!value->IsArray()) {
        log.error(path, std::string("expected an array, found ") + describeType(*value));
        return nullptr;
    }
    return value;
}

// Counts the single-letter insertions, deletions and replacements that turn a into b, keeping one
// row of the table: after pass i, row[j] is the distance between the first i letters of a and the
// first j of b.
int editDistance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

void checkKnownKeys(const rapidjson::Value& object, const std::string& objectPath,
                    std::initializer_list<const char*> known, ProblemLog& log) {
    if (!object.IsObject()) return;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        const std::string_view key(it->name.GetString(), it->name.GetStringLength());
        bool isKnown = false;
        const char* nearest = nullptr;
        int nearestDistance = 0;
        for (const char* k : known) {
            if (key == k) {
                isKnown = true;
                break;
            }
            const int d = editDistance(key, k);
            // The strict comparison lets the key listed first win a tie.
            if (nearest == nullptr || d < nearestDistance) {
                nearest = k;
                nearestDistance = d;
            }
        }
        if (isKnown) continue;
        // A suggestion only when the key is plausibly a misspelling: at most a third of the
        // known key's letters differ (two for short keys).
        const int allowed = std::max(2, static_cast<int>(std::string_view(nearest ? nearest : "").size()) / 3);
        // Only the first 64 bytes of the key are quoted, which bounds the message and the path for
        // very long keys.
        std::string message = "unknown key \"" + std::string(key.substr(0, 64)) + "\"";
        // With "tutorials" known, "tutorails" is 2 edits away and 9 / 3 = 3 are allowed, so the
        // suggestion is added.
        if (nearest != nullptr && nearestDistance <= allowed) message += " (did you mean \"" + std::string(nearest) + "\"?)";
        log.error(memberPath(objectPath, std::string(key.substr(0, 64)).c_str()), message);
    }
}

}  // namespace json_read
