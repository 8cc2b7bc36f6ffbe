// RecordingHost: a host for tests and the scripted driver. It offers every host method, records
// each call with its arguments in order, and answers queries with values the test sets (false,
// 0 or an empty text until then). Its answers to the game (a purchase result, a video reward)
// are sent only when the test says so: later, late, twice or never, from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/HostRuntime.h"

class RecordingHost : public sugar::HostRuntime {
public:
    struct Call {
        std::string hostClass;
        std::string method;
        sugar::HostArgs args;
    };

    // A host that records into itself; install it with sugar::setHostRuntime.
    static std::shared_ptr<RecordingHost> create();

    // The answer of a query method ("hasRewardVideoAds", "getSkuDetailsForInApp", ...).
    void setAnswer(const std::string& method, sugar::HostValue value);
    std::vector<Call> calls() const;
    // The calls to one method, in order.
    std::vector<Call> callsTo(const std::string& method) const;
    void clearCalls();
    // Every recorded call as a JSON line {"class": ..., "method": ..., "args": [...]}.
    std::string callsAsJsonLines() const;

    // The host's answers to the game, as its native callbacks.
    static void sendPayResult(const std::string& productId, bool success);
    static void sendVideoReward(int kind);
    static void sendBillingReady();

private:
    RecordingHost() = default;
    sugar::HostValue record(const char* hostClass, const char* method, const sugar::HostArgs& args);

    mutable std::mutex _recordMutex;
    std::vector<Call> _calls;
    std::map<std::string, sugar::HostValue> _answers;
};
