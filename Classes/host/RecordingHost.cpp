/*
 * Offers the whole shared method list as one host that appends each call to a log and answers it
 * from a table keyed by method name. The log and the table share one mutex, so calls may arrive on
 * one thread while a test reads on another. Results for the game travel the other way: the send
 * functions enter HostBridge's native callbacks directly and leave the log untouched.
 */
#include "host/RecordingHost.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "host/HostBridge.h"
#include "host/HostMethods.h"
#include "host/HostValueJson.h"

std::shared_ptr<RecordingHost> RecordingHost::create() {
    std::shared_ptr<RecordingHost> host(new RecordingHost());
    // The callbacks are registered with the host itself; a strong pointer in them would make the
    // host own itself and never be freed.
    std::weak_ptr<RecordingHost> weak = host;
    for (const HostMethodInfo& info : kHostMethods) {
        const char* hostClass = info.hostClass;
        const char* method = info.method;
        host->registerMethod(hostClass, method, info.signature, [weak, hostClass, method](const sugar::HostArgs& args) {
            auto self = weak.lock();
            return self ? self->record(hostClass, method, args) : sugar::HostValue{};
        });
    }
    return host;
}

sugar::HostValue RecordingHost::record(const char* hostClass, const char* method, const sugar::HostArgs& args) {
    std::lock_guard<std::mutex> lock(_recordMutex);
    _calls.push_back(Call{hostClass, method, args});
    // Only the method name selects the answer, not the class. Without a set answer the caller gets
    // a default-constructed value.
    auto it = _answers.find(method);
    return it == _answers.end() ? sugar::HostValue{} : it->second;
}

void RecordingHost::setAnswer(const std::string& method, sugar::HostValue value) {
    std::lock_guard<std::mutex> lock(_recordMutex);
    _answers[method] = std::move(value);
}

std::vector<RecordingHost::Call> RecordingHost::calls() const {
    std::lock_guard<std::mutex> lock(_recordMutex);
    return _calls;
}

std::vector<RecordingHost::Call> RecordingHost::callsTo(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_recordMutex);
    std::vector<Call> out;
    for (const Call& c : _calls) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

void RecordingHost::clearCalls() {
    std::lock_guard<std::mutex> lock(_recordMutex);
    _calls.clear();
}

std::string RecordingHost::callsAsJsonLines() const {
    std::string out;
    // Works on the copy from `calls`, so the mutex is already free while the text is built.
    for (const Call& c : calls()) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        w.StartObject();
        w.Key("class");
        w.String(c.hostClass.c_str());
        w.Key("method");
        w.String(c.method.c_str());
        w.EndObject();
        std::string line(buffer.GetString(), buffer.GetSize());
        // For example `{"class":"AppActivity","method":"buyProduct"}` loses its last brace and
        // then gains `,"args":["pay_gems500"]}`.
        line.pop_back();  // reopen the object for the arguments
        line += ",\"args\":";
        line += hostArgsJson(c.args);
        line += "}\n";
        out += line;
    }
    return out;
}

void RecordingHost::sendPayResult(const std::string& productId, bool success) {
    HostBridge::onNativePayFinish(productId.c_str(), success);
}

void RecordingHost::sendVideoReward(int kind) { HostBridge::onRewardedVideo(0, kind); }

void RecordingHost::sendBillingReady() { HostBridge::onNativeBillingSetupSuccess(); }
