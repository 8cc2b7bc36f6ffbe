#include "engine/core/ParticleSystem.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/AssetJson.h"
#include "engine/core/AssetResolver.h"
#include "engine/core/FileUtils.h"

namespace sugar {

namespace {

// The key of a system's own step timer: short enough to be kept inside the string, so that
// scheduling and unscheduling it (every effect entering and leaving the scene) allocates no text.
const std::string& stepKey() {
    static const std::string key = "particle_step";
    return key;
}
constexpr float BIG = 1.0e6f;
constexpr double TIME_EPSILON = 1e-6;  // seconds

std::string& lastError() {
    thread_local std::string error;  // the last failure of a load on this thread
    return error;
}

}  // namespace

// Our particle parameters, every field optional:
//   { "duration": -1, "life": 1.0, "lifeVariance": 0.2, "emissionRate": 30, "maxParticles": 50,
//     "texture": "images/particlePieces/ice_oven.png", "startSize": 20, "startSizeVariance": 4,
//     "endSize": 4, "endSizeVariance": 0, "speed": 120, "speedVariance": 30, "angle": 90,
//     "angleVariance": 180, "gravity": [0, -300], "positionVariance": [10, 10],
//     "startColor": [255, 255, 255, 255], "endColor": [255, 255, 255, 0],
//     "additive": false, "followsEmitter": false }
bool parseParticleConfig(const std::string& text, ParticleConfig& out, std::string& error) {
    rapidjson::Document doc;
    if (!assetjson::parse(text, doc, error)) return false;
    ParticleConfig c;
    assetjson::FieldReader r(doc, "particle", error);
    r.readFloat("duration", c.durationSeconds, -1.0f, BIG);
    if (r.ok() && c.durationSeconds < 0.0f && c.durationSeconds != ParticleConfig::DURATION_INFINITY) {
        r.fail("duration", "seconds >= 0, or -1 for an endless effect");
    }
    r.readFloat("life", c.lifeSeconds, 0.0f, BIG);
    r.readFloat("lifeVariance", c.lifeVarianceSeconds, 0.0f, BIG);
    r.readFloat("emissionRate", c.emissionRatePerSecond, 0.0f, BIG);
    r.readInt("maxParticles", c.maxParticles, 0, 100000);
    r.readString("texture", c.texture);
    r.readFloat("startSize", c.startSize, 0.0f, BIG);
    r.readFloat("startSizeVariance", c.startSizeVariance, 0.0f, BIG);
    r.readFloat("endSize", c.endSize, 0.0f, BIG);
    r.readFloat("endSizeVariance", c.endSizeVariance, 0.0f, BIG);
    r.readFloat("speed", c.speed, -BIG, BIG);
    r.readFloat("speedVariance", c.speedVariance, 0.0f, BIG);
    r.readFloat("angle", c.angleDegrees, -BIG, BIG);
    r.readFloat("angleVariance", c.angleVarianceDegrees, 0.0f, BIG);
    r.readVec2("gravity", c.gravity);
    r.readVec2("positionVariance", c.positionVariance);
    r.readColor4("startColor", c.startColor);
    r.readColor4("endColor", c.endColor);
    r.readBool("additive", c.additiveBlend);
    r.readBool("followsEmitter", c.followsEmitter);
    if (!r.ok()) return false;
    out = c;
    return true;
}

namespace {

// What reading a particle file gave, by asset root and name: its parameters, or why there are
// none. Effects start particles all the time, so each file is read once, and a missing one is
// not looked for on disk again. Process-wide, behind a lock, since attempts may run on several
// threads.
struct CachedParticles {
    bool ok = false;
    ParticleConfig config;
    std::string error;
};

CachedParticles readParticles(const std::string& plistName) {
    CachedParticles result;
    const std::string file = AssetResolver::particleFile(plistName);
    if (file.empty()) {
        result.error = "\"" + plistName + "\" is not a particle name";
        return result;
    }
    const std::optional<std::string> text = AssetResolver::readResolved(file);
    if (!text) {
        result.error = file + ": cannot be read";
        return result;
    }
    std::string error;
    if (!parseParticleConfig(*text, result.config, error)) {
        result.error = file + ": " + error;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    static std::mutex cacheMutex;
    static std::unordered_map<std::string, CachedParticles> cache;
    // The key is built in a buffer kept per thread, and the cached settings are copied straight
    // into the new system: bursts make particle nodes all the time.
    thread_local std::string key;
    key.assign(FileUtils::getInstance().getAssetRoot());
    key += '\n';
    key += plistName;
    RefPtr<ParticleSystem> system;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, readParticles(plistName)).first;
        if (!it->second.ok) {
            lastError() = it->second.error;
            return nullptr;
        }
        system = make<ParticleSystem>();
        system->config_ = it->second.config;
    }
    system->sourceName_ = plistName;
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    RefPtr<ParticleSystem> system = make<ParticleSystem>();
    system->config_ = config;
    return system;
}

const std::string& ParticleSystem::getLastError() { return lastError(); }

void ParticleSystem::setDuration(float seconds) {
    config_.durationSeconds = (std::isfinite(seconds) && seconds >= 0.0f) ? seconds : ParticleConfig::DURATION_INFINITY;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0.0;
    sinceStopped_ = 0.0;
}

void ParticleSystem::stopSystem() {
    if (!active_) return;
    active_ = false;
    sinceStopped_ = 0.0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { advance(dt); }, stepKey());
}

void ParticleSystem::onExit() {
    unschedule(stepKey());
    Node::onExit();
}

void ParticleSystem::advance(float dt) {
    if (finished_ || !(dt >= 0.0f) || !std::isfinite(dt)) return;
    double rest = dt;
    if (active_) {
        elapsed_ += rest;
        rest = 0.0;
        const double duration = config_.durationSeconds;
        if (duration >= 0.0 && elapsed_ >= duration - TIME_EPSILON) {
            // The time past the end of emission already counts towards the last particles' lives.
            rest = std::max(0.0, elapsed_ - duration);
            elapsed_ = duration;
            active_ = false;
            sinceStopped_ = 0.0;
        }
    }
    if (active_) return;
    sinceStopped_ += rest;
    if (sinceStopped_ < static_cast<double>(config_.maxLifeSeconds()) - TIME_EPSILON) return;
    finished_ = true;
    if (autoRemoveOnFinish_ && getParent()) {
        RefPtr<Node> keep(this);
        removeFromParent(true);
    }
}

}  // namespace sugar
