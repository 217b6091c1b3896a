/*
 * Finds the scene's sun and exposes the light's fields to reflection. Sun() searches afresh on
 * each call and keeps no pointer, so a light that is disabled or changes its kind is passed over
 * at the next call.
 */
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

glm::vec3 Light::direction() const { return transform()->forward(); }

Light* Light::Sun() {
    for (Light* l : GameObject::FindObjectsOfType<Light>())
        if (l->lightType == LightKind::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

ENGINE_REFLECT(Light, Behaviour) {
    r.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}

}  // namespace engine
