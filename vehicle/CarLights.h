#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace vehicle {

// The lamps of a car, each a material whose "_EMISSION" keyword lights it. The car controller
// says what should be lit; a lamp's keyword is written only when that changes, so game code that
// lights or darkens a material itself (the brake light of a HUD pedal) is not overruled every
// frame.
class CarLights : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> brakeLight;
    std::shared_ptr<engine::Material> reverseLight;
    std::shared_ptr<engine::Material> headLight;
    std::shared_ptr<engine::Material> indicatorLeft;
    std::shared_ptr<engine::Material> indicatorRight;
    float blinkRate = 1.5f;  // indicator flashes per second

    struct State {
        bool brake = false, reverse = false, head = false, left = false, right = false;
    };
    // `left` and `right` say the indicator is switched on; the blinking is done here.
    void Show(const State& s, float time);
    // Whether an indicator lamp is lit at this moment (for tests and the HUD arrows).
    bool leftLit() const { return lit_.left; }
    bool rightLit() const { return lit_.right; }

    void Start() override;

private:
    static void Set(const std::shared_ptr<engine::Material>& m, bool on, bool was, bool force);
    State lit_;
    bool first_ = true;
};

}  // namespace vehicle
