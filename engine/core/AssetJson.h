// Reading our own asset files (layouts, atlases, particle parameters) from JSON: parsing that
// never recurses on the input, and typed field reads that check type and range before touching
// a value, so a malformed file ends in one clear message ("root.children[2].opacity: ...")
// instead of an assertion or a crash. The first error wins; later reads of a failed reader do
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace sugar::assetjson {

// Parses text into doc; false with a message (and the byte offset) on bad JSON. Nesting depth
// is limited only by memory, never by the stack.
bool parse(const std::string& text, rapidjson::Document& doc, std::string& error);

// Reads optional fields of one JSON object. A missing field leaves the output unchanged; a
// field of the wrong type or out of range records an error naming the place.
class FieldReader {
public:
    FieldReader(const rapidjson::Value& object, std::string place, std::string& error);

    bool ok() const { return error_.empty(); }
    bool has(const char* key) const;
    const std::string& place() const { return place_; }
    // Records "place.key: message" unless an error is already recorded.
    void fail(const char* key, const std::string& message);

    void readFloat(const char* key, float& out, float min, float max);
    void readDouble(const char* key, double& out, double min, double max);
    void readInt(const char* key, int& out, int min, int max);
    void readBool(const char* key, bool& out);
    void readString(const char* key, std::string& out);
    // Non-empty string required (the field must be present).
    void requireString(const char* key, std::string& out);
    // [x, y] of finite numbers.
    void readVec2(const char* key, Vec2& out);
    // [width, height], both finite and >= 0. Sets *present when given.
    void readSize(const char* key, Size& out, bool* present = nullptr);
    // [r, g, b] with bytes 0..255.
    void readColor3(const char* key, Color3B& out);
    // [r, g, b] or [r, g, b, a] with bytes 0..255 (a defaults to 255).
    void readColor4(const char* key, Color4B& out);
    // A number for both components, or [x, y].
    void readScale(const char* key, float& outX, float& outY);

    // The field as an array or object; null when absent (and an error when of another type).
    const rapidjson::Value* array(const char* key);
    const rapidjson::Value* object(const char* key);

    // The field itself, null when absent.
    const rapidjson::Value* find(const char* key) const;

private:
    bool isFiniteNumber(const rapidjson::Value& v) const;
    bool readNumberArray(const char* key, float* out, unsigned minCount, unsigned maxCount, unsigned* count);

    const rapidjson::Value& object_;
    std::string place_;
    std::string& error_;
};

}  // namespace sugar::assetjson
