#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;

// The bridge from the loaded scenes (active and persistent, active objects only) to the
// renderer's RenderList: cameras, mesh renderers, the sun, sky and fog, shadow quality, line
// renderers, particles and the UI canvases. It only reads the scene. Screen sizes come from
// Device::screenWidth/Height, which the window (or the offscreen presenter) keeps in step
// with the frame it renders.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Replaces `out` with this frame. `realSeconds` turns the busy spinner.
    void Build(RenderList& out, double realSeconds = 0.0);
    // The render target a camera's `targetTexture` name draws into (stable for the run);
    // raw images naming it show it.
    int TargetId(const std::string& name);
    int TargetIdIfKnown(const std::string& name) const;
    // How many items the last Build skipped because their mesh name is unknown.
    int missingMeshes() const { return missingMeshes_; }

private:
    void AddCamera(RenderList& out, Camera& camera);
    void AddMeshes(RenderList& out);
    void AddLines(RenderList& out);
    void AddParticles(RenderList& out);
    void AddSunAndSettings(RenderList& out);
    const Mesh* MeshNamed(const std::string& name);

    std::map<std::string, int> targets_;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> meshes_;
    int missingMeshes_ = 0;
};

}  // namespace engine
