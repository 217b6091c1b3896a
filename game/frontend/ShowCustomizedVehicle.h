#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The parts holder of one vehicle in the customisation viewer: four sets of alternatives, one
// of each shown at a time.
class ShowCustomizedVehicle : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> spoilers, signs, colorMats, rims;

    // Shows element `num` of the list and hides the others.
    static void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& parts, int num);
};

}  // namespace game
