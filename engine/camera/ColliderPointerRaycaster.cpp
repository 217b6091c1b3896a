/*
 * Connects the pointer router with physics in both directions: from a screen point to the object
 * under it, and from an object to the screen point of its collider. The registration builds the
 * system, and its constructor hooks both directions into the router, if there is one. Both work in
 * the screen pixels of Camera.
 */
#include "engine/camera/ColliderPointerRaycaster.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

static SystemRegistration g_colliderPointer("ColliderPointerRaycaster", [] {
    return std::make_unique<ColliderPointerRaycaster>();
});

ColliderPointerRaycaster::ColliderPointerRaycaster() {
    // The router is built before us (kEngineSystems) and outlives our use of it.
    if (auto* router = PointerRouter::Get()) {
        router->AddRaycaster(this);
        router->AddLocator([](GameObject* go) { return Locate(go); });
    }
}

GameObject* ColliderPointerRaycaster::Raycast(glm::vec2 screen) {
    std::vector<Camera*> cameras = Camera::allCameras();
    // The camera drawn last is on top, so it is asked first.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->targetTexture.empty()) continue;
        glm::vec4 r = cam->pixelRect();
        if (screen.x < r.x || screen.y < r.y || screen.x > r.x + r.z || screen.y > r.y + r.w)
            continue;
        Ray ray = cam->ScreenPointToRay(screen);
        RaycastHit hit;
        // The ray starts on the near plane, not at the camera, so the near distance comes off its
        // length: 1000 - 0.3 = 999.7 with the default planes.
        float reach = cam->farClipPlane - cam->nearClipPlane;
        uint32_t mask = static_cast<uint32_t>(cam->cullingMask) & Layers::kDefaultRaycast;
        // A miss falls through to the camera drawn beneath this one.
        if (Physics::Raycast(ray, hit, reach, mask)) return hit.gameObject();
    }
    return nullptr;
}

std::optional<glm::vec2> ColliderPointerRaycaster::Locate(GameObject* go) {
    Camera* cam = Camera::main();
    if (!go || !cam) return std::nullopt;
    Collider* c = go->GetComponent<Collider>();
    // The object's own collider is preferred over a child's.
    if (!c) c = go->GetComponentInChildren<Collider>();
    if (!c || !c->isActiveAndEnabled()) return std::nullopt;
    glm::vec3 p = cam->WorldToScreenPoint(c->bounds().Center());
    if (p.z <= 0.0f) return std::nullopt;  // behind the camera
    return glm::vec2(p.x, p.y);
}

}  // namespace engine
