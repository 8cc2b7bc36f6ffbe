#include "level/JsonRead.h"

namespace json_read {

void ProblemLog::error(const std::string& path, const std::string& message) {
    ++_errors;
    if (_sink != nullptr) _sink->push_back({ProblemSeverity::ERROR, path, message});
}

void ProblemLog::warning(const std::string& path, const std::string& message) {
    if (_sink != nullptr) _sink->push_back({ProblemSeverity::WARNING, path, message});
}

std::string memberPath(const std::string& parent, const char* key) {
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
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readInt(const rapidjson::Value& value, const std::string& path, int64_t min, int64_t max, int64_t& out,
             ProblemLog& log) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    if (value.IsUint64() && !value.IsInt64()) {
        log.error(path, std::to_string(value.GetUint64()) + " is out of range " + range);
        return false;
    }
    if (!value.IsInt64()) {
        log.error(path, std::string("expected an integer, found ") + describeType(value));
        return false;
    }
    const int64_t v = value.GetInt64();
    if (v < min || v > max) {
        log.error(path, std::to_string(v) + " is out of range " + range);
        return false;
    }
    out = v;
    return true;
}

bool readOptionalInt(const rapidjson::Value& object, const char* key, const std::string& objectPath, int64_t min,
                     int64_t max, int64_t& out, ProblemLog& log) {
    const rapidjson::Value* value = findMember(object, key);
    if (value == nullptr) return true;
    return readInt(*value, memberPath(objectPath, key), min, max, out, log);
}

const rapidjson::Value* findArray(const rapidjson::Value& object, const char* key, const std::string& objectPath,
                                  bool required, ProblemLog& log) {
    const rapidjson::Value* value = findMember(object, key);
    const std::string path = memberPath(objectPath, key);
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

}  // namespace json_read
