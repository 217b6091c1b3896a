#include "vehicle/DriverControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "vehicle/ArrowButton.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/KeyMap.h"
#include "vehicle/PedalButton.h"
#include "vehicle/SteeringWheelControl.h"

namespace vehicle {

using engine::Input;

namespace {

bool AnyHeld(const char* action) { return Input::GetAction(action); }

// The larger in size of two signed values.
float Stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// What this frame read, emptied as each frame begins (after the pointer reached the pedals) and
// on a restart. Without a runtime nothing is kept.
struct FrameReading {
    bool valid = false;
    bool framed = false;  // a runtime's frame empties the reading
    DriverControls value;
};
FrameReading g_reading;

class DriverControlsFrame : public engine::EngineSystem {
public:
    DriverControlsFrame() { g_reading = {false, true, {}}; }
    ~DriverControlsFrame() override { g_reading = {}; }
    void BeginFrame() override { g_reading.valid = false; }
    void OnRestart() override { g_reading.valid = false; }
};
engine::SystemRegistration g_frame("DriverControlsFrame", "EventSystem",
                                   [] { return std::make_unique<DriverControlsFrame>(); });

}  // namespace

DriverControls DriverControls::KeysAndPad() {
    DriverControls c;
    // The pad's own share of "Vertical" (its triggers): the keys that also feed that axis are
    // read through the player's bindings instead, so a key moved elsewhere stops driving.
    const float pad = Input::GetPadAxis("Vertical");
    c.throttle = AnyHeld(KeyMap::kThrottle) ? 1.0f : std::max(0.0f, pad);
    c.brake = AnyHeld(KeyMap::kBrake) ? 1.0f : std::max(0.0f, -pad);
    c.handbrake = Input::GetAction(KeyMap::kHandbrake);
    const float keys =
        (AnyHeld(KeyMap::kSteerRight) ? 1.0f : 0.0f) - (AnyHeld(KeyMap::kSteerLeft) ? 1.0f : 0.0f);
    const float stick = Input::GetPadAxis("Horizontal");
    c.steer = keys != 0.0f ? keys : std::clamp(stick, -1.0f, 1.0f);
    c.analogSteer = keys == 0.0f && stick != 0.0f && std::abs(stick) < 1.0f;
    return c;
}

DriverControls DriverControls::Read() {
    if (!g_reading.framed) return ReadNow();
    if (!g_reading.valid) g_reading = {true, true, ReadNow()};
    return g_reading.value;
}

DriverControls DriverControls::ReadNow() {
    DriverControls c = KeysAndPad();
    c.throttle = std::max(c.throttle, PedalButton::Strongest(PedalKind::Gas));
    c.brake = std::max(c.brake, PedalButton::Strongest(PedalKind::Brake));
    c.handbrake = c.handbrake || PedalButton::AnyPressed(PedalKind::Handbrake);

    float screen = 0.0f;
    bool screenAnalog = false;
    if (ControlSettings::steerByTilt) {
        float g = std::max(0.05f, ControlSettings::tiltForFullLock);
        screen = std::clamp(Input::acceleration().x / g, -1.0f, 1.0f);
        screenAnalog = true;
    } else if (ControlSettings::steerByWheel) {
        screen = SteeringWheelControl::Steer();
        screenAnalog = true;
    } else {
        screen = ArrowButton::Steer();
    }
    const bool keys = AnyHeld(KeyMap::kSteerRight) != AnyHeld(KeyMap::kSteerLeft);
    if (!keys) {
        const float stick = c.steer;
        c.steer = Stronger(screen, stick);
        c.analogSteer = (c.steer == screen && screenAnalog) ||
                        (c.steer == stick && stick != 0.0f && std::abs(stick) < 1.0f);
    }
    c.steer = std::clamp(c.steer, -1.0f, 1.0f);
    return c;
}

}  // namespace vehicle
