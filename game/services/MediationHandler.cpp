/*
 * Gives load states their printable names and exposes the four class-wide states to reflection.
 */
#include "game/services/MediationHandler.h"

#include "engine/core/Reflect.h"

namespace game {

const char* MediationHandler::StatusName(AdLoadingStatus s) {
    switch (s) {
        case AdLoadingStatus::NotLoaded:
            return "NotLoaded";
        case AdLoadingStatus::Loading:
            return "Loading";
        case AdLoadingStatus::Loaded:
            return "Loaded";
        case AdLoadingStatus::NoInventory:
            return "NoInventory";
    }
    // Reached only by a value outside the enum, such as a cast integer. Leaving out a default
    // label lets compilers warn about a new state without a case.
    return "?";
}

ENGINE_REFLECT(MediationHandler, engine::Behaviour) {
    r.staticField("iAdStatus", &MediationHandler::iAdStatus)
        .staticField("rAdStatus", &MediationHandler::rAdStatus)
        .staticField("sbAdStatus", &MediationHandler::sbAdStatus)
        .staticField("mbAdStatus", &MediationHandler::mbAdStatus);
}

}  // namespace game
