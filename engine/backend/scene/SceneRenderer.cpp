/*
 * Turns the live scene into a RenderList, the plain description the renderer draws from. Build
 * clears the list and refills it from cameras, sun and settings, meshes, lines, particles and UI,
 * passing positions, directions and matrices through RenderSpace so that they share one mirrored
 * space. Two maps outlast a Build: target names to ids, and mesh names to meshes. The constructor
 * lends the target map to the UI draw list through a lookup hook, which is how the UI finds a
 * camera's picture by name.
 */
#include "engine/backend/scene/SceneRenderer.h"

#include <algorithm>

#include "engine/backend/scene/BusySpinner.h"
#include "engine/backend/scene/RenderSpace.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

CameraClear ClearOf(CameraClearFlags f) {
    switch (f) {
        case CameraClearFlags::Skybox:
            return CameraClear::Sky;
        case CameraClearFlags::SolidColor:
            return CameraClear::SolidColor;
        case CameraClearFlags::Depth:
            return CameraClear::DepthOnly;
        case CameraClearFlags::Nothing:
            return CameraClear::Nothing;
    }
    // Reached only by a value outside the enumerators, which then clears to the sky.
    return CameraClear::Sky;
}

// Compares the numeric values, so ShadowQuality must list its levels from weakest to strongest.
ShadowQuality Weaker(ShadowQuality a, ShadowQuality b) {
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    ui::UiDrawList::renderTargetLookup() = [this](const std::string& name) {
        return TargetIdIfKnown(name);
    };
}

// The hook captured this object, so it must be cleared before the map it reads is gone.
SceneRenderer::~SceneRenderer() { ui::UiDrawList::renderTargetLookup() = nullptr; }

// Gives a name its id on first use and the same id from then on. Ids count up from 1, leaving 0 to
// mean unknown in TargetIdIfKnown. As the next id comes from the map's size, removing an entry
// would let two names share one.
int SceneRenderer::TargetId(const std::string& name) {
    auto it = targets_.find(name);
    if (it != targets_.end()) return it->second;
    const int id = static_cast<int>(targets_.size()) + 1;
    targets_[name] = id;
    return id;
}

int SceneRenderer::TargetIdIfKnown(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second;
}

// A null answer is cached as well, so a name the library does not have is looked up there once,
// not every frame.
const Mesh* SceneRenderer::MeshNamed(const std::string& name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) it = meshes_.emplace(name, MeshLibrary::Get(name)).first;
    return it->second.get();
}

void SceneRenderer::Build(RenderList& out, double realSeconds) {
    out.Clear();
    missingMeshes_ = 0;
    // Cameras first: their targets must be known before the UI names them.
    for (Camera* c : Camera::allCameras()) AddCamera(out, *c);
    AddSunAndSettings(out);
    AddMeshes(out);
    AddLines(out);
    AddParticles(out);
    out.ui = ui::UiDrawList::Build();
    if (Device::spinnerOn())
        out.ui.push_back(BusySpinner::Layer(
            realSeconds,
            glm::vec2(std::max(1, Device::screenWidth()), std::max(1, Device::screenHeight()))));
}

void SceneRenderer::AddCamera(RenderList& out, Camera& camera) {
    RenderCamera rc;
    rc.view = RenderSpace::View(camera.worldToCameraMatrix());
    rc.projection = RenderSpace::Projection(camera.projectionMatrix());
    rc.position = RenderSpace::Point(camera.transform()->position());
    const glm::vec4 r = camera.rect;
    // Both corners are clamped, not the size, so a view partly off the screen keeps only its
    // visible part: x -0.25 with width 0.5 becomes x 0 with width 0.25. One wholly outside ends
    // with zero size.
    const glm::vec2 lo = glm::clamp(glm::vec2(r.x, r.y), 0.0f, 1.0f);
    const glm::vec2 hi = glm::clamp(glm::vec2(r.x + r.z, r.y + r.w), 0.0f, 1.0f);
    rc.viewport = {lo, hi - lo};
    rc.depth = camera.depth;
    rc.clear = ClearOf(camera.clearFlags);
    rc.clearColor = camera.backgroundColor.vec();
    rc.cullingMask = static_cast<uint32_t>(camera.cullingMask);
    if (!camera.targetTexture.empty()) {
        rc.targetTexture = TargetId(camera.targetTexture);
        // At least one pixel each way, even when the camera's target size is zero or negative.
        rc.targetSize = glm::max(glm::ivec2(camera.targetSize), glm::ivec2(1));
    }
    out.cameras.push_back(rc);
}

void SceneRenderer::AddSunAndSettings(RenderList& out) {
    out.environment = RenderSettings::environment();
    out.shadows = QualitySettings::shadowSettings();
    out.sceneScale = QualitySettings::sceneScale();
    out.sun = SunLight{};
    if (Light* sun = Light::Sun()) {
        out.sun.direction = RenderSpace::Direction(sun->direction());
        out.sun.color = glm::vec3(sun->color.vec());
        // A light of intensity 1 is the renderer's standard daylight.
        out.sun.intensity = SunLight{}.intensity * std::max(0.0f, sun->intensity);
        // A sun that casts no shadows turns them off; a hard-shadow sun never goes soft.
        const ShadowQuality most = sun->shadows == LightShadows::None   ? ShadowQuality::Off
                                   : sun->shadows == LightShadows::Hard ? ShadowQuality::Hard
                                                                        : ShadowQuality::Soft;
        // The sun can only lower the player's setting: Soft with a hard-shadow sun gives Hard,
        // while Off stays Off.
        out.shadows.quality = Weaker(out.shadows.quality, most);
    } else {
        // With no sun in the scene the default light stays, but its direction is a world one too
        // and needs the same mirror.
        out.sun.direction = RenderSpace::Direction(out.sun.direction);
    }
}

void SceneRenderer::AddMeshes(RenderList& out) {
    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const std::string name = r->meshName();
        if (name.empty()) continue;
        const Mesh* mesh = MeshNamed(name);
        if (!mesh) {
            // Counts renderers, not names: two objects sharing one missing mesh add 2. Build
            // resets the count.
            ++missingMeshes_;
            continue;
        }
        DrawItem item;
        item.mesh = mesh;
        item.model = RenderSpace::Model(r->transform()->localToWorldMatrix());
        item.material = r->sharedMaterial();
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        item.layer = r->gameObject()->layer;
        out.items.push_back(std::move(item));
    }
}

void SceneRenderer::AddLines(RenderList& out) {
    for (LineRenderer* l : GameObject::FindObjectsOfType<LineRenderer>()) {
        // A line needs two points to have a segment; this also keeps the segment count below from
        // being zero.
        if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
        std::vector<glm::vec3> points = l->WorldPositions();
        for (auto& p : points) p = RenderSpace::Point(p);
        // An even line goes out as a single strip, which carries the loop flag itself instead of
        // having a closing segment added.
        const bool even = l->startWidth == l->endWidth && l->startColor.vec() == l->endColor.vec();
        if (even) {
            LineStrip s;
            s.points = std::move(points);
            s.width = l->startWidth;
            s.color = l->startColor.vec();
            s.loop = l->loop;
            out.lines.push_back(std::move(s));
            continue;
        }
        // Width and colour run along the line: one short strip per segment carries its share.
        const size_t n = points.size(), segments = l->loop ? n : n - 1;
        // A loop has one segment more than an open line: four points give 4 instead of 3.
        for (size_t i = 0; i < segments; ++i) {
            // Taken at the middle of the segment. With four segments t is 0.125, 0.375, 0.625 and
            // 0.875, so a width running from 1 to 3 is drawn as 1.25, 1.75, 2.25 and 2.75.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            LineStrip s;
            // The remainder only matters for a loop, where the last segment wraps round to point
            // 0.
            s.points = {points[i], points[(i + 1) % n]};
            s.width = l->startWidth + (l->endWidth - l->startWidth) * t;
            s.color = l->startColor.vec() + (l->endColor.vec() - l->startColor.vec()) * t;
            out.lines.push_back(std::move(s));
        }
    }
}

void SceneRenderer::AddParticles(RenderList& out) {
    for (ParticleSystem* ps : GameObject::FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        // Particles of all active systems land in one flat list, with nothing kept to tell which
        // system each came from.
        for (const Particle& p : ps->particles())
            out.particles.push_back({RenderSpace::Point(p.position), p.size, p.color.vec()});
    }
}

}  // namespace engine
