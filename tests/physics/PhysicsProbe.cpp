/*
 * Registers the probe for reflection as a Behaviour, declaring no reflected members.
 */
#include "tests/physics/PhysicsProbe.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REFLECT(PhysicsProbe, Behaviour) {}

}  // namespace engine
