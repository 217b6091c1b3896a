/*
 * Keeps one shared copy of the desktop settings and carries changes to the mixer, the window and
 * the settings file. Open fills the copy and applies volumes and key bindings; after that the
 * setters change it and finish in Save, apart from RememberWindowSize, which touches memory alone.
 * Binding changes arrive from the other side: the input layer calls BindingsChanged, which copies
 * the bindings into the settings and saves. Scripts read the same state through the "settings"
 * root, registered during static initialisation.
 */
#include "game/core/SettingsStore.h"

#include <algorithm>

#include "engine/audio/VolumeChannels.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptRoots.h"
#include "engine/input/KeyBindings.h"

namespace game {

using engine::KeyBindings;
using engine::Log;
using engine::Value;
using engine::VolumeChannels;

namespace {

// An empty path means memory only. Both window functions stay empty until SetWindowHandlers fills
// them, so callers test them first.
struct Store {
    DesktopSettings settings;
    std::string path;
    std::string error;
    std::function<void(bool)> setFullscreen;
    std::function<bool()> isFullscreen;
};
// The local static is built on first use, so the store exists however early in start-up it is
// asked for.
Store& S() {
    static Store s;
    return s;
}

// Turns percent into the channels' 0..1 level: 70 becomes 0.7.
void ApplyVolumes() {
    VolumeChannels::Set(VolumeChannels::Channel::Music, S().settings.musicVolume / 100.0f);
    VolumeChannels::Set(VolumeChannels::Channel::Effects, S().settings.effectsVolume / 100.0f);
}

// Every change of a binding (the settings screen, a reset) reaches the file.
void BindingsChanged() { SettingsStore::SaveBindings(); }

// settings.music, settings.effects (percent), settings.fullscreen, settings.powerSaving,
// settings.file;
// settings.key("gear") and settings.key2("gear") (the two keys), settings.pad("gear").
[[maybe_unused]] const bool kRoot = [] {
    engine::ScriptRoots::Register(
        "settings", [](const std::string& m, const std::string& arg) -> Value {
            if (m == "music") return SettingsStore::current().musicVolume;
            if (m == "effects") return SettingsStore::current().effectsVolume;
            if (m == "fullscreen") return SettingsStore::fullscreen();
            if (m == "powerSaving") return SettingsStore::current().powerSaving;
            if (m == "file") return SettingsStore::path();
            if (m == "key" || m == "key2" || m == "pad") {
                // Checked before the lookup, so a misspelt action raises a script error instead of
                // passing for an unbound one.
                if (!KeyBindings::Find(arg))
                    throw engine::ScriptError("no control named \"" + arg + "\"");
                return m == "pad" ? KeyBindings::Pad(arg)
                                  : KeyBindings::Key(arg, m == "key" ? 0 : 1);
            }
            throw engine::ScriptError(
                "settings has music, effects, fullscreen, powerSaving, file, key(\"ACTION\"), "
                "key2(\"ACTION\") "
                "and pad(\"ACTION\"), not \"" +
                m + "\"");
        });
    return true;
}();

}  // namespace

void SettingsStore::Open(const std::string& path) {
    std::string why;
    S().path = path;
    S().error.clear();
    S().settings = path.empty() ? DesktopSettings{} : DesktopSettings::Load(path, &why);
    if (!why.empty()) Log::Warn("SETTINGS", why);
    ApplyVolumes();
    // The handler is off while the loaded bindings go in, so a change reported during the load
    // cannot run SaveBindings and rewrite the file just read. It goes back on as the last step.
    KeyBindings::SetChangedHandler(nullptr);
    std::string problems;
    KeyBindings::FromJson(S().settings.bindings, &problems);
    if (!problems.empty()) Log::Warn("SETTINGS", "key bindings: " + problems);
    KeyBindings::SetChangedHandler(&BindingsChanged);
}

const DesktopSettings& SettingsStore::current() { return S().settings; }
const std::string& SettingsStore::path() { return S().path; }
const std::string& SettingsStore::lastError() { return S().error; }

// Clearing the error first keeps lastError() about this save alone. Having no file counts as
// success.
bool SettingsStore::Save() {
    S().error.clear();
    if (S().path.empty()) return true;
    if (S().settings.Save(S().path, &S().error)) return true;
    Log::Warn("SETTINGS", "the settings were not saved: " + S().error);
    return false;
}

bool SettingsStore::SetMusicVolume(int percent) {
    // Out-of-range requests are pulled in rather than refused: 130 is kept as 100, -5 as 0.
    S().settings.musicVolume = std::clamp(percent, 0, 100);
    ApplyVolumes();
    return Save();
}

bool SettingsStore::SetEffectsVolume(int percent) {
    S().settings.effectsVolume = std::clamp(percent, 0, 100);
    ApplyVolumes();
    return Save();
}

// Without a window the wish is just stored, and fullscreen() then reports it.
bool SettingsStore::SetFullscreen(bool on) {
    if (S().setFullscreen) S().setFullscreen(on);
    S().settings.fullscreen = on;
    return Save();
}

void SettingsStore::RememberWindowSize(int width, int height) {
    S().settings.width = width;
    S().settings.height = height;
}

bool SettingsStore::SetPowerSaving(bool on) {
    S().settings.powerSaving = on;
    return Save();
}

bool SettingsStore::SetWindow(bool fullscreen, int width, int height) {
    S().settings.fullscreen = fullscreen;
    // Going fullscreen leaves the stored size alone, so the last windowed size survives for the
    // way back.
    if (!fullscreen) {
        S().settings.width = width;
        S().settings.height = height;
    }
    return Save();
}

bool SettingsStore::SaveBindings() {
    // At the defaults the file says nothing, so a later version's new defaults reach the player.
    S().settings.bindings = KeyBindings::AtDefaults() ? Value() : KeyBindings::ToJson();
    return Save();
}

void SettingsStore::SetWindowHandlers(std::function<void(bool)> setFullscreen,
                                      std::function<bool()> isFullscreen) {
    S().setFullscreen = std::move(setFullscreen);
    S().isFullscreen = std::move(isFullscreen);
}

// The window's own answer wins over the stored flag, which can lag behind when something else
// switches the window.
bool SettingsStore::fullscreen() {
    return S().isFullscreen ? S().isFullscreen() : S().settings.fullscreen;
}

}  // namespace game
