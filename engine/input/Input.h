#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// What the player points with: hints name the gesture of the one in use ("click" or "tap").
enum class PointerKind { Mouse, Touch };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // since the last frame
};

// What the player does this frame: touches, the primary pointer, keys, virtual buttons and
// axes, tilt. Devices (the window backend) and the console feed it through the Inject calls;
// queued events take effect at the start of the next frame.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The primary pointer: the mouse, or the first touch.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // Whether a mouse position has been seen at all (a move or a press of the primary pointer):
    // until then mousePosition() is a corner, not a place the player points at.
    static bool mousePresent();
    // This frame's wheel (or two-finger touchpad scroll) movement in notches: x to the right,
    // y away from the player. Touchpads give fractions of a notch.
    static glm::vec2 mouseScrollDelta();

    // Keys by name: "a".."z", "0".."9", "space", "return", "escape", "tab", "backspace",
    // "left", "right", "up", "down", "left shift", "left ctrl", "f1".."f12", ... in any case
    // (KeyName has the list).
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);

    // The player's actions ("throttle", "gear", "pause"...; KeyBindings has the list): held
    // when a key or gamepad button bound to it is held, or when one was injected (bots).
    static bool GetAction(const std::string& id);
    static bool GetActionDown(const std::string& id);
    static bool GetActionUp(const std::string& id);
    // -1, 0 or +1: the way the actions held lean a tilt stand-in (InputAction::lean; both
    // sides at once cancel).
    static int ActionLean();
    // Gamepad buttons by name ("x", "lb", "start", "back hold"; KeyBindings::PadButtons).
    static bool GetPadButton(const std::string& name);
    static bool GetPadButtonDown(const std::string& name);
    // What went down this frame, for a settings screen that waits for the next key or button.
    static std::vector<std::string> keysDown();
    static std::vector<std::string> padButtonsDown();

    // Virtual buttons and axes: "Submit", "Cancel", "Fire1", "Horizontal", "Vertical".
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static float GetAxis(const std::string& name);
    // True for the virtual buttons above that the engine knows ("Submit", "Cancel", ...).
    static bool IsKnownButton(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }
    // Only the gamepad's part of an axis (the keys that also feed GetAxis may be bound to
    // other actions).
    static float GetPadAxis(const std::string& name);

    // The pointer the player used last; a desktop starts with the mouse. The window backend
    // sets it from the device of each press or motion (the console's `device pointer`).
    static PointerKind pointerKind();
    static void SetPointerKind(PointerKind kind);

    // Acceleration in g, device held flat landscape: x grows when tilted right.
    static glm::vec3 acceleration();

    // A screen that owns the player's input while it covers the game (a full-screen ad):
    // while one holds it, touches, mouse buttons, the wheel, keys, buttons and axes read as
    // nothing for the rest of the game. The holder, and the pointer delivery that takes its
    // presses to its own controls, read through a ModalReader. The frame in which it lets go
    // still reads as nothing, so the press that closed it does not also act behind it.
    static void HoldModal(const void* holder);
    static void ReleaseModal(const void* holder);
    static bool modalHeld();
    // Anything the player holds right now (a key, a button, a pointer, a finger, a stick or
    // trigger off its rest), whoever may read it: a held input is a player at the controls.
    static bool anythingHeld();
    struct ModalReader {
        ModalReader();
        ~ModalReader();
        ModalReader(const ModalReader&) = delete;
        ModalReader& operator=(const ModalReader&) = delete;
    };

    // --- injection
    static void InjectPointerDown(int id, glm::vec2 screen);
    static void InjectPointerMove(int id, glm::vec2 screen);
    static void InjectPointerUp(int id);
    // The mouse went out of the window: it points at nothing until it moves in again.
    static void InjectMouseLeave();
    // Wheel notches, added up over the frame they land in (see mouseScrollDelta).
    static void InjectScroll(glm::vec2 notches);
    static void InjectKey(const std::string& key, bool down);
    static void InjectButton(const std::string& name, bool down);
    static void InjectPadButton(const std::string& name, bool down);
    // Holds or lets go of an action itself, whatever keys it is bound to (bots).
    static void InjectAction(const std::string& id, bool down);
    // A gamepad's contribution to an axis, -1..1.
    static void InjectAxis(const std::string& name, float value);
    static void InjectTilt(const glm::vec3& acceleration);

    // Applies queued events (one change per pointer and key per frame, so a press and its
    // release in one burst are seen on two frames). Called by the runtime first thing.
    static void BeginFrame();
    static bool pending();
    static void Reset();
};

}  // namespace engine
