/*
 * Turns each game event into one host call on the analytics class, with the method name and
 * signature the host registered it under. Simple events pass their values as separate arguments,
 * while level results are first written into one JSON string by levelUpJson or levelEndJson. Ends
 * and quits share one path and differ only in the method name. Nothing is stored between calls,
 * and the host's answers are ignored.
 */
#include "host/FirebaseAnalyticsHelper.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/HostRuntime.h"
#include "host/HostBridge.h"

namespace {

// The signature must describe the arguments exactly in number, order and type, since nothing here
// checks one against the other.
void send(const char* method, const char* signature, const sugar::HostArgs& args) {
    sugar::callHost(host_names::GA_HELPER, method, signature, args);
}

// JNI notation for a method that takes one string and returns nothing.
constexpr const char* kTextSignature = "(Ljava/lang/String;)V";

// Builds one flat JSON object by chained calls. The constructor opens the object and finish closes
// it, so finish comes last and is called once; keys appear in the order of the calls, and a
// repeated key would be written twice.
class JsonObject {
public:
    JsonObject() : _writer(_buffer) { _writer.StartObject(); }
    JsonObject& integer(const char* key, long long value) {
        _writer.Key(key);
        // Written as a 64-bit number, so timeMillis isn't cut to the range of an int.
        _writer.Int64(value);
        return *this;
    }
    JsonObject& text(const char* key, const std::string& value) {
        _writer.Key(key);
        // The explicit length keeps text after an embedded zero byte; the writer escapes quotes
        // and control characters.
        _writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    std::string finish() {
        // The closing brace has to be in the buffer before its text is copied out.
        _writer.EndObject();
        return std::string(_buffer.GetString(), _buffer.GetSize());
    }

private:
    // Declared before _writer because members are built in this order and the writer is
    // constructed over the buffer.
    rapidjson::StringBuffer _buffer;
    rapidjson::Writer<rapidjson::StringBuffer> _writer;
};

}  // namespace

void FirebaseAnalyticsHelper::logLevelStart(int level) { send("logLevelStart", "(I)V", {level}); }

std::string FirebaseAnalyticsHelper::levelUpJson(int levelId, long long timeMillis, int score, int addMove,
                                                 int remainMove, int useMove, const std::string& startBooster,
                                                 const std::string& levelBooster, const std::string& generateElems,
                                                 const std::string& activeElems) {
    // The temporary lives until the end of the whole expression, and finish returns a copy of the
    // text, so no reference to the buffer escapes. Level 12 gives text that starts with
    // {"levelId":12,"timeMillis":
    return JsonObject()
        .integer("levelId", levelId)
        .integer("timeMillis", timeMillis)
        .integer("score", score)
        .integer("addMove", addMove)
        .integer("remainMove", remainMove)
        .integer("useMove", useMove)
        .text("startBooster", startBooster)
        .text("levelBooster", levelBooster)
        .text("generateElems", generateElems)
        .text("activeElems", activeElems)
        .finish();
}

std::string FirebaseAnalyticsHelper::levelEndJson(int levelId, long long timeMillis, int score, int addMove,
                                                  const std::string& remainTargets, const std::string& startBooster,
                                                  const std::string& levelBooster, const std::string& generateElems,
                                                  const std::string& activeElems) {
    // Differs from the level-up object in one place: remainTargets, a text, stands where
    // remainMove and useMove would be.
    return JsonObject()
        .integer("levelId", levelId)
        .integer("timeMillis", timeMillis)
        .integer("score", score)
        .integer("addMove", addMove)
        .text("remainTargets", remainTargets)
        .text("startBooster", startBooster)
        .text("levelBooster", levelBooster)
        .text("generateElems", generateElems)
        .text("activeElems", activeElems)
        .finish();
}

void FirebaseAnalyticsHelper::logLevelUp(int levelId, long long timeMillis, int score, int addMove, int remainMove,
                                         int useMove, const std::string& startBooster, const std::string& levelBooster,
                                         const std::string& generateElems, const std::string& activeElems) {
    // The whole JSON text travels as a single string argument, hence the text signature.
    send("logLevelUp", kTextSignature,
         {levelUpJson(levelId, timeMillis, score, addMove, remainMove, useMove, startBooster, levelBooster,
                      generateElems, activeElems)});
}

void FirebaseAnalyticsHelper::logLevelEnd(int levelId, long long timeMillis, int score, int addMove,
                                          const std::string& remainTargets, const std::string& startBooster,
                                          const std::string& levelBooster, const std::string& generateElems,
                                          const std::string& activeElems) {
    // The leading 0 selects the ended event, the 1 in logLevelQuit the quit event; the remaining
    // arguments pass through in the same order.
    logLevelEndAndQuit(0, levelId, timeMillis, score, addMove, remainTargets, startBooster, levelBooster,
                       generateElems, activeElems);
}

void FirebaseAnalyticsHelper::logLevelQuit(int levelId, long long timeMillis, int score, int addMove,
                                           const std::string& remainTargets, const std::string& startBooster,
                                           const std::string& levelBooster, const std::string& generateElems,
                                           const std::string& activeElems) {
    logLevelEndAndQuit(1, levelId, timeMillis, score, addMove, remainTargets, startBooster, levelBooster,
                       generateElems, activeElems);
}

void FirebaseAnalyticsHelper::logLevelEndAndQuit(int isQuit, int levelId, long long timeMillis, int score,
                                                 int addMove, const std::string& remainTargets,
                                                 const std::string& startBooster, const std::string& levelBooster,
                                                 const std::string& generateElems, const std::string& activeElems) {
    // Both events carry the same object, so a reader of the log can tell them apart only by the
    // method name.
    send(isQuit ? "logLevelQuit" : "logLevelEnd", kTextSignature,
         {levelEndJson(levelId, timeMillis, score, addMove, remainTargets, startBooster, levelBooster, generateElems,
                       activeElems)});
}

void FirebaseAnalyticsHelper::setCurrentScene(const std::string& name) { send("setCurrentScene", kTextSignature, {name}); }

void FirebaseAnalyticsHelper::setCurrentDialog(const std::string& name) {
    send("setCurrentDialog", kTextSignature, {name});
}

void FirebaseAnalyticsHelper::clickButton(const std::string& name) { send("clickButton", kTextSignature, {name}); }

void FirebaseAnalyticsHelper::spendCoin(const std::string& item, int amount, const std::string& detail) {
    // The signature stands for string, int, string, matching the order of item, amount and detail.
    send("logSpendCoin", "(Ljava/lang/String;ILjava/lang/String;)V", {item, amount, detail});
}

void FirebaseAnalyticsHelper::earnCoin(const std::string& source, int amount, const std::string& detail) {
    send("logEarnCoin", "(Ljava/lang/String;ILjava/lang/String;)V", {source, amount, detail});
}
