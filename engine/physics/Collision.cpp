/*
 * Gives the other party's transform, or null when gameObject is unset.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
