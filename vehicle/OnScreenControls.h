#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vehicle {

// Shows the on-screen steering of the scheme ControlSettings picks and hides the others: the
// wheel when steering by wheel, the arrows with buttons, neither with tilt. The pedals are not
// its business; they always show.
class OnScreenControls : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> steeringWheel;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    // A scheme this screen picks when it starts ("wheel", "buttons" or "tilt"); empty leaves
    // the player's choice alone. Scenes without settings of their own, like the test track.
    std::string startScheme;
    // A preference key to take the scheme from when the screen starts, as the driving levels
    // do with the player's setting: "Steering" the wheel, "Tilt" tilt, anything else (empty
    // too) the arrow buttons. Wins over startScheme.
    std::string schemeKey;

    // Pick a scheme (the console and scene buttons; the same as ControlSettings::Use...).
    void UseScheme(const std::string& scheme);

    void Awake() override;
    // Every frame, so a scheme changed in the settings shows at once.
    void Update() override { Apply(); }
    void Apply();
};

}  // namespace vehicle
