#pragma once
#include <functional>
#include <string>

#include "engine/device/DesktopSettings.h"

namespace game {

// The desktop settings of this run: loaded once, applied (volumes to the mixer's channels, key
// bindings to the input layer) and saved the moment something changes. Without a file (headless
// runs and tests, unless --settings names one) changes stay in memory, so scripts and bots play
// on the default bindings and never touch the player's settings.
using engine::DesktopSettings;

class SettingsStore {
public:
    // Loads `path` ("" for memory only) and applies it. A file set aside says so in the log.
    static void Open(const std::string& path);
    static const DesktopSettings& current();
    static const std::string& path();

    // Each applies at once and saves; false (and a log line) when the file could not be
    // written. The value is kept for this run either way.
    static bool SetMusicVolume(int percent);
    static bool SetEffectsVolume(int percent);
    static bool SetFullscreen(bool on);
    // The window loop's rest when the player leaves the game alone.
    static bool SetPowerSaving(bool on);
    // The windowed size, kept for the next save (the window is about to go fullscreen).
    static void RememberWindowSize(int width, int height);
    // How the window was left, for the next start.
    static bool SetWindow(bool fullscreen, int width, int height);
    // Saves the key bindings as the input layer has them now.
    static bool SaveBindings();
    // Why the last save failed, "" after a good one.
    static const std::string& lastError();

    // The window, when there is one: how fullscreen is switched and read.
    static void SetWindowHandlers(std::function<void(bool)> setFullscreen,
                                  std::function<bool()> isFullscreen);
    static bool fullscreen();

private:
    static bool Save();
};

}  // namespace game
