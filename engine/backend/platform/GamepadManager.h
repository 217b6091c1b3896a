#pragma once
#include <map>
#include <string>

#include "engine/backend/platform/TiltStandIn.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Gamepads through SDL's game-controller mapping, plugged in and out while the game runs.
// A submits, B cancels, the d-pad presses the arrow keys, the left stick and the triggers steer
// and drive through the "Horizontal" and "Vertical" axes, and the left stick also leans the
// tilt stand-in. The other buttons are pad buttons ("x", "y", "lb", "rb", "ls", "rs",
// "start", "back") that do whatever action the player's KeyBindings give them (out of the box
// README "How to play": X handbrake, Y gear, ...). Back tapped is "back", held is "back hold".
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
    // Once per frame, after the events: tilt from the stick, or from the keys and buttons the
    // player bound to the actions that lean (Input::ActionLean).
    void Update(float realDt);
    int count() const { return static_cast<int>(pads_.size()); }
    // Rumbles every pad; false when none can.
    bool Rumble(int milliseconds);

    // The pad's stick or trigger as an axis value, with the dead zone removed.
    static float AxisValue(int raw);
    // The key a button holds down while pressed (SDL_GameControllerButton), or nullptr.
    static const char* KeyFor(int button);
    // The pad button name a button presses (SDL_GameControllerButton), or nullptr.
    static const char* PadButtonFor(int button);
    // Back held this long is "back hold" instead of a tap of "back".
    static constexpr float kResetHold = 0.8f;

private:
    void Add(int deviceIndex);
    void Remove(int instanceId);
    void InjectAxes();
    void Tap(const std::string& padButton);
    void BackButton(bool down);

    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    float stickX_ = 0.0f, stickY_ = 0.0f, triggerL_ = 0.0f, triggerR_ = 0.0f;
    float backHeld_ = -1.0f;  // seconds Back has been down; below 0 when up or already used
    TiltStandIn tilt_;
    bool open_ = false;
};

}  // namespace engine
