#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace vehicle {

class CarController;

// The car's sounds: the looping "engine" clip on the car's own audio source, pitched by road
// speed and throttle while the engine runs; a "tyre_squeal" loop on the "Tyres" child while the
// tyres slide; the "horn" as a one-shot on the "Horn" child. Game code mutes the car by the
// `mute` of the car's own audio source; the children follow it, and nothing here writes it.
class CarAudio : public engine::Behaviour {
public:
    float idlePitch = 0.8f;
    float topPitch = 1.9f;        // at the car's top speed
    float throttlePitch = 0.15f;  // extra pitch of an engine under load
    float idleVolume = 0.35f;
    float fullVolume = 0.8f;
    float squealSlip = 0.2f;       // tyre slip (0..1) where the squeal starts
    float squealSideSpeed = 2.5f;  // m/s of sideways slide that also squeals
    float squealMinSpeed = 8.0f;   // km/h; parking manoeuvres stay quiet

    // How hard the tyres slide now, 0..1 (0 below the squeal's threshold).
    float slide = 0.0f;

    void Horn();
    void Start() override;
    void Update() override;

private:
    engine::AudioSource* Source(const char* child);
    void UpdateEngine(CarController& car, engine::AudioSource& src, float dt);
    void UpdateTyres(CarController& car, engine::AudioSource& src, bool mute);
    float load_ = 0.0f;  // smoothed throttle
};

}  // namespace vehicle
