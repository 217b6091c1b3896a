#pragma once
#include <map>
#include <string>

#include "engine/backend/platform/TiltStandIn.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Gamepads through SDL's game-controller mapping, plugged in and out while the game runs.
// The pad plays like the keyboard: A submits, B cancels, the d-pad presses the arrow keys,
// the left stick and the triggers steer and drive through the "Horizontal" and "Vertical"
// axes, and the left stick also leans the tilt stand-in. The other buttons press the driving
// keys (README "How to play"): X handbrake, Y gear, LB/RB indicators, left stick click horn,
// right stick click camera, Back engine (held: reset the car), Start pause.
// Device::Vibrate rumbles the pad.
class GamepadManager {
public:
    GamepadManager();
    ~GamepadManager();
    GamepadManager(const GamepadManager&) = delete;
    GamepadManager& operator=(const GamepadManager&) = delete;

    // Opens the pads already plugged in; false when SDL has no game-controller support here.
    bool Open();
    // Device added/removed, buttons and axes; true when the event was the pad's.
    bool HandleEvent(const SDL_Event& e);
    // Once per frame, after the events: tilt from the stick or the steering keys.
    void Update(float realDt, bool keyLeft, bool keyRight);
    int count() const { return static_cast<int>(pads_.size()); }
    // Rumbles every pad; false when none can.
    bool Rumble(int milliseconds);

    // The pad's stick or trigger as an axis value, with the dead zone removed.
    static float AxisValue(int raw);
    // The key a button holds down while pressed (SDL_GameControllerButton), or nullptr.
    static const char* KeyFor(int button);
    // Back held this long resets the car instead of switching the engine.
    static constexpr float kResetHold = 0.8f;

private:
    void Add(int deviceIndex);
    void Remove(int instanceId);
    void PressKey(const std::string& key, bool down);
    void InjectAxes();
    void Tap(const std::string& key);
    void BackButton(bool down);

    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    float stickX_ = 0.0f, stickY_ = 0.0f, triggerL_ = 0.0f, triggerR_ = 0.0f;
    float backHeld_ = -1.0f;  // seconds Back has been down; below 0 when up or already used
    TiltStandIn tilt_;
    bool open_ = false;
};

}  // namespace engine
