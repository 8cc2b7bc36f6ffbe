// A particle effect: emission parameters read from our own JSON (the logical ".plist" name
// resolves to "particle/<name>.json") and the effect's lifetime: it emits for its duration
// (-1 = forever), stops emitting on stopSystem, starts over on resetSystem, and is finished
// once the last particle it emitted has lived out its life; with auto-remove it then leaves
// its parent. Headless only the lifetime is simulated; a renderer draws the particles.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Node.h"

namespace sugar {

struct ParticleConfig {
    static constexpr float DURATION_INFINITY = -1.0f;

    float durationSeconds = DURATION_INFINITY;
    float lifeSeconds = 1.0f;
    float lifeVarianceSeconds = 0.0f;
    float emissionRatePerSecond = 10.0f;
    int maxParticles = 100;
    std::string texture;  // picture file or frame name
    float startSize = 16.0f, startSizeVariance = 0.0f;  // design units
    float endSize = 16.0f, endSizeVariance = 0.0f;
    float speed = 100.0f, speedVariance = 0.0f;              // design units per second
    float angleDegrees = 90.0f, angleVarianceDegrees = 0.0f;  // 90 = up
    Vec2 gravity;                                             // design units per second squared
    Vec2 positionVariance;                                    // design units
    Color4B startColor{255, 255, 255, 255};
    Color4B endColor{255, 255, 255, 0};
    bool additiveBlend = false;
    // Free: particles stay where they were emitted when the system moves; Relative: they
    // follow the system.
    bool followsEmitter = false;

    // The longest a particle lives, in seconds.
    float maxLifeSeconds() const { return lifeSeconds + lifeVarianceSeconds; }
};

// Reads our particle JSON; false with a message naming the field when it is malformed.
bool parseParticleConfig(const std::string& text, ParticleConfig& out, std::string& error);

class ParticleSystem : public Node {
public:
    // Null when the name does not resolve or the file is missing or malformed (getLastError).
    static RefPtr<ParticleSystem> create(const std::string& plistName);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    static const std::string& getLastError();

    // Emitting again from the start.
    void resetSystem();
    // No new particles; the live ones finish their lives.
    void stopSystem();
    // Emitting now.
    bool isActive() const { return active_; }
    // Stopped and every particle it emitted is gone.
    bool isFinished() const { return finished_; }

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setDuration(float seconds);
    float getDuration() const { return config_.durationSeconds; }
    void setTexture(const std::string& texture) { config_.texture = texture; }
    const std::string& getTexture() const { return config_.texture; }
    const ParticleConfig& getConfig() const { return config_; }
    void setConfig(const ParticleConfig& config) { config_ = config; }
    // The logical name it was made from ("" when made from a config).
    const std::string& getSourceName() const { return sourceName_; }
    // Seconds of emission since the last reset.
    double getElapsedSeconds() const { return elapsed_; }

    // Steps itself while in the running scene.
    void onEnter() override;
    void onExit() override;
    // One step of the lifetime (called by its own timer; public for tools that drive it).
    void advance(float dt);

private:
    ParticleConfig config_;
    std::string sourceName_;
    bool active_ = true;
    bool finished_ = false;
    bool autoRemoveOnFinish_ = false;
    double elapsed_ = 0.0;        // seconds emitting since the reset
    double sinceStopped_ = 0.0;   // seconds since emission stopped
};

}  // namespace sugar
