#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace vehicle {

enum class PedalKind { Gas, Brake, Handbrake };

}  // namespace vehicle

ENGINE_ENUM(vehicle::PedalKind, {"Gas", vehicle::PedalKind::Gas},
            {"Brake", vehicle::PedalKind::Brake}, {"Handbrake", vehicle::PedalKind::Handbrake})

namespace vehicle {

// An on-screen pedal on a UI image: held while a finger is on it. Game code may also press it
// (`pressed`) to drive the car by itself, as the one-touch scheme does.
class PedalButton : public engine::Behaviour {
public:
    PedalKind pedal = PedalKind::Gas;
    bool pressed = false;
    // How far it is pushed, 0..1; the on-screen pedal is all or nothing.
    float input() const { return pressed && enabled() ? 1.0f : 0.0f; }

    // The pedal of a kind that pushes hardest, over the live pedals of the scene (0 if none).
    static float Strongest(PedalKind kind);
    // Held by a finger, or its kind pushed from the keyboard or a pad: how it is drawn.
    bool shownPressed() const;
    bool lit = false;  // shownPressed as of this frame's Update
    static bool AnyPressed(PedalKind kind);

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;  // shades the image while held
};

}  // namespace vehicle
