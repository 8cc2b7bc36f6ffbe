/*
 * Parses JSON text and copies checked fields out of it into plain variables. Each typed read
 * follows one path: it stops if an error is already recorded, looks the key up with find, checks
 * type and range, and only then writes the output. Failures go through fail into an error string
 * owned by the caller, and a non-empty string is what marks a reader as failed. A caller can
 * therefore issue a row of reads and test ok once at the end.
 */
#include "engine/core/AssetJson.h"

#include <cmath>

#include <rapidjson/error/en.h>

namespace sugar::assetjson {

bool parse(const std::string& text, rapidjson::Document& doc, std::string& error) {
    // The iterative parser keeps its own stack on the heap: deeply nested input cannot overflow
    // ours.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // On failure the byte offset comes from RapidJSON, and doc should not be read; its content
    // counts only after a true result.
    if (doc.HasParseError()) {
        error = std::string("bad JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    return true;
}

// The reader keeps references to the object and the error string, so both must outlive it. Readers
// given the same string share their failure: once one records an error, the typed reads of the
// others stop too.
FieldReader::FieldReader(const rapidjson::Value& object, std::string place, std::string& error)
    : object_(object), place_(std::move(place)), error_(error) {
    if (!object_.IsObject() && error_.empty()) error_ = place_ + ": expected an object";
}

const rapidjson::Value* FieldReader::find(const char* key) const {
    // FindMember may only be called on an object, so this test also covers a reader built on some
    // other value.
    if (!object_.IsObject()) return nullptr;
    auto it = object_.FindMember(key);
    return it == object_.MemberEnd() ? nullptr : &it->value;
}

bool FieldReader::has(const char* key) const { return find(key) != nullptr; }

void FieldReader::fail(const char* key, const std::string& message) {
    if (!error_.empty()) return;
    error_ = place_ + "." + key + ": " + message;
}

bool FieldReader::isFiniteNumber(const rapidjson::Value& v) const {
    // The type test must come first, since GetDouble requires a number.
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

void FieldReader::readDouble(const char* key, double& out, double min, double max) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (!v) return;
    if (!isFiniteNumber(*v)) return fail(key, "expected a number");
    const double d = v->GetDouble();
    // Both bounds are inclusive: with 0 to 1, exactly 1 passes and 1.5 is refused with out
    // unchanged.
    if (d < min || d > max) {
        return fail(key, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    out = d;
}

void FieldReader::readFloat(const char* key, float& out, float min, float max) {
    // Starting from the current value means a missing field writes the same number back, which
    // keeps the default.
    double d = out;
    readDouble(key, d, min, max);
    if (ok()) out = static_cast<float>(d);
}

void FieldReader::readInt(const char* key, int& out, int min, int max) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (!v) return;
    // Whole numbers are taken at 64 bits first, so 3000000000 gets the range message rather than a
    // type error or a wrapped int. A number written as 3.0 is a double to RapidJSON and is
    // refused.
    if (!v->IsInt64()) return fail(key, "expected an integer");
    const std::int64_t i = v->GetInt64();
    if (i < min || i > max) {
        return fail(key, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    out = static_cast<int>(i);
}

void FieldReader::readBool(const char* key, bool& out) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (!v) return;
    if (!v->IsBool()) return fail(key, "expected true or false");
    out = v->GetBool();
}

void FieldReader::readString(const char* key, std::string& out) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (!v) return;
    if (!v->IsString()) return fail(key, "expected a string");
    // The explicit length keeps text after an embedded zero character, which a plain C string copy
    // would cut off.
    out.assign(v->GetString(), v->GetStringLength());
}

void FieldReader::requireString(const char* key, std::string& out) {
    if (!ok()) return;
    if (!has(key)) return fail(key, "missing");
    readString(key, out);
    // By now readString has already stored the empty text in out, so out is changed even though
    // the read fails.
    if (ok() && out.empty()) fail(key, "must not be empty");
}

// False means either a missing field or a recorded error; ok tells them apart. The out buffer
// needs room for maxCount values, and elements before a bad one are already written, so callers
// read into a local array and copy it only on success.
bool FieldReader::readNumberArray(const char* key, float* out, unsigned minCount, unsigned maxCount,
                                  unsigned* count) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (!v) return false;
    if (!v->IsArray() || v->Size() < minCount || v->Size() > maxCount) {
        fail(key, minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                       : "expected an array of " + std::to_string(minCount) + " to " +
                                             std::to_string(maxCount) + " numbers");
        return false;
    }
    for (unsigned i = 0; i < v->Size(); ++i) {
        if (!isFiniteNumber((*v)[i])) {
            fail(key, "element " + std::to_string(i) + " is not a number");
            return false;
        }
        out[i] = static_cast<float>((*v)[i].GetDouble());
    }
    if (count) *count = v->Size();
    return true;
}

void FieldReader::readVec2(const char* key, Vec2& out) {
    float xy[2];
    if (readNumberArray(key, xy, 2, 2, nullptr)) out = Vec2(xy[0], xy[1]);
}

// The present flag is only ever set to true, so the caller must initialise it to false. It stays
// untouched when the field is missing or bad.
void FieldReader::readSize(const char* key, Size& out, bool* present) {
    float wh[2];
    if (!readNumberArray(key, wh, 2, 2, nullptr)) return;
    if (wh[0] < 0.0f || wh[1] < 0.0f) return fail(key, "a size cannot be negative");
    out = Size(wh[0], wh[1]);
    if (present) *present = true;
}

namespace {
// Comparing with the floor refuses fractions such as 127.5, and the range test keeps the later
// cast to a byte well defined.
bool isByte(float v) { return v >= 0.0f && v <= 255.0f && v == std::floor(v); }
}  // namespace

void FieldReader::readColor3(const char* key, Color3B& out) {
    float rgb[3];
    if (!readNumberArray(key, rgb, 3, 3, nullptr)) return;
    for (float c : rgb) {
        if (!isByte(c)) return fail(key, "colour channels are integers 0..255");
    }
    out = Color3B(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                  static_cast<std::uint8_t>(rgb[2]));
}

void FieldReader::readColor4(const char* key, Color4B& out) {
    // Alpha is preset, so [10, 20, 30] gives 10, 20, 30, 255, while a fourth element overwrites
    // it.
    float rgba[4] = {0, 0, 0, 255};
    unsigned count = 0;
    if (!readNumberArray(key, rgba, 3, 4, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        if (!isByte(rgba[i])) return fail(key, "colour channels are integers 0..255");
    }
    out = Color4B(static_cast<std::uint8_t>(rgba[0]), static_cast<std::uint8_t>(rgba[1]),
                  static_cast<std::uint8_t>(rgba[2]), static_cast<std::uint8_t>(rgba[3]));
}

void FieldReader::readScale(const char* key, float& outX, float& outY) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (!v) return;
    if (v->IsNumber()) {
        if (!isFiniteNumber(*v)) return fail(key, "expected a number");
        outX = outY = static_cast<float>(v->GetDouble());
        return;
    }
    // Anything that is not a number lands here, so a string is reported as a missing array of 2
    // numbers.
    float xy[2];
    if (readNumberArray(key, xy, 2, 2, nullptr)) {
        outX = xy[0];
        outY = xy[1];
    }
}

// The pointer leads into the parsed document and is valid only while that document lives
// unchanged. Null can mean absent, of another type, or an earlier failure, so check ok before
// treating it as absent.
const rapidjson::Value* FieldReader::array(const char* key) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (v && !v->IsArray()) {
        fail(key, "expected an array");
        return nullptr;
    }
    return v;
}

const rapidjson::Value* FieldReader::object(const char* key) {
    const rapidjson::Value* v = ok() ? find(key) : nullptr;
    if (v && !v->IsObject()) {
        fail(key, "expected an object");
        return nullptr;
    }
    return v;
}

}  // namespace sugar::assetjson
