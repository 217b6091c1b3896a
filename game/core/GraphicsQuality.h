#pragma once
#include <string>

namespace game {

// The player's graphics quality, saved in "Quality" ("low", "medium", "high") and shared by
// both menu flows. The first run with a renderer picks the machine's level once
// ("GraphicsSettled" becomes 1): a software rasteriser starts on "medium", a GPU on "high".
struct GraphicsQuality {
    // Makes the one-time choice if it has not been made, then applies the saved level.
    static void SettleAndApply();
    // Stores "low" or "medium" as given and "high" for anything else, and applies it.
    static void Set(const std::string& level);
    static std::string Saved();
};

}  // namespace game
