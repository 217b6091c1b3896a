#pragma once

namespace vehicle {

// What the player asks of the car this moment, from every source at once: the on-screen pedals
// and the steering scheme of ControlSettings, plus the keyboard and gamepad axes, which always
// work. The strongest source wins on each control.
struct DriverControls {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    float steer = 0.0f;     // -1 left .. +1 right
    bool handbrake = false;
    bool analogSteer = false;  // the wheel, tilt or a stick: follow it, do not ramp

    // Read once a frame: the car's Update and each of its fixed steps share what the first
    // of them read (the pedals, arrows and wheel are looked up once, not per step and car).
    static DriverControls Read();
    // Reads the sources now, whatever was read this frame.
    static DriverControls ReadNow();
    // The keyboard and gamepad alone (no on-screen control), so the on-screen wheel and pedals
    // can show what the keys and pad are doing without feeding it back.
    static DriverControls KeysAndPad();
};

}  // namespace vehicle
