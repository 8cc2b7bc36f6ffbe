/*
 * Advances the particles of each system by one frame and keeps their state between frames, keyed
 * by the system's address. A step ages and moves the living, removes the expired, then emits new
 * ones, so a newborn is returned at its starting point with age 0. Calling forgetUnseen after all
 * steps of a frame discards the state of systems that were not stepped in it.
 */
#include "engine/desktop/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ParticleSystem.h"

namespace sugar {

namespace {

float spread(std::minstd_rand& random, float variance) {
    // No variance draws no random number, so the sequence advances only for values that vary.
    if (variance == 0.0f) return 0.0f;
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return d(random) * variance;
}

}  // namespace

Color4B particleColor(const Color4B& a, const Color4B& b, float t) {
    // Outside 0..1 the blend could leave the byte range. Within it, 200 to 100 at t = 0.25 gives
    // 175.
    t = std::clamp(t, 0.0f, 1.0f);
    const auto lerp = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

const std::vector<Particle>& ParticleSimulations::step(const ParticleSystem& system, const AffineTransform& toWorld,
                                                       float dt, std::uint64_t frame) {
    State& s = states_[&system];
    // A reset system (or a new one at a reused address) starts with no particles.
    if (system.getElapsedSeconds() < s.lastElapsed) s = State{};
    s.lastElapsed = system.getElapsedSeconds();
    s.lastFrame = frame;
    const ParticleConfig& c = system.getConfig();

    for (Particle& p : s.particles) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in the
        // movement.
        p.velocity += c.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.life; });

    if (system.isActive() && c.emissionRatePerSecond > 0.0f) {
        // Fractions carry over between frames: 50 a second over 0.03 s adds 1.5, which emits one
        // particle and leaves 0.5 for the next step.
        s.emitDebt += c.emissionRatePerSecond * dt;
        const auto cap = static_cast<std::size_t>(std::max(0, c.maxParticles));
        while (s.emitDebt >= 1.0f) {
            s.emitDebt -= 1.0f;
            // At the cap the debt is still spent, so no burst follows when room appears.
            if (s.particles.size() >= cap) continue;
            Particle p;
            const float angle = (c.angleDegrees + spread(s.random, c.angleVarianceDegrees)) * 3.14159265f / 180.0f;
            const float speed = c.speed + spread(s.random, c.speedVariance);
            const Vec2 local(spread(s.random, c.positionVariance.x), spread(s.random, c.positionVariance.y));
            p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
            // Followers stay in the emitter's own space. The others are converted to world space
            // once, at birth, so later movement of the emitter leaves them behind; gravity is then
            // added in whichever space the particle lives in.
            if (c.followsEmitter) {
                p.position = local;
            } else {
                p.position = toWorld.apply(local);
                p.velocity = toWorld.applyToVector(p.velocity);
            }
            // A variance larger than the base value could make these negative, hence the lower
            // limits.
            p.life = std::max(0.01f, c.lifeSeconds + spread(s.random, c.lifeVarianceSeconds));
            p.startSize = std::max(0.0f, c.startSize + spread(s.random, c.startSizeVariance));
            p.endSize = std::max(0.0f, c.endSize + spread(s.random, c.endSizeVariance));
            s.particles.push_back(p);
        }
    }
    return s.particles;
}

void ParticleSimulations::forgetUnseen(std::uint64_t frame) {
    std::erase_if(states_, [frame](const auto& entry) { return entry.second.lastFrame != frame; });
}

}  // namespace sugar
