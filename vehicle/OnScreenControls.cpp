/*
 * Picks the steering scheme and shows only the widgets that belong to it. The choice lives in
 * ControlSettings, not here: UseScheme writes it, and Apply reads it back on each Update to switch
 * the wheel and the arrows.
 */
#include "vehicle/OnScreenControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vehicle/ControlSettings.h"

namespace vehicle {

ENGINE_REFLECT(OnScreenControls, engine::Behaviour) {
    r.field("steeringWheel", &OnScreenControls::steeringWheel)
        .field("arrows", &OnScreenControls::arrows)
        .field("startScheme", &OnScreenControls::startScheme)
        .field("schemeKey", &OnScreenControls::schemeKey);
    r.op("Apply", &OnScreenControls::Apply).op("UseScheme", &OnScreenControls::UseScheme);
}

namespace {
// Apply runs every frame, so SetActive is called only on a real change; an unset reference is
// skipped.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void OnScreenControls::UseScheme(const std::string& scheme) {
    // An unknown name matches no branch and leaves the current scheme in force.
    if (scheme == "wheel")
        ControlSettings::UseSteeringWheel();
    else if (scheme == "tilt")
        ControlSettings::UseTilt();
    else if (scheme == "buttons")
        ControlSettings::UseButtons();
    Apply();
}

void OnScreenControls::Awake() {
    if (!schemeKey.empty()) {
        // A preference that was never saved reads as empty and so ends up as "buttons".
        const std::string saved = engine::PlayerPrefs::GetString(schemeKey, "");
        UseScheme(saved == "Steering" ? "wheel" : saved == "Tilt" ? "tilt" : "buttons");
    } else if (!startScheme.empty()) {
        UseScheme(startScheme);
    }
    Apply();
}

void OnScreenControls::Apply() {
    // Tilt is tested first and hides both widgets, even if steerByWheel is also set.
    const bool tilt = ControlSettings::steerByTilt;
    Show(steeringWheel.get(), !tilt && ControlSettings::steerByWheel);
    for (auto& a : arrows) Show(a.get(), !tilt && !ControlSettings::steerByWheel);
}

}  // namespace vehicle
