#pragma once
#include "engine/core/Color.h"

namespace game {

// The launching screen's background (the "Menu" scene's launching overlay): the window opens on
// it, before the renderer and the first scene are ready, so the first thing the player sees is
// already the launching screen's colour rather than black.
inline constexpr engine::Color kOpeningColor{0x14 / 255.0f, 0x21 / 255.0f, 0x3D / 255.0f};

}  // namespace game
