#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class ShowCustomizedVehicle;

// A stand-alone viewer that steps through vehicles with wrap-around and swaps the parts of the
// one on display.
class VehicleCustomization : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Vehicles;
    int carNum = 0;

    void Start() override;
    void ShowPreviousCar();
    void ShowNextCar();
    void ShowSpoiler(int num);
    void ShowSign(int num);
    void ShowVehicleColor(int num);
    void ShowRim(int num);

private:
    void Step(int by);
    void TakeParts();
    engine::Ref<ShowCustomizedVehicle> parts_;
};

}  // namespace game
