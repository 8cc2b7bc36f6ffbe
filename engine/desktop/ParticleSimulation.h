// The particles of the particle systems being drawn. The engine's ParticleSystem keeps only the
// effect's lifetime (emitting, stopped, finished); the desktop renderer needs the particles
// themselves, so it simulates them here from the system's config, one state per drawn system,
// stepped by the frame's time. Systems not drawn for a frame are forgotten.
#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"

namespace sugar {

class ParticleSystem;

struct Particle {
    Vec2 position;  // world units for free particles, the system's own units for relative ones
    Vec2 velocity;  // units per second
    float age = 0, life = 1;  // seconds
    float startSize = 0, endSize = 0;
};

class ParticleSimulations {
public:
    // Steps the system's particles by dt seconds (emitting while it is active) and returns them.
    const std::vector<Particle>& step(const ParticleSystem& system, const AffineTransform& toWorld, float dt,
                                      std::uint64_t frame);
    // Drops the states of systems not stepped in the given frame.
    void forgetUnseen(std::uint64_t frame);
    std::size_t size() const { return states_.size(); }

private:
    struct State {
        std::vector<Particle> particles;
        float emitDebt = 0;  // particles owed to the emission rate
        double lastElapsed = 0;
        std::uint64_t lastFrame = 0;
        std::minstd_rand random{1};
    };
    std::unordered_map<const ParticleSystem*, State> states_;
};

// Colour of a particle at the given part (0..1) of its life.
Color4B particleColor(const Color4B& start, const Color4B& end, float t);

}  // namespace sugar
