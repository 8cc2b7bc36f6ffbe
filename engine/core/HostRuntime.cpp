/*
 * Keeps a table of callable methods and routes calls to the table installed at that moment.
 * callHost fetches the host and then the method, each under its own lock, and runs the method with
 * neither lock held, so a method may itself register methods or replace the host. The typed
 * readers then unpack the answer.
 */
#include "engine/core/HostRuntime.h"

namespace sugar {

namespace {

// The separator keeps class "ab" with method "c" apart from class "a" with method "bc".
std::string methodKey(const std::string& hostClass, const std::string& method, const std::string& signature) {
    // '\n' cannot appear in any of the three parts of a real host method.
    return hostClass + '\n' + method + '\n' + signature;
}

std::mutex& installMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<HostRuntime>& installed() {
    static std::shared_ptr<HostRuntime> host = std::make_shared<HostRuntime>();
    return host;
}

}  // namespace

void HostRuntime::registerMethod(const std::string& hostClass, const std::string& method,
                                 const std::string& signature, HostMethod fn) {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods[methodKey(hostClass, method, signature)] = std::make_shared<const HostMethod>(std::move(fn));
}

void HostRuntime::removeMethod(const std::string& hostClass, const std::string& method, const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.erase(methodKey(hostClass, method, signature));
}

std::shared_ptr<const HostMethod> HostRuntime::findMethod(const std::string& hostClass, const std::string& method,
                                                          const std::string& signature) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _methods.find(methodKey(hostClass, method, signature));
    // A method registered with an empty function counts as absent, since calling it would throw.
    if (it == _methods.end() || !*it->second) return nullptr;
    return it->second;
}


std::shared_ptr<HostRuntime> installedHostRuntime() {
    std::lock_guard<std::mutex> lock(installMutex());
    return installed();
}

void setHostRuntime(std::shared_ptr<HostRuntime> host) {
    std::lock_guard<std::mutex> lock(installMutex());
    // Null installs a fresh host without methods, so installedHostRuntime never returns null and
    // callHost needs no check.
    installed() = host ? std::move(host) : std::make_shared<HostRuntime>();
}

HostValue callHost(const std::string& hostClass, const std::string& method, const std::string& signature,
                   const HostArgs& args) {
    const auto host = installedHostRuntime();
    const auto fn = host->findMethod(hostClass, method, signature);
    // The two shared pointers keep host and function alive during the call, even if either is
    // replaced meanwhile.
    return fn ? (*fn)(args) : HostValue{};
}

bool hostBool(const HostValue& v, bool fallback) {
    const bool* b = std::get_if<bool>(&v);
    return b ? *b : fallback;
}

int hostInt(const HostValue& v, int fallback) {
    // No conversion takes place: a bool or float answer gives the fallback.
    const int* i = std::get_if<int>(&v);
    return i ? *i : fallback;
}

float hostFloat(const HostValue& v, float fallback) {
    const float* f = std::get_if<float>(&v);
    return f ? *f : fallback;
}

std::string hostString(const HostValue& v, const std::string& fallback) {
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : fallback;
}

}  // namespace sugar
