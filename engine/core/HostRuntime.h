// The host runtime the game calls into: a host is a table of static methods, each found by its
// class, method name and type signature ("AdsController", "showRewardVideoAds", "(I)V"), as a
// phone host exposes them. A lookup that finds nothing lets the caller use its default result,
// so a host may offer any subset (or nothing at all). Answers to the game come back through
// native callbacks the game posts to the main thread (see sugar::runOnMainThread).
// The installed host may be replaced at any time from the main thread; lookups are thread-safe.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace sugar {

// One argument or result of a host call: none (void), a boolean, an integer, a float or a text.
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;
using HostArgs = std::vector<HostValue>;
using HostMethod = std::function<HostValue(const HostArgs&)>;

class HostRuntime {
public:
    virtual ~HostRuntime() = default;

    // Adds or replaces a method.
    void registerMethod(const std::string& hostClass, const std::string& method,
                        const std::string& signature, HostMethod fn);
    void removeMethod(const std::string& hostClass, const std::string& method, const std::string& signature);
    // The method, or null when the host has none with exactly this class, name and signature.
    std::shared_ptr<const HostMethod> findMethod(const std::string& hostClass, const std::string& method,
                                                 const std::string& signature) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<const HostMethod>> _methods;
};

// The installed host; a host without methods until one is installed.
std::shared_ptr<HostRuntime> installedHostRuntime();
void setHostRuntime(std::shared_ptr<HostRuntime> host);

// One call of the installed host's method: its answer, or an empty value when the host has no
// method of that class, name and signature.
HostValue callHost(const std::string& hostClass, const std::string& method, const std::string& signature,
                   const HostArgs& args = {});

// Helpers for typed answers: the value when it holds the type, else the default.
bool hostBool(const HostValue& v, bool fallback = false);
int hostInt(const HostValue& v, int fallback = 0);
float hostFloat(const HostValue& v, float fallback = 0.0f);
std::string hostString(const HostValue& v, const std::string& fallback = "");

}  // namespace sugar
