#pragma once

namespace game {

// A HUD button pressed by pointer stays the UI's selected element, and the keys that press the
// selection (Return, Space) then press it again: Space is the handbrake while driving, Return
// arms a car in the escape lot. Call once a frame from a HUD owner: when a pointer or touch has
// just been let go, the selection is dropped, so only the keys' own meaning remains.
void DropSelectionAfterPointerRelease();

}  // namespace game
