/*
 * Switches a list of alternative parts so that at most one is active.
 */
#include "game/frontend/ShowCustomizedVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void ShowCustomizedVehicle::ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& parts,
                                     int num) {
    // Empty references are skipped but keep their index. A num outside the list, such as -1,
    // matches nothing and hides every part.
    for (size_t i = 0; i < parts.size(); ++i)
        if (auto* p = parts[i].get()) p->SetActive(static_cast<int>(i) == num);
}

ENGINE_REFLECT(ShowCustomizedVehicle, engine::Behaviour) {
    r.field("spoilers", &ShowCustomizedVehicle::spoilers)
        .field("signs", &ShowCustomizedVehicle::signs)
        .field("colorMats", &ShowCustomizedVehicle::colorMats)
        .field("rims", &ShowCustomizedVehicle::rims);
}

}  // namespace game
