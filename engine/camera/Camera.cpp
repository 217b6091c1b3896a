/*
 * Finds the enabled cameras and converts points between world space, camera space, 0..1 viewport
 * coordinates and pixels. pixelRect turns the fractional rectangle into pixels of the screen or of
 * the named target, and aspect, the perspective and orthographic projections and the screen
 * conversions rest on it. Screen conversions are viewport conversions plus that rectangle;
 * ViewportToCamera unprojects, and WorldToViewportPoint does the reverse with the same field of
 * view and aspect. Nothing is cached, so each call uses the current fields, transform and target
 * size.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"

namespace engine {

ENGINE_REFLECT(Camera, Behaviour) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("targetTexture", &Camera::targetTexture)
        .field("targetSize", &Camera::targetSize);
}

Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : go->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort has to be stable: cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::vec2 Camera::TargetSize() const {
    if (!targetTexture.empty()) return targetSize;
    return glm::vec2(static_cast<float>(Device::screenWidth()),
                     static_cast<float>(Device::screenHeight()));
}

glm::vec4 Camera::pixelRect() const {
    glm::vec2 size = TargetSize();
    // The two corners are clamped, not the size, so a rectangle hanging over the edge is cut
    // there. On an 800x600 screen, rect (0.5, 0, 1, 1) has corners at 0.5 and 1 across, which
    // gives (400, 0, 400, 600).
    glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
    glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
    return {lo.x * size.x, lo.y * size.y, (hi.x - lo.x) * size.x, (hi.y - lo.y) * size.y};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    // A rectangle clamped to no height gives 1 instead of a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The world and the camera agree on handedness: x right, y up, z forward. Scale is left out.
    const Transform* t = transform();
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ViewportToCamera(const glm::vec2& v, float z) const {
    // Viewport 0..1 becomes -1..1 about the centre. With a 90 degree field of view and aspect 1,
    // viewport (1, 0.5) at z = 10 becomes (1, 0), and then the camera-space point (10, 0, 10).
    glm::vec2 ndc = v * 2.0f - 1.0f;
    if (orthographic) return {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, z};
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {ndc.x * tanHalf * aspect() * z, ndc.y * tanHalf * z, z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const Transform* t = transform();
    glm::vec3 nearPoint = t->position() + t->rotation() * ViewportToCamera(viewport, nearClipPlane);
    // Orthographic rays all run parallel to the view. Perspective rays spread from the camera's
    // position, so nearClipPlane must not be zero there, or both points coincide and no direction
    // is left.
    glm::vec3 dir = orthographic ? t->forward() : nearPoint - t->position();
    return Ray(nearPoint, dir);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec4 r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform* t = transform();
    glm::vec3 p = glm::inverse(t->rotation()) * (world - t->position());
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {p.x / (orthographicSize * aspect()), p.y / orthographicSize};
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Keeps the division finite for a point level with the camera. The untouched p.z is what
        // gets returned, so callers can still tell front from behind.
        float z = std::abs(p.z) < 1e-6f ? 1e-6f : p.z;
        ndc = {p.x / (z * tanHalf * aspect()), p.y / (z * tanHalf)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, p.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ViewportToCamera({viewport.x, viewport.y}, viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z});
}

}  // namespace engine
