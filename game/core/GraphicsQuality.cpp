/*
 * Chooses a quality level once, saves the player's later choices and applies the saved one.
 */
#include "game/core/GraphicsQuality.h"

#include "engine/graphics/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

void GraphicsQuality::SettleAndApply() {
    // Set leaves this flag alone, so SettleAndApply has to run before it; otherwise the first
    // settling would overwrite the player's choice.
    if (PlayerPrefs::GetInt("GraphicsSettled", 0) == 0) {
        PlayerPrefs::SetString("Quality", engine::QualitySettings::DefaultLevel());
        PlayerPrefs::SetInt("GraphicsSettled", 1);
    }
    engine::QualitySettings::ApplyLevel(Saved());
}

void GraphicsQuality::Set(const std::string& level) {
    PlayerPrefs::SetString("Quality", level == "low" || level == "medium" ? level : "high");
    engine::QualitySettings::ApplyLevel(Saved());
}

std::string GraphicsQuality::Saved() { return PlayerPrefs::GetString("Quality", ""); }

}  // namespace game
