/*
 * Ties the sliders, step buttons and toggles of the settings rows to SettingsStore, which owns the
 * values. Each handler updates the store, then Refresh writes bars and texts back from it, so the
 * rows show the rounded, clamped result. Update polls for fullscreen changes made elsewhere.
 */
#include "game/frontend/DesktopSettingsPanel.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsStore.h"

namespace game {

ENGINE_REFLECT(DesktopSettingsPanel, engine::Behaviour) {
    r.field("musicBar", &DesktopSettingsPanel::musicBar)
        .field("effectsBar", &DesktopSettingsPanel::effectsBar)
        .field("musicText", &DesktopSettingsPanel::musicText)
        .field("effectsText", &DesktopSettingsPanel::effectsText)
        .field("fullscreenText", &DesktopSettingsPanel::fullscreenText)
        .field("powerSavingText", &DesktopSettingsPanel::powerSavingText)
        .field("step", &DesktopSettingsPanel::step);
    r.op("SetMusic", &DesktopSettingsPanel::SetMusic)
        .op("SetEffects", &DesktopSettingsPanel::SetEffects)
        .op("StepMusic", &DesktopSettingsPanel::StepMusic)
        .op("StepEffects", &DesktopSettingsPanel::StepEffects)
        .op("ToggleFullscreen", &DesktopSettingsPanel::ToggleFullscreen)
        .op("TogglePowerSaving", &DesktopSettingsPanel::TogglePowerSaving)
        .op("Refresh", &DesktopSettingsPanel::Refresh);
}

namespace {
// Clamps before rounding, so the result stays within 0 to 100: 0.456 gives 46, 1.3 gives 100. NaN
// and infinities give 0.
int Percent(float level) {
    if (!std::isfinite(level)) return 0;
    return static_cast<int>(std::lround(std::fmin(std::fmax(level, 0.0f), 1.0f) * 100.0f));
}
void Show(const engine::Ref<engine::ui::Scrollbar>& bar, const engine::Ref<engine::ui::Text>& text,
          int percent) {
    // Setting the bar without notifying keeps it from calling back into SetMusic or SetEffects,
    // which would refresh again.
    if (auto* b = bar.get()) b->SetValueWithoutNotify(percent / 100.0f);
    if (auto* t = text.get()) t->text = std::to_string(percent) + "%";
}
}  // namespace

// The slider only saves when the rounded percent moves, so a drag writes the file a few times
// rather than every frame.
void DesktopSettingsPanel::SetMusic(float level) {
    const int p = Percent(level);
    if (p != SettingsStore::current().musicVolume) SettingsStore::SetMusicVolume(p);
    Refresh();
}

void DesktopSettingsPanel::SetEffects(float level) {
    const int p = Percent(level);
    if (p != SettingsStore::current().effectsVolume) SettingsStore::SetEffectsVolume(p);
    Refresh();
}

// Goes through SetMusic for the clamp: 95 plus a step of 10 becomes 1.05 and ends at 100. Another
// + at 100 finds the same percent and writes no file. A direction of 0 counts as up.
void DesktopSettingsPanel::StepMusic(int direction) {
    SetMusic((SettingsStore::current().musicVolume + (direction < 0 ? -step : step)) / 100.0f);
}

void DesktopSettingsPanel::StepEffects(int direction) {
    SetEffects((SettingsStore::current().effectsVolume + (direction < 0 ? -step : step)) / 100.0f);
}

void DesktopSettingsPanel::ToggleFullscreen() {
    // Flips what the window shows now, not the stored flag, so the first press works after F11
    // too.
    SettingsStore::SetFullscreen(!SettingsStore::fullscreen());
    Refresh();
}

void DesktopSettingsPanel::TogglePowerSaving() {
    SettingsStore::SetPowerSaving(!SettingsStore::current().powerSaving);
    Refresh();
}

// F11 switches the window behind the panel's back; the row follows.
void DesktopSettingsPanel::Update() {
    if (SettingsStore::fullscreen() != shownFullscreen_) Refresh();
}

void DesktopSettingsPanel::Refresh() {
    Show(musicBar, musicText, SettingsStore::current().musicVolume);
    Show(effectsBar, effectsText, SettingsStore::current().effectsVolume);
    // Remembering the state shown is what stops Update from refreshing again on the next frame.
    shownFullscreen_ = SettingsStore::fullscreen();
    if (auto* t = fullscreenText.get()) t->text = shownFullscreen_ ? "ON" : "OFF";
    if (auto* t = powerSavingText.get())
        t->text = SettingsStore::current().powerSaving ? "ON" : "OFF";
}

}  // namespace game
