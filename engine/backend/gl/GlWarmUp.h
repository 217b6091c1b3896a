#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"

namespace engine {

class GlRenderer;
class Material;

// Gets the 3D programs and the software rasteriser's compiled variants ready while the screen
// shows no 3D (the launching, title and loading screens). On llvmpipe each program, and each
// program with each set of states and formats, is compiled by LLVM the first time it draws:
// the first frame of a level used to do all of it at once, 50 ms with Mesa's shader cache
// warm and 150 ms without. Each step draws one small made-up scene through the renderer, so
// the states are the real ones (targets, scale, shadows, fog), a tiny corner of the picture
// only. One LLVM compile cannot be split: a step costs what its one or two new variants cost
// (a few ms once Mesa's cache has them), then only the drawing of a few triangles.
class GlWarmUp {
public:
    GlWarmUp();
    ~GlWarmUp();

    // After a frame was drawn: when it showed no 3D and steps are left for the settings the
    // shown list carries (a quality change starts them again), draws the next step into the
    // renderer's output, which the next frame draws over. True when a step was drawn.
    // Only the looks in use are warmed: the plain lit one every scene has, and those the
    // shown list's items use (a level behind its loading screen brings its own). Each look is
    // a program and LLVM variants of a megabyte or two that stay for the run.
    bool AfterFrame(GlRenderer& renderer, const RenderList& shown, glm::ivec2 outputSize);
    // The next step whatever the renderer drew last (on a loading thread, where no frame is
    // shown between steps); false when none is left.
    bool DrawNextStep(GlRenderer& renderer, const RenderList& shown, glm::ivec2 outputSize);
    bool done() const;
    // The steps `shown` needs warmed, of any settings.
    static int StepCount(const RenderList& shown);

private:
    RenderList StepList(int step, const RenderList& shown) const;

    Mesh box_;
    std::shared_ptr<Material> plain_, textured_, unlit_, unlitTextured_, glass_, glassTextured_;
    ShadowSettings shadows_{};  // what the steps were drawn for
    float sceneScale_ = -1.0f;
    bool fog_ = false;
    glm::ivec2 size_{0};
    uint32_t drawn_ = 0;                  // bits of the steps drawn for those settings
    bool done_ = false;                   // the last list asked for had nothing left to warm
    int stepsDrawn_ = 0;                  // since the last log line
    bool disabled_ = false;               // CURBSIDE_WARM_UP=0
    double slowest_ = 0.0, total_ = 0.0;  // ms, for the log line at the end
};

}  // namespace engine
