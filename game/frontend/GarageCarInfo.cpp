/*
 * Polls the menu's vehicleNum and rewrites the name and figures when it differs from the vehicle
 * last shown.
 */
#include "game/frontend/GarageCarInfo.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuUpdated.h"
#include "vehicle/VehicleCatalog.h"

namespace game {

// 100 km/h is 27.8 m/s, so at a steady 4.63 m/s² the time comes to 6.0 s. An acceleration of zero
// or less prints 0.0 instead of dividing by it.
std::string GarageCarInfo::Figures(const vehicle::VehicleDef& def) {
    // Acceleration is in m/s²: the time to 100 km/h is the figure players compare.
    const float toHundred = def.acceleration > 0.0f ? (100.0f / 3.6f) / def.acceleration : 0.0f;
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "Top speed %d km/h  \xC2\xB7  0-100 in %.1f s  \xC2\xB7  Steering %d\xC2\xB0",
                  static_cast<int>(std::lround(def.topSpeed)), toHundred,
                  static_cast<int>(std::lround(def.maxSteerAngle)));
    return buf;
}

void GarageCarInfo::Update() {
    auto* menu = MainMenuUpdated::instance.get();
    if (!menu || menu->vehicleNum == shown_) return;
    const auto& all = vehicle::VehicleCatalog::All();
    const int n = menu->vehicleNum;
    // An index outside the catalogue keeps the old texts and leaves shown_ alone, so the test runs
    // again next frame.
    if (n < 0 || n >= static_cast<int>(all.size())) return;
    if (auto* t = nameText.get()) t->text = all[n].name;
    if (auto* t = figuresText.get()) t->text = Figures(all[n]);
    shown_ = n;
}

ENGINE_REFLECT(GarageCarInfo, engine::Behaviour) {
    r.field("nameText", &GarageCarInfo::nameText).field("figuresText", &GarageCarInfo::figuresText);
}

}  // namespace game
