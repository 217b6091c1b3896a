#include "engine/backend/platform/SdlInputPump.h"

#include <SDL2/SDL.h>

#include "engine/backend/platform/KeyNames.h"
#include "engine/backend/scene/Letterbox.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr int kMaxPointers = 100;  // ids 100 and up are the extra mouse buttons

// SDL counts mouse buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int PointerForMouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 101;
        case SDL_BUTTON_MIDDLE:
            return 102;
        default:
            return -1;
    }
}

glm::vec2 ToScreen(glm::vec2 windowPoint, const ScreenMapping& m) {
    return Letterbox::WindowToScreen(windowPoint, m.window, m.drawable, m.frame);
}

}  // namespace

std::optional<glm::vec2> SdlInputPump::PressPoint(const SDL_Event& e, const ScreenMapping& map) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID)
        return glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_FINGERDOWN)
        return glm::vec2(e.tfinger.x * static_cast<float>(map.window.x),
                         e.tfinger.y * static_cast<float>(map.window.y));
    return std::nullopt;
}

int SdlInputPump::PointerForFinger(int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The first finger is touch 0 like the mouse, unless the mouse is holding it.
    for (int id = 0; id < kMaxPointers; ++id) {
        if (id == 0 && mouseHeld_.count(0)) continue;
        bool used = false;
        for (const auto& [f, p] : fingers_) used |= p == id;
        if (!used) return fingers_[finger] = id;
    }
    return -1;
}

void SdlInputPump::Handle(const SDL_Event& e, const ScreenMapping& map, WindowActions& actions,
                          bool uiWantsMouse, bool uiWantsKeyboard) {
    switch (e.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) actions.quit = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            // A button must not stay lit as hovered after the mouse left the window.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::InjectMouseLeave();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode sym = e.key.keysym.sym;
            if (down && !e.key.repeat) {
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
                    actions.toggleFullscreen = true;
                if (sym == SDLK_F9) actions.screenshot = true;
                if (sym == SDLK_F3) actions.toggleFrameTime = true;
                if (sym == SDLK_F1) actions.toggleInspector = true;
            }
            if (e.key.repeat) break;  // the game sees a held key, not a stream of presses
            if (down && uiWantsKeyboard) break;
            const std::string name = KeyNames::FromSdl(sym);
            if (name.empty()) break;
            if (down) {
                keysHeld_[sym] = true;
            } else if (!keysHeld_.erase(sym)) {
                break;  // pressed while the inspector had the keyboard: the game never saw it
            }
            Input::InjectKey(name, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            Input::SetPointerKind(PointerKind::Mouse);
            const int id = PointerForMouseButton(e.button.button);
            if (id < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (uiWantsMouse || (id == 0 && !fingers_.empty())) break;
                mouseHeld_[id] = true;
                Input::InjectPointerDown(id, ToScreen({e.button.x, e.button.y}, map));
            } else if (mouseHeld_.erase(id)) {
                Input::InjectPointerMove(id, ToScreen({e.button.x, e.button.y}, map));
                Input::InjectPointerUp(id);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::SetPointerKind(PointerKind::Mouse);
            const glm::vec2 p = ToScreen({e.motion.x, e.motion.y}, map);
            // The pointer position follows the mouse even with no button held (hover).
            if (fingers_.empty()) Input::InjectPointerMove(0, p);
            for (const auto& [id, held] : mouseHeld_)
                if (id != 0) Input::InjectPointerMove(id, p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Over a developer panel the wheel scrolls that panel (it already has the event).
            if (uiWantsMouse) break;
            // The precise values carry a touchpad's fractions of a notch.
            glm::vec2 notches(e.wheel.preciseX, e.wheel.preciseY);
            if (notches == glm::vec2(0.0f))
                notches = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            // A system set to reversed ("natural") scrolling sends the values flipped: turn
            // them back so positive y always means the wheel turned away from the player.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != glm::vec2(0.0f)) Input::InjectScroll(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            const glm::vec2 point(e.tfinger.x * static_cast<float>(map.window.x),
                                  e.tfinger.y * static_cast<float>(map.window.y));
            const glm::vec2 p = ToScreen(point, map);
            if (e.type == SDL_FINGERDOWN) {
                if (uiWantsMouse) break;
                Input::SetPointerKind(PointerKind::Touch);
                const int id = PointerForFinger(e.tfinger.fingerId);
                if (id >= 0) Input::InjectPointerDown(id, p);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            Input::InjectPointerMove(it->second, p);
            if (e.type == SDL_FINGERUP) {
                Input::InjectPointerUp(it->second);
                fingers_.erase(it);
            }
            break;
        }
        default:
            break;
    }
}

void SdlInputPump::ReleaseAll() {
    for (const auto& [sym, held] : keysHeld_) {
        const std::string name = KeyNames::FromSdl(sym);
        if (!name.empty()) Input::InjectKey(name, false);
    }
    keysHeld_.clear();
    for (const auto& [id, held] : mouseHeld_) Input::InjectPointerUp(id);
    mouseHeld_.clear();
    for (const auto& [finger, id] : fingers_) Input::InjectPointerUp(id);
    fingers_.clear();
}

}  // namespace engine
