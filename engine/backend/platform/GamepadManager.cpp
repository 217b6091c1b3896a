#include "engine/backend/platform/GamepadManager.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
constexpr float kDeadZone = 0.15f;
}

GamepadManager::GamepadManager() = default;

GamepadManager::~GamepadManager() {
    Device::SetVibrateHandler(nullptr);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

bool GamepadManager::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("gamepad", std::string("no game-controller support: ") + SDL_GetError());
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_HAPTIC);  // rumble works without it on most pads
    open_ = true;
    // Pads present at start arrive as "device added" events too; nothing to scan here.
    Device::SetVibrateHandler([this](int ms) { Rumble(ms); });
    return true;
}

float GamepadManager::AxisValue(int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float a = std::fabs(v);
    if (a < kDeadZone) return 0.0f;
    // Rescale so the value still runs from 0 at the dead zone's edge to 1 at full travel.
    return std::copysign((a - kDeadZone) / (1.0f - kDeadZone), v);
}

void GamepadManager::Add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info("gamepad", std::string("connected ") + (name ? name : "(unnamed)"));
}

void GamepadManager::Remove(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    Log::Info("gamepad", "disconnected");
    // A pad pulled out mid-turn must not leave the car steering.
    if (pads_.empty()) {
        stickX_ = stickY_ = triggerL_ = triggerR_ = 0.0f;
        backHeld_ = -1.0f;
        InjectAxes();
    }
}

// Down and up in one burst still reach the game as a press on one frame, a release the next.
void GamepadManager::Tap(const std::string& padButton) {
    Input::InjectPadButton(padButton, true);
    Input::InjectPadButton(padButton, false);
}

const char* GamepadManager::PadButtonFor(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_X:
            return "x";
        case SDL_CONTROLLER_BUTTON_Y:
            return "y";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "lb";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rb";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "ls";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rs";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";  // also goes back in menus, as Esc does
        default:
            return nullptr;
    }
}

const char* GamepadManager::KeyFor(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        default:
            return nullptr;
    }
}

// A pad has one button too few for the whole driving map, and resetting the car is rare and
// drastic: Back is two buttons, a tap (out of the box the engine) and a hold (the reset).
void GamepadManager::BackButton(bool down) {
    if (down) {
        backHeld_ = 0.0f;
        return;
    }
    if (backHeld_ >= 0.0f) Tap("back");
    backHeld_ = -1.0f;
}

void GamepadManager::InjectAxes() {
    Input::InjectAxis("Horizontal", stickX_);
    // Triggers drive and brake; the stick pushed up or down does the same for pads without.
    const float triggers = triggerR_ - triggerL_;
    const float vertical = std::fabs(triggers) >= std::fabs(stickY_) ? triggers : -stickY_;
    Input::InjectAxis("Vertical", std::clamp(vertical, -1.0f, 1.0f));
}

bool GamepadManager::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    Input::InjectButton("Submit", down);
                    Input::InjectButton("Fire1", down);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    Input::InjectButton("Cancel", down);
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    BackButton(down);
                    break;
                default:
                    if (const char* key = KeyFor(e.cbutton.button))
                        Input::InjectKey(key, down);
                    else if (const char* pad = PadButtonFor(e.cbutton.button))
                        Input::InjectPadButton(pad, down);
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = AxisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    stickX_ = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    stickY_ = v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    triggerL_ = std::max(0.0f, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    triggerR_ = std::max(0.0f, v);
                    break;
                default:
                    return true;
            }
            InjectAxes();
            return true;
        }
        default:
            return false;
    }
}

void GamepadManager::Update(float realDt) {
    if (backHeld_ >= 0.0f) {
        backHeld_ += realDt;
        if (backHeld_ >= kResetHold) {
            Tap("back hold");
            backHeld_ = -1.0f;  // the release that follows is not also an engine tap
        }
    }
    const int lean = Input::ActionLean();
    if (tilt_.Update(stickX_, lean<0, lean> 0, realDt)) Input::InjectTilt(tilt_.acceleration());
}

bool GamepadManager::Rumble(int milliseconds) {
    bool any = false;
    const Uint32 ms = static_cast<Uint32>(std::clamp(milliseconds, 0, 5000));
    for (auto& [id, pad] : pads_) any |= SDL_GameControllerRumble(pad, 0xC000, 0xC000, ms) == 0;
    return any;
}

}  // namespace engine
