/*
 * Moves, ages and emits particles in steps, driven by Update each frame or by direct calls to
 * Simulate. A step first advances the live particles and removes the dead, then adds new ones, so
 * a fresh particle starts at age zero and first moves in the next step. Emission over time depends
 * on playing_ and the cycle clock, but live particles advance even when the system is stopped.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    if (!playing_) {
        cycleTime_ = 0.0f;
        emitCarry_ = 0.0f;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

// Does not look at playing_, so a burst also works on a stopped system.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The square root of u below favours wider tilts, where the cone has more area, so directions
    // do not crowd around the axis: at 25 degrees, u = 0.25 gives a tilt of 12.5.
    float u = unit(rng_), v = unit(rng_), w = unit(rng_);
    // A direction inside the cone: tilt off the axis, then spin around it.
    float tilt = coneAngle * math::Deg2Rad * std::sqrt(u);
    float spin = v * 2.0f * math::kPi;
    glm::vec3 local(std::sin(tilt) * std::cos(spin), std::cos(tilt),
                    std::sin(tilt) * std::sin(spin));
    Transform* t = transform();
    Particle p;
    // Shares the direction's spin, so a particle starts on the side it leans towards and the cone
    // opens outwards.
    glm::vec3 offset(std::cos(spin) * shapeRadius * w, 0.0f, std::sin(spin) * shapeRadius * w);
    p.position = t->TransformPoint(offset);
    p.velocity = glm::normalize(t->TransformDirection(local)) * startSpeed;
    p.size = startSize;
    p.color = startColor;
    // Keeps the divisor in Simulate above zero.
    p.lifetime = std::max(0.001f, startLifetime);
    particles_.push_back(p);
    ++totalEmitted_;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.color = Color::Lerp(startColor, endColor, f);
        p.size = startSize * (1.0f + (endSizeScale - 1.0f) * f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    cycleTime_ += dt;
    if (!loop && cycleTime_ > duration) {
        // A one-cycle effect stops emitting after its duration; it plays until the last dies.
        if (particles_.empty()) playing_ = false;
        return;
    }
    // Wrapping keeps the time that ran past the end of the cycle. A zero duration is left out
    // because fmod by zero gives NaN.
    if (loop && duration > 0.0f) cycleTime_ = std::fmod(cycleTime_, duration);
    // Carries fractions of a particle between steps: 10 per second at 0.016 s adds 0.16 a step, so
    // the first one appears on the seventh. Particles refused at maxParticles are not carried
    // over.
    emitCarry_ += rateOverTime * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
}

ENGINE_REFLECT(ParticleSystem, Behaviour) {
    r.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("loop", &ParticleSystem::loop)
        .field("duration", &ParticleSystem::duration)
        .range(0.0, 3600.0)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .range(0.0, 10000.0)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .range(0.0, 20000.0)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .range(0.0, 600.0)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSizeScale", &ParticleSystem::endSizeScale)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius);
    r.op("Play", &ParticleSystem::Play)
        .op("Emit", &ParticleSystem::Emit)
        .op("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
