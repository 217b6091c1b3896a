#include "engine/backend/platform/KeyNames.h"

#include <SDL2/SDL.h>

#include <cctype>

namespace engine {

std::string KeyNames::FromSdl(int sdlKeycode) {
    // SDL's own names are the engine's, in lower case ("Left Shift" -> "left shift"), except
    // for a few the game spells the short way.
    switch (sdlKeycode) {
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_RETURN:
            return "return";
        case SDLK_KP_MINUS:
            return "keypad minus";
        case SDLK_KP_PLUS:
            return "keypad plus";
        case SDLK_KP_PERIOD:
            return "keypad period";
        case SDLK_LGUI:
            return "left cmd";
        case SDLK_RGUI:
            return "right cmd";
        default:
            break;
    }
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    std::string out = name ? name : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace engine
