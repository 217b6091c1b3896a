/*
 * Registers the ad switch as a static field, under its own name.
 */
#include "game/core/Constants.h"

#include "engine/core/Reflect.h"

namespace game {

ENGINE_REFLECT(Constants, engine::Behaviour) {
    r.staticField("adsRemoteConfigStatus", &Constants::adsRemoteConfigStatus);
}

}  // namespace game
