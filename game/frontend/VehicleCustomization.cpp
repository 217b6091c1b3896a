/*
 * Keeps one vehicle of a list on display and forwards part choices to it. Stepping hides the old
 * vehicle, shows the new one and then looks up its part lists again, so the part buttons act on
 * the vehicle now in view.
 */
#include "game/frontend/VehicleCustomization.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/frontend/ShowCustomizedVehicle.h"

namespace game {

void VehicleCustomization::TakeParts() {
    // Cleared first, so a bad index or an empty slot leaves no parts of an earlier vehicle behind;
    // the part buttons then do nothing.
    parts_ = nullptr;
    if (carNum >= 0 && carNum < static_cast<int>(Vehicles.size()))
        if (auto* v = Vehicles[carNum].get())
            parts_ = v->GetComponentInChildren<ShowCustomizedVehicle>(true);
}

void VehicleCustomization::Start() { TakeParts(); }

void VehicleCustomization::Step(int by) {
    int n = static_cast<int>(Vehicles.size());
    if (n == 0) return;
    // carNum can be set from scene data, so it may lie outside the list before the first step.
    if (carNum >= 0 && carNum < n)
        if (auto* v = Vehicles[carNum].get()) v->SetActive(false);
    // C++ remainders keep the sign, hence the second n: with 4 vehicles, stepping back from 0
    // gives (-1 % 4 + 4) % 4 = 3.
    carNum = ((carNum + by) % n + n) % n;
    if (auto* v = Vehicles[carNum].get()) v->SetActive(true);
    TakeParts();
}

void VehicleCustomization::ShowPreviousCar() { Step(-1); }
void VehicleCustomization::ShowNextCar() { Step(1); }

void VehicleCustomization::ShowSpoiler(int num) {
    if (auto* p = parts_.get()) ShowCustomizedVehicle::ShowOnly(p->spoilers, num);
}
void VehicleCustomization::ShowSign(int num) {
    if (auto* p = parts_.get()) ShowCustomizedVehicle::ShowOnly(p->signs, num);
}
void VehicleCustomization::ShowVehicleColor(int num) {
    if (auto* p = parts_.get()) ShowCustomizedVehicle::ShowOnly(p->colorMats, num);
}
void VehicleCustomization::ShowRim(int num) {
    if (auto* p = parts_.get()) ShowCustomizedVehicle::ShowOnly(p->rims, num);
}

ENGINE_REFLECT(VehicleCustomization, engine::Behaviour) {
    r.field("Vehicles", &VehicleCustomization::Vehicles)
        .field("carNum", &VehicleCustomization::carNum);
    r.op("ShowPreviousCar", &VehicleCustomization::ShowPreviousCar)
        .op("ShowNextCar", &VehicleCustomization::ShowNextCar)
        .op("ShowSpoiler", &VehicleCustomization::ShowSpoiler)
        .op("ShowSign", &VehicleCustomization::ShowSign)
        .op("ShowVehicleColor", &VehicleCustomization::ShowVehicleColor)
        .op("ShowRim", &VehicleCustomization::ShowRim);
}

}  // namespace game
