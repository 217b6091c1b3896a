#include "engine/backend/gl/GlWarmUp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

// What one step draws. The order is the order the first 3D frames need them in.
struct Step {
    bool sky;      // only the camera: sky, targets, and the scaled picture's stretch
    bool shadows;  // the shown list's shadows, else none
    // bits: 1 plain, 2 textured, 4 unlit, 8 unlit textured, 16 plain not receiving shadows,
    // 32 textured not receiving, 64 see-through, 128 see-through textured. One a step: each is
    // an LLVM compile of its own where Mesa's cache does not have it (40-50 ms on 2 threads).
    // 0: drawn whatever the scene's items look like.
    int looks;
    bool moved;         // the box moved since the step before: the layer of moving casters
    bool linesAndDots;  // lines and particles (the unlit program)
};
constexpr Step kSteps[] = {
    {true, false, 0, false, false},  {false, true, 1, false, false},
    {false, true, 1, true, false},   {false, true, 2, false, false},
    {false, true, 4, false, false},  {false, true, 8, false, false},
    {false, true, 16, false, false}, {false, true, 32, false, false},
    {false, true, 64, false, false}, {false, true, 128, false, false},
    {false, true, 0, false, true},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

// The look bits of the shown list's items, and the plain lit look every scene of ours draws
// (a start-up screen with no scene behind it yet still warms that one).
int LooksUsed(const RenderList& shown) {
    int used = 1;
    for (const DrawItem& item : shown.items) {
        const Material* m = item.material.get();
        if (!m) continue;  // the renderer's default: plain
        const bool textured = m->texture || !m->textureName.empty();
        if (m->transparent) used |= textured ? 128 : 64;
        if (m->unlit)
            used |= textured ? 8 : 4;
        else if (!item.receiveShadows)
            used |= textured ? 32 : 16;
        else if (!m->transparent)
            used |= textured ? 2 : 1;
    }
    return used;
}

bool Needed(const Step& step, int used) { return step.looks == 0 || (step.looks & used) != 0; }

std::shared_ptr<Material> MaterialOf(const std::shared_ptr<const Image>& texture, bool unlit,
                                     bool transparent) {
    auto m = std::make_shared<Material>("warm-up", glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    m->texture = texture;
    m->unlit = unlit;
    m->transparent = transparent;
    if (transparent) m->color.a = 0.5f;
    return m;
}

}  // namespace

GlWarmUp::GlWarmUp() : box_(MeshFactory::Box(glm::vec3(1.0f))) {
    // For measuring what the first 3D frame costs without it.
    const char* off = std::getenv("CURBSIDE_WARM_UP");
    disabled_ = off && std::strcmp(off, "0") == 0;
    done_ = disabled_;
    // A texture like the game's: RGBA with mip levels, sampled with the same settings.
    auto image = std::make_shared<Image>(8, 8, glm::u8vec4(200, 180, 160, 255));
    plain_ = MaterialOf(nullptr, false, false);
    textured_ = MaterialOf(image, false, false);
    unlit_ = MaterialOf(nullptr, true, false);
    unlitTextured_ = MaterialOf(image, true, false);
    glass_ = MaterialOf(nullptr, false, true);
    glassTextured_ = MaterialOf(image, false, true);
}

GlWarmUp::~GlWarmUp() = default;

int GlWarmUp::StepCount(const RenderList& shown) {
    const int used = LooksUsed(shown);
    return static_cast<int>(std::count_if(std::begin(kSteps), std::end(kSteps),
                                          [&](const Step& s) { return Needed(s, used); }));
}

bool GlWarmUp::done() const { return done_; }

RenderList GlWarmUp::StepList(int step, const RenderList& shown) const {
    const Step& s = kSteps[step];
    RenderList list;
    list.sun = shown.sun;
    list.environment = shown.environment;
    list.shadows = shown.shadows;
    if (!s.shadows) list.shadows.quality = ShadowQuality::Off;
    list.sceneScale = shown.sceneScale;
    if (list.sun.intensity <= 0.0f) list.sun = SunLight{};

    RenderCamera camera;
    camera.position = glm::vec3(0.0f, 3.0f, -6.0f);
    camera.view = glm::lookAt(camera.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    camera.projection = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    // A corner of the picture: the states are what counts, not the pixels.
    camera.viewport =
        s.sky ? glm::vec4(0.0f, 0.0f, 1.0f, 1.0f) : glm::vec4(0.0f, 0.0f, 0.04f, 0.04f);
    camera.drawLinesAndParticles = s.linesAndDots;
    list.cameras.push_back(camera);

    const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(s.moved ? 0.5f : 0.0f, 0, 0));
    auto add = [&](const std::shared_ptr<Material>& m, bool receives) {
        DrawItem item;
        item.mesh = &box_;
        item.model = at;
        item.material = m;
        item.receiveShadows = receives;
        list.items.push_back(item);
    };
    if (s.looks & 1) add(plain_, true);
    if (s.looks & 2) add(textured_, true);
    if (s.looks & 4) add(unlit_, true);
    if (s.looks & 8) add(unlitTextured_, true);
    if (s.looks & 16) add(plain_, false);
    if (s.looks & 32) add(textured_, false);
    if (s.looks & 64) add(glass_, true);
    if (s.looks & 128) add(glassTextured_, true);
    if (s.linesAndDots) {
        LineStrip line;
        line.points = {glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0)};
        list.lines.push_back(line);
        Billboard dot;
        list.particles.push_back(dot);
    }
    return list;
}

bool GlWarmUp::AfterFrame(GlRenderer& renderer, const RenderList& shown, glm::ivec2 outputSize) {
    // A frame that drew 3D compiled what it needed; the steps wait for one that showed none.
    if (renderer.Stats().cameras > 0) return false;
    return DrawNextStep(renderer, shown, outputSize);
}

bool GlWarmUp::DrawNextStep(GlRenderer& renderer, const RenderList& shown, glm::ivec2 outputSize) {
    const ShadowSettings& sh = shown.shadows;
    // The fog too: a scene's loading screen covers its cameras with its own environment, so a
    // foggy level is warmed before it shows.
    if (sh.quality != shadows_.quality || sh.resolution != shadows_.resolution ||
        shown.sceneScale != sceneScale_ || outputSize != size_ || shown.environment.fog != fog_) {
        shadows_ = sh;
        sceneScale_ = shown.sceneScale;
        size_ = outputSize;
        fog_ = shown.environment.fog;
        drawn_ = 0;
    }
    if (disabled_) return false;
    const int used = LooksUsed(shown);
    auto pending = [&](int i) { return !(drawn_ & (1u << i)) && Needed(kSteps[i], used); };
    int step = 0;
    while (step < kStepCount && !pending(step)) ++step;
    done_ = step == kStepCount;
    if (done_) return false;
    const auto t0 = std::chrono::steady_clock::now();
    renderer.Render(StepList(step, shown), outputSize);
    drawn_ |= 1u << step;
    ++stepsDrawn_;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    slowest_ = std::max(slowest_, ms);
    total_ += ms;
    while (step < kStepCount && !pending(step)) ++step;
    done_ = step == kStepCount;
    if (done_) {
        char line[128];
        std::snprintf(line, sizeof(line),
                      "3D programs warmed in %d steps behind frames without 3D: %.1f ms, "
                      "slowest step %.1f ms",
                      stepsDrawn_, total_, slowest_);
        Log::Info("render", line);
        slowest_ = total_ = 0.0;
        stepsDrawn_ = 0;
    }
    return true;
}

}  // namespace engine
