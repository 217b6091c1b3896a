/*
 * Turns the state of the CarController and its wheels into sound, once a frame. Update looks up
 * the controller and the audio sources afresh, then runs the engine step and the tyre step, so a
 * missing child only silences its own part. Start merely marks the sources as looping; playback
 * begins and ends in the two steps. Between frames only the smoothed throttle and the published
 * slide value are carried over.
 */
#include "vehicle/CarAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/CarWheel.h"

namespace vehicle {

namespace math = engine::math;

ENGINE_REFLECT(CarAudio, engine::Behaviour) {
    r.field("idlePitch", &CarAudio::idlePitch)
        .field("topPitch", &CarAudio::topPitch)
        .field("throttlePitch", &CarAudio::throttlePitch)
        .field("idleVolume", &CarAudio::idleVolume)
        .field("fullVolume", &CarAudio::fullVolume)
        .field("squealSlip", &CarAudio::squealSlip)
        .field("squealSideSpeed", &CarAudio::squealSideSpeed)
        .field("squealMinSpeed", &CarAudio::squealMinSpeed)
        .field("slide", &CarAudio::slide);
    r.op("Horn", &CarAudio::Horn);
}

// Null when the child is missing or has no audio source, so callers test the result.
engine::AudioSource* CarAudio::Source(const char* child) {
    engine::Transform* t = transform()->Find(child);
    return t ? t->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
}

void CarAudio::Start() {
    // The loops are started here, when there is something to hear, not when the car appears.
    for (auto* s : {GetComponent<engine::AudioSource>(), Source("Tyres")})
        if (s) s->loop = true;
}

void CarAudio::Horn() {
    engine::AudioSource* src = Source("Horn");
    // A car without a usable "Horn" child sounds it from its own source.
    if (!src) src = GetComponent<engine::AudioSource>();
    if (src) src->PlayOneShot("horn");
}

// The throttle is smoothed by an exponential step that suits any frame rate: at 60 frames a second
// load_ closes about 9.5% of the gap each frame.
void CarAudio::UpdateEngine(CarController& car, engine::AudioSource& src, float dt) {
    if (!car.engineRunning) {
        if (src.isPlaying()) src.Stop();
        // A restarted engine then builds up from idle, not from the old throttle.
        load_ = 0.0f;
        return;
    }
    if (src.clipName() != "engine") src.SetClip("engine");
    if (!src.isPlaying()) src.Play();
    // A revving engine eases up and down rather than stepping with the pedal.
    load_ += (car.fuelInput() - load_) * (1.0f - std::exp(-6.0f * dt));
    // Both speeds are km/h, and abs lets reversing raise the pitch too. With the defaults, 60 of
    // 120 gives 0.5, so a pitch of 1.35, or 1.5 at full load.
    float share = math::Clamp01(std::abs(car.forwardSpeed()) / std::max(1.0f, car.topSpeed));
    src.pitch = math::Lerp(idlePitch, topPitch, share) + throttlePitch * load_;
    // The larger of the two counts, so full throttle at standstill is already at full volume.
    src.volume = math::Lerp(idleVolume, fullVolume, std::max(load_, share));
}

void CarAudio::UpdateTyres(CarController& car, engine::AudioSource& src, bool mute) {
    src.mute = mute;
    float slip = 0.0f;
    for (CarWheel* w : car.wheels())
        if (w->grounded) slip = std::max(slip, w->slip);
    float side = 0.0f;
    if (auto* rb = GetComponent<engine::Rigidbody>())
        side = std::abs(glm::dot(rb->velocity(), transform()->right()));
    // Either cause is enough alone. With the defaults, slip 0.6 gives 0.5, and 5 m/s sideways
    // gives 1; below both thresholds the result is negative and clamps to 0.
    float amount = std::max((slip - squealSlip) / std::max(0.01f, 1.0f - squealSlip),
                            (side - squealSideSpeed) / std::max(0.1f, squealSideSpeed));
    slide = car.speed > squealMinSpeed ? math::Clamp01(amount) : 0.0f;
    if (slide > 0.0f) {
        if (src.clipName() != "tyre_squeal") src.SetClip("tyre_squeal");
        // Starts at 0.3 so that a slight slide is still audible.
        src.volume = 0.3f + 0.7f * slide;
        if (!src.isPlaying()) src.Play();
    } else if (src.isPlaying()) {
        src.Stop();
    }
}

void CarAudio::Update() {
    auto* car = GetComponent<CarController>();
    auto* engineSrc = GetComponent<engine::AudioSource>();
    // Without a controller or the car's own source, the children's mute is not updated either.
    if (!car || !engineSrc) return;
    const float dt = engine::Time::deltaTime();
    UpdateEngine(*car, *engineSrc, dt);
    if (auto* tyres = Source("Tyres")) UpdateTyres(*car, *tyres, engineSrc->mute);
    if (auto* horn = Source("Horn")) horn->mute = engineSrc->mute;
}

}  // namespace vehicle
