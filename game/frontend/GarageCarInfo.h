#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace vehicle {
struct VehicleDef;
}

namespace game {

// Names the car on the garage turntable and gives a few plain figures from the vehicle list,
// following the menu's vehicleNum whichever way it changes.
class GarageCarInfo : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> nameText, figuresText;
    void Update() override;
    // "Top speed 150 km/h  ·  0-100 in 6.0 s  ·  Steering 38°" for one vehicle.
    static std::string Figures(const vehicle::VehicleDef& def);

private:
    int shown_ = -1;
};

}  // namespace game
