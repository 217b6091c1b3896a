#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// One live billboard particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 0.3f;
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A simple particle emitter simulated in the core (so tests can count particles): particles
// leave the object in a cone around its up axis, fly, fall with gravity and fade from
// `startColor` to `endColor` over their lifetime. Game time.
class ParticleSystem : public Behaviour {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;       // seconds of emission per cycle
    float rateOverTime = 10.0f;  // particles per second while playing
    int maxParticles = 1000;
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 5.0f;     // metres per second
    float startSize = 0.3f;      // metres
    float endSizeScale = 1.0f;   // size at death relative to the start
    Color startColor = Color::White();
    Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float gravityModifier = 0.0f;  // 1 = normal gravity
    float coneAngle = 25.0f;       // degrees off the up axis
    float shapeRadius = 0.0f;      // metres around the object's position

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits exactly `count` particles now (fewer only if maxParticles is reached).
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || cycleTime_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Every particle emitted since the start (for tests and effects counters).
    int64_t totalEmitted() const { return totalEmitted_; }

    void OnEnable() override;
    void Update() override;
    // One simulation step (Update calls it with the frame time).
    void Simulate(float dt);

private:
    void EmitOne();
    // ---- runtime only
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    int64_t totalEmitted_ = 0;
    std::mt19937 rng_{7u};  // its own stream: effects never shift the game's random draws
};

}  // namespace engine
