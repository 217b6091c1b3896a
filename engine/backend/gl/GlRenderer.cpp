#include "engine/backend/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <unordered_map>

#include "engine/backend/gl/GlErrors.h"
#include "engine/backend/gl/GlShaderSources.h"
#include "engine/backend/gl/ViewFrustum.h"
#include "engine/core/HeapTrim.h"
#include "engine/render/FrameFingerprint.h"

namespace engine {

namespace {
constexpr uint64_t kKeepUnusedFrames = 600;
constexpr int kSceneTexture = 1 << 30;  // the scaled scene, as the UI quad that shows it names it

int ShadowResolutionPixels(ShadowResolution r) {
    switch (r) {
        case ShadowResolution::Low:
            return 1024;
        case ShadowResolution::Medium:
            return 2048;
        case ShadowResolution::High:
            return 4096;
    }
    return 2048;
}

// Whether any of `layers` shows a camera's picture, which can change while the UI stays the same.
bool ShowsCameraPicture(const std::vector<const UiLayer*>& layers) {
    for (const UiLayer* l : layers)
        for (const UiElement& e : l->elements)
            if (const auto* q = std::get_if<UiQuad>(&e); q && q->renderTarget != 0) return true;
    return false;
}

// A 3D picture drawn at a share of the window's pixels needs that share of texels across the
// sun's box for the same texels per pixel; each texel saved is two bytes in each layer.
int ScaledShadowResolution(int resolution, float sceneScale) {
    const float scale = std::clamp(sceneScale, 0.25f, 1.0f);
    if (scale >= 0.999f) return resolution;
    return std::max(256, static_cast<int>(std::lround(resolution * scale / 16.0f)) * 16);
}

bool InMask(const RenderCamera& camera, int layer) {
    return layer >= 0 && layer < 32 && (camera.cullingMask & (1u << layer)) != 0;
}

void PushVertex(std::vector<float>& out, const glm::vec3& p, const glm::vec2& uv,
                const glm::vec4& c) {
    out.insert(out.end(), {p.x, p.y, p.z, 0.0f, 1.0f, 0.0f, uv.x, uv.y, c.r, c.g, c.b, c.a});
}
}  // namespace

GlRenderer::~GlRenderer() {
    if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
    if (dynamicVbo_) glDeleteBuffers(1, &dynamicVbo_);
}

bool GlRenderer::Init(const GlRendererOptions& options) {
    std::string fonts = options.fontDirectory;
#ifdef CURBSIDE_ASSETS
    if (fonts.empty()) fonts = std::string(CURBSIDE_ASSETS) + "/fonts";
#endif
    meshLooks_ = options.meshLooks;
    // Only the UI's program now: the scene's wait for the first camera (BuildScenePrograms).
    if (!ui_.Init(fonts)) return false;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(options.msaaSamples, 1, std::max(1, static_cast<int>(maxSamples)));
    maxShadowResolution_ = std::max(0, options.maxShadowResolution);
    shadowFitSteps_ = std::max(0, options.shadowFitSteps);
    shadowDepthBits_ = options.shadowDepthBits <= 16 ? 16 : 24;
    softShadowSide_ = std::clamp(options.softShadowSide, 1, 8);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    GlMeshCache::SetVertexLayout();
    glBindVertexArray(0);
    // GL 4.1 or ES2 compatibility: a plain 3.3 context may not have the call at all.
    canReleaseCompiler_ =
        epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
    ready_ = CheckGlErrors("GlRenderer::Init") == 0;
    return ready_;
}

bool GlRenderer::BuildScenePrograms() {
    if (sceneProgramsBuilt_) return ready_;
    sceneProgramsBuilt_ = true;
    // The program that serves every look is only the fallback when looks have programs of
    // their own: built when first needed, it costs nothing (its compiled form is about a
    // megabyte on a software rasteriser) while every look builds.
    const bool ok = (meshLooks_ || AnyLook().Program() != 0) &&
                    depth_.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment) &&
                    sky_.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment) &&
                    unlit_.Build("unlit", glsl::kUnlitVertex, glsl::kUnlitFragment);
    if (!ok) ready_ = false;  // the compile log says why
    return ok;
}

GlShader& GlRenderer::AnyLook() {
    if (!anyLookTried_) {
        anyLookTried_ = true;
        const std::string fs = std::string(glsl::kMeshAnyLook) + glsl::kMeshFragment;
        mesh_.Build("mesh", glsl::kMeshVertex, fs.c_str());
    }
    return mesh_;
}

GLuint GlRenderer::TargetTexture(int id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? 0 : it->second->ColorTexture();
}

void GlRenderer::DrawIntoWindow(glm::ivec2 drawableSize, glm::ivec4 frame) {
    window_ = drawableSize;
    windowFrame_ = frame;
}

void GlRenderer::ReadScene(std::vector<uint32_t>& pixels) {
    pixels.resize(static_cast<size_t>(screen_->Size().x) * screen_->Size().y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, screen_->Size().x, screen_->Size().y, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
}

void GlRenderer::BindOutput() {
    if (direct_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ui_.SetOrigin({windowFrame_.x, windowFrame_.y});
    } else {
        main_.BindForDrawing();
        ui_.SetOrigin({0, 0});
    }
}

void GlRenderer::Render(const RenderList& list, glm::ivec2 outputSize) {
    if (!ready_ || outputSize.x <= 0 || outputSize.y <= 0) return;
    CheckGlErrors("before GlRenderer::Render");  // not ours; keep them out of this frame's count
    ++frame_;
    stats_ = GlRenderStats{};
    passTimes_.BeginFrame();
    // Straight into the window when nothing needs resolving: on a software rasteriser the copy
    // of a finished frame into the window costs as much as drawing the UI.
    direct_ = samples_ == 1 && window_.x > 0 && window_.y > 0 &&
              glm::ivec2(windowFrame_.z, windowFrame_.w) == outputSize;
    if (!direct_ && !main_.Ensure(outputSize, samples_)) return;
    instanceBuffer_.BeginFrame();
    Prepare(list);

    // A full-screen opaque panel (a title screen, a loading screen) hides the 3D and the UI
    // under it: on a software rasteriser that hidden work was most of the frame.
    const UiDrawOrder ui = OrderUi(list);
    const bool covered = ui.covered;
    std::vector<const RenderCamera*> order;
    for (const auto& c : list.cameras)
        if (!covered || c.targetTexture > 0) order.push_back(&c);
    stats_.hiddenCameras = static_cast<int>(list.cameras.size() - order.size());
    if (!order.empty() && !BuildScenePrograms()) return;

    // One shadow map a frame, fitted to the main view; render-target cameras (mirrors, maps)
    // look up the same one, so the sun's depth is drawn once, not once per camera.
    bool shadowsOn = !order.empty() && list.shadows.quality != ShadowQuality::Off &&
                     list.sun.intensity > 0.0f && list.shadows.distance > 0.0f;
    if (shadowsOn) {
        const RenderCamera* fit = ShadowCamera(list);
        passTimes_.Mark(GlPassTimes::Prepare);
        if (fit) RenderShadowMap(*fit, list);
        passTimes_.Mark(GlPassTimes::Shadow);
        shadowsOn = fit && stats_.shadowMapSize > 0;
    }

    // Screen cameras draw into a smaller target when the scene is scaled down; it is stretched
    // over the output (filtered) before the UI. Drawing into the window, an unscaled 3D picture
    // still needs a target of its own: the window has no depth buffer.
    const bool screenCameras = std::any_of(
        order.begin(), order.end(), [](const RenderCamera* c) { return c->targetTexture <= 0; });
    screen_ = &main_;
    const float scale = std::clamp(list.sceneScale, 0.25f, 1.0f);
    if (scale < 0.999f && !order.empty()) {
        const glm::ivec2 size =
            glm::max(glm::ivec2(glm::vec2(outputSize) * scale + 0.5f), glm::ivec2(1));
        if (scene_.Ensure(size, samples_)) screen_ = &scene_;
    }
    if (direct_ && screen_ == &main_ && screenCameras && !main_.Ensure(outputSize, samples_))
        return;
    const bool copyScreen = direct_ && screenCameras;  // the cameras' picture goes to the window
    stats_.sceneSize = screen_->Size();
    // The cameras' picture, copied over the whole window, leaves nothing of a clear to see.
    const bool fillsWindow = copyScreen && windowFrame_ == glm::ivec4(0, 0, window_);
    if (direct_ && !fillsWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window_.x, window_.y);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);  // the bars beside a portrait frame too
    }
    // What of the UI shows: everything from a covering panel on.
    UiLayer visible;
    std::vector<const UiLayer*> uiShown;
    for (size_t li = covered ? ui.coverLayer : 0; li < ui.layers.size(); ++li) {
        const UiLayer* l = ui.layers[li];
        if (covered && li == ui.coverLayer && ui.coverElement > 0) {
            visible.canvasSize = l->canvasSize;
            visible.sortOrder = l->sortOrder;
            visible.elements.assign(l->elements.begin() + static_cast<long>(ui.coverElement),
                                    l->elements.end());
            l = &visible;
        }
        uiShown.push_back(l);
    }
    auto drawUi = [&] {
        for (const UiLayer* l : uiShown)
            ui_.Draw(
                *l, outputSize, textures_, [this](int id) { return TargetTexture(id); }, frame_);
    };
    // The UI is kept in a picture of its own once it shows the same twice in a row (a HUD that
    // changes every frame would pay for drawing it twice), unless it shows a camera's picture,
    // which can change under the same UI.
    const bool keepable = copyScreen && !ShowsCameraPicture(uiShown);
    const uint64_t uiKey = keepable ? UiFingerprint(ui) : 0;
    const bool composite = keepable && keptUiSeen_ && uiKey == lastUiKey_;
    keptUiSeen_ = keepable;
    lastUiKey_ = uiKey;
    if (composite && !composite_.Holds(uiKey, outputSize) && composite_.BeginUi(outputSize)) {
        ui_.SetOrigin({0, 0});
        drawUi();
        composite_.KeepUi(uiKey);
    }
    if (!composite) composite_.Drop();
    passTimes_.Mark(GlPassTimes::Ui);

    for (GlRenderTarget* t : {&main_, &scene_}) {
        if (t == &scene_ && screen_ != &scene_) continue;
        if (t == &main_ && direct_ && (screen_ != &main_ || !screenCameras)) continue;
        t->BindForDrawing();
        glViewport(0, 0, t->Size().x, t->Size().y);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Targets first so screen cameras and the UI can show them; then by depth, stable.
    std::stable_sort(order.begin(), order.end(), [](const RenderCamera* a, const RenderCamera* b) {
        const bool ta = a->targetTexture > 0, tb = b->targetTexture > 0;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    for (const RenderCamera* c : order) DrawCamera(*c, list, shadowsOn);

    passTimes_.Mark(GlPassTimes::Prepare);  // whatever the cameras left unmarked
    bool composited = false;
    const WindowPicture picture{uiKey, windowFrame_, window_, screen_->Size()};
    if (composite) {
        screen_->Resolve();
        // Where the window keeps its last frame through the swap, only the tiles whose scene
        // pixels changed since are drawn again: a slowly turning backdrop leaves most alone.
        std::vector<uint8_t> dirty;
        bool partial = false;
        if (reuseWindowPicture_ && fillsWindow) {
            ReadScene(sceneNow_);
            partial = windowPicture_ == picture && sceneNow_.size() == sceneBefore_.size();
            if (partial)
                dirty = GlFrameComposite::DirtyTiles(sceneBefore_, sceneNow_, screen_->Size(),
                                                     outputSize);
            std::swap(sceneBefore_, sceneNow_);
        }
        BindOutput();
        stats_.composedPixels =
            composite_.Holds(uiKey, outputSize)
                ? composite_.Draw(screen_->ColorTexture(), windowFrame_, partial ? &dirty : nullptr)
                : -1;
        composited = stats_.composedPixels >= 0;
        passTimes_.Mark(GlPassTimes::Stretch);
    }
    stats_.keptUiTexels = composite_.Texels();
    windowPicture_ = composited && fillsWindow ? picture : WindowPicture{};
    // Not resting: the copies of the 3D are not needed, and they hold a few megabytes.
    if (!composite || !reuseWindowPicture_ || !fillsWindow) sceneBefore_ = {}, sceneNow_ = {};
    if (!composited && (copyScreen || screen_ == &scene_)) {
        screen_->Resolve();
        BindOutput();
        const glm::ivec4 to = direct_ ? windowFrame_ : glm::ivec4(0, 0, outputSize.x, outputSize.y);
        if (samples_ == 1) {
            // A filtered blit: on a software rasteriser about half the cost of a quad.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->ResolvedFramebuffer());
            glBlitFramebuffer(0, 0, screen_->Size().x, screen_->Size().y, to.x, to.y, to.x + to.z,
                              to.y + to.w, GL_COLOR_BUFFER_BIT,
                              screen_->Size() == glm::ivec2(to.z, to.w) ? GL_NEAREST : GL_LINEAR);
            BindOutput();
        } else {
            // A scaling blit into a multisampled target is not allowed: a textured quad instead.
            UiLayer stretch;
            stretch.canvasSize = glm::vec2(outputSize);
            UiQuad picture;
            picture.rect = {0.0f, 0.0f, float(outputSize.x), float(outputSize.y)};
            picture.renderTarget = kSceneTexture;
            stretch.elements.push_back(picture);
            ui_.Draw(
                stretch, outputSize, textures_, [this](int) { return scene_.ColorTexture(); },
                frame_);
            ui_.TakeDrawCalls();  // the stretch quad is not the UI's
        }
        passTimes_.Mark(GlPassTimes::Stretch);
    }
    if (!composited) {
        BindOutput();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        drawUi();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ui_.SetOrigin({0, 0});
    stats_.uiDrawCalls = ui_.TakeDrawCalls();
    stats_.drawCalls += stats_.uiDrawCalls;
    passTimes_.Mark(GlPassTimes::Ui);
    if (!direct_) main_.Resolve();
    passTimes_.Mark(GlPassTimes::Resolve);
    passTimes_.EndFrame(stats_.shadowStillDrawn);
    drawnDirect_ = direct_;

    meshes_.Evict(frame_, kKeepUnusedFrames);
    textures_.Evict(frame_, kKeepUnusedFrames);
    // A burst of new programs is over: the driver's compiler gives back what it holds, and the
    // heap the pages that freed (they lie among live blocks, where no free returns them).
    if (compilerRelease_.Frame(GlShader::BuildCount()) && canReleaseCompiler_) {
        glReleaseShaderCompiler();
        HeapTrim::Trim();
        stats_.compilerReleased = true;
    }
    stats_.glErrors = CheckGlErrors("GlRenderer::Render");
}

void GlRenderer::Prepare(const RenderList& list) {
    prepared_.clear();
    prepared_.reserve(list.items.size());
    static const Material kDefault;
    for (const DrawItem& item : list.items) {
        if (!item.mesh || item.mesh->indices.empty()) continue;
        const Material& m = item.material ? *item.material : kDefault;
        Prepared p;
        p.item = &item;
        p.gpu = meshes_.Get(*item.mesh, frame_);
        p.culls = p.gpu.hasBounds;
        if (p.culls)
            ViewFrustum::WorldBox(p.gpu.boundsMin, p.gpu.boundsMax, item.model, &p.centre,
                                  &p.halfSize);
        if (m.texture)
            p.texture = textures_.Get(*m.texture, frame_);
        else if (!m.textureName.empty())
            p.texture = textures_.GetByName(m.textureName, frame_);
        p.uvTransform = glm::vec4(m.mainTextureScale, m.mainTextureOffset);
        p.unlit = m.unlit;
        p.transparent = m.transparent;
        const glm::mat3 basis(item.model);
        // A mirrored transform turns faces inside out; its batch flips the culled side.
        p.mirrored = glm::determinant(basis) < 0.0f;
        p.instance.model = item.model;
        p.instance.normalMatrix = glm::transpose(glm::inverse(basis));
        p.instance.color = m.color;
        p.instance.emission = glm::vec3(m.EffectiveEmission());
        prepared_.push_back(p);
    }
}

const RenderCamera* GlRenderer::ShadowCamera(const RenderList& list) const {
    // The biggest screen camera is the main view; equal ones: the first drawn (lowest depth).
    const RenderCamera* best = nullptr;
    float bestArea = 0.0f;
    for (const auto& c : list.cameras) {
        if (c.targetTexture > 0) continue;
        const float area = c.viewport.z * c.viewport.w;
        if (area <= 0.0f) continue;
        if (!best || area > bestArea || (area == bestArea && c.depth < best->depth)) {
            best = &c;
            bestArea = area;
        }
    }
    if (best) return best;
    for (const auto& c : list.cameras)
        if (!best || c.depth < best->depth) best = &c;
    return best;
}

void GlRenderer::DrawCamera(const RenderCamera& camera, const RenderList& list, bool shadowsOn) {
    ++stats_.cameras;
    GlRenderTarget* target = screen_;
    if (camera.targetTexture > 0) {
        auto& slot = targets_[camera.targetTexture];
        if (!slot) slot = std::make_unique<GlRenderTarget>();
        if (!slot->Ensure(glm::max(camera.targetSize, glm::ivec2(1)), samples_)) return;
        target = slot.get();
    }

    target->BindForDrawing();
    const glm::vec2 size(target->Size());
    const int x = static_cast<int>(camera.viewport.x * size.x + 0.5f);
    const int y = static_cast<int>(camera.viewport.y * size.y + 0.5f);
    const int w = static_cast<int>(camera.viewport.z * size.x + 0.5f);
    const int h = static_cast<int>(camera.viewport.w * size.y + 0.5f);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
        case CameraClear::Sky:
            // The sky itself goes in after the opaque meshes, where they left the far plane;
            // the clear gives every pixel the opaque alpha the sky used to write.
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColor:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b,
                         camera.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    // Alpha keeps what the clear wrote, so a target is opaque wherever the camera cleared it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    const ViewFrustum frustum(camera.projection * camera.view);
    std::vector<uint32_t> opaque, transparent;
    for (uint32_t i = 0; i < prepared_.size(); ++i) {
        const Prepared& p = prepared_[i];
        if (!InMask(camera, p.item->layer)) continue;
        if (p.culls && !frustum.Intersects(p.centre, p.halfSize)) {
            ++stats_.culled;
            continue;
        }
        (p.transparent ? transparent : opaque).push_back(i);
    }
    auto distance = [&](uint32_t i) {
        return glm::distance(glm::vec3(prepared_[i].item->model[3]), camera.position);
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Near to far within a look, so hidden fragments fail the depth test before shading.
    std::sort(opaque.begin(), opaque.end(), [&](uint32_t a, uint32_t b) {
        const Prepared &pa = prepared_[a], &pb = prepared_[b];
        if (pa.gpu.vao != pb.gpu.vao) return pa.gpu.vao < pb.gpu.vao;
        if (pa.texture != pb.texture) return pa.texture < pb.texture;
        return distance(a) < distance(b);
    });
    passTimes_.Mark(GlPassTimes::Prepare);
    DrawItems(opaque, camera, list, shadowsOn);
    passTimes_.Mark(GlPassTimes::Opaque);
    if (camera.clear == CameraClear::Sky) DrawSky(camera, list);
    passTimes_.Mark(GlPassTimes::Sky);

    if (camera.drawLinesAndParticles) DrawLinesAndParticles(camera, list);
    passTimes_.Mark(GlPassTimes::Lines);

    // Far to near, so nearer glass and glows blend over farther ones.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](uint32_t a, uint32_t b) { return distance(a) > distance(b); });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent, camera, list, shadowsOn);
    passTimes_.Mark(GlPassTimes::Transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (camera.targetTexture > 0) target->Resolve();
}

namespace {
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
template <class T>
uint64_t MixBytes(uint64_t h, const T& value) {
    uint64_t word = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        word = (word << 8) | bytes[i];
        if (i % 8 == 7 || i + 1 == sizeof(T)) h = Mix(h, word), word = 0;
    }
    return h;
}
// Casters seen unchanged for this many frames in a row count as still: a car that misses one
// physics step between two drawn frames is not still.
constexpr int kStillFrames = 8;
// Frames without a moving caster after which the moving layer's memory goes back: long enough
// that a car stopping at a junction keeps it.
constexpr int kFreeMovingLayerAfter = 180;
}  // namespace

void GlRenderer::RenderShadowMap(const RenderCamera& camera, const RenderList& list) {
    const bool soft = list.shadows.quality == ShadowQuality::Soft;
    int resolution = ShadowResolutionPixels(list.shadows.resolution);
    if (maxShadowResolution_ > 0) resolution = std::min(resolution, maxShadowResolution_);
    resolution = ScaledShadowResolution(resolution, list.sceneScale);
    if (!shadow_.Ensure(resolution, soft, shadowDepthBits_)) return;
    stats_.shadowMapSize = resolution;
    const glm::mat4 invView = glm::inverse(camera.view);
    const glm::vec3 forward = -glm::normalize(glm::vec3(invView[2]));
    const float step =
        shadowFitSteps_ > 0 ? list.shadows.distance * 0.5f / float(shadowFitSteps_) : 0.0f;
    lightViewProj_ =
        shadow_.Fit(camera.position, forward, list.sun.direction, list.shadows.distance, step);
    shadowOrigin_ = camera.position;

    // Only what lies inside the sun's box can reach the map; the rest would be clipped anyway.
    // What has stood still for a while is kept in the still layer, drawn again only when that
    // set or the fit changes; the rest is drawn every frame over a copy of it.
    const ViewFrustum sunBox(lightViewProj_);
    std::vector<uint32_t> still, moving;
    std::unordered_map<uint64_t, int> ages;
    uint64_t stillKey = MixBytes(MixBytes(Mix(0, uint64_t(resolution)), lightViewProj_), soft);
    for (uint32_t i = 0; i < prepared_.size(); ++i) {
        const Prepared& p = prepared_[i];
        if (!p.item->castShadows || p.transparent || p.unlit) continue;
        if (!InMask(camera, p.item->layer)) continue;
        if (p.culls && !sunBox.Intersects(p.centre, p.halfSize)) {
            ++stats_.culled;
            continue;
        }
        // By the mesh's process-wide id, not its address: a mesh freed and another made where
        // it lived is not the same caster.
        const uint64_t key =
            MixBytes(Mix(Mix(0, p.item->mesh->Id()), p.item->mesh->Revision()), p.item->model);
        auto old = casterAge_.find(key);
        const int age = std::min(kStillFrames, (old == casterAge_.end() ? 0 : old->second) + 1);
        ages[key] = age;
        if (age >= kStillFrames) {
            still.push_back(i);
            stillKey += Mix(key, 1);  // a sum: the same set in any order gives the same key
        } else {
            moving.push_back(i);
        }
    }
    casterAge_.swap(ages);
    stats_.shadowCasters = static_cast<int>(still.size() + moving.size());

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast, so single-sided meshes (signs, planes) still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uLightViewProj", lightViewProj_);
    if (!shadow_.stillValid() || stillKey != stillKey_) {
        shadow_.BindStill();
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(still);
        stillKey_ = stillKey;
        shadow_.MarkStill(true);
        stats_.shadowStillDrawn = true;
    } else {
        shadow_.BindStill();  // sampled as it is when nothing moves
    }
    // A scene that has stood still for a while (parked, paused, a panel up) gives the moving
    // layer's memory back; the first caster to move again makes it anew.
    movelessFrames_ = moving.empty() ? movelessFrames_ + 1 : 0;
    if (movelessFrames_ >= kFreeMovingLayerAfter) shadow_.FreeMoving();
    if (!moving.empty()) {
        if (shadow_.BindMovingOverStill()) {
            DrawCasters(moving);
        } else {
            // No room for a second layer: the still one takes the moving casters this frame
            // and is drawn again next frame.
            shadow_.BindStill();
            DrawCasters(moving);
            shadow_.MarkStill(false);
        }
    }
    stats_.shadowLayers = shadow_.Layers();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void GlRenderer::DrawCasters(std::vector<uint32_t>& casters) {
    if (casters.empty()) return;
    std::sort(casters.begin(), casters.end(),
              [&](uint32_t a, uint32_t b) { return prepared_[a].gpu.vao < prepared_[b].gpu.vao; });
    BuildBatches(casters, true);
    for (const Batch& b : batches_) {
        glBindVertexArray(b.look->gpu.vao);
        instanceBuffer_.Attach(static_cast<GLsizei>(b.first));
        glDrawElementsInstanced(GL_TRIANGLES, b.look->gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                b.count);
        ++stats_.drawCalls;
        stats_.shadowCastersDrawn += b.count;
    }
}

void GlRenderer::DrawSky(const RenderCamera& camera, const RenderList& list) {
    const Environment& env = list.environment;
    // Behind everything: only pixels still at the far plane pass, and depth stays as it is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.Use();
    sky_.Set("uInvViewProj", glm::inverse(camera.projection * camera.view));
    sky_.Set("uSkyTop", env.skyTop);
    sky_.Set("uSkyHorizon", env.skyHorizon);
    sky_.Set("uSkyGround", env.skyGround);
    sky_.Set("uToSun", -glm::normalize(list.sun.direction));
    sky_.Set("uSunColor", list.sun.color * list.sun.intensity);
    glBindVertexArray(dynamicVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::SetFog(GlShader& shader, const RenderCamera& camera, const RenderList& list) {
    const Environment& env = list.environment;
    shader.Set("uFog", env.fog ? 1 : 0);
    shader.Set("uFogColor", env.fogColor);
    shader.Set("uFogRange", glm::vec2(env.fogStart, std::max(env.fogEnd, env.fogStart + 0.01f)));
    shader.Set("uCameraPos", camera.position);
}

void GlRenderer::BuildBatches(const std::vector<uint32_t>& order, bool meshOnly) {
    instances_.clear();
    batches_.clear();
    auto sameLook = [&](const Prepared& a, const Prepared& b) {
        if (a.gpu.vao != b.gpu.vao) return false;
        if (meshOnly) return true;
        return a.texture == b.texture && a.uvTransform == b.uvTransform && a.unlit == b.unlit &&
               a.mirrored == b.mirrored && a.item->receiveShadows == b.item->receiveShadows;
    };
    for (uint32_t i : order) {
        const Prepared& p = prepared_[i];
        if (batches_.empty() || !sameLook(*batches_.back().look, p))
            batches_.push_back({instances_.size(), 0, &p});
        instances_.push_back(p.instance);
        ++batches_.back().count;
    }
    if (!instances_.empty()) instanceBuffer_.Upload(instances_);
}

GlShader& GlRenderer::MeshLook(bool textured, bool unlit, int shadowMode, bool fog) {
    if (!meshLooks_) return AnyLook();
    if (unlit) shadowMode = 0;
    const int key = (textured ? 1 : 0) | (unlit ? 2 : 0) | (fog ? 4 : 0) | (shadowMode << 3);
    auto it = looks_.find(key);
    if (it == looks_.end()) {
        auto b = [](bool v) { return v ? "true" : "false"; };
        const std::string fs = std::string("#version 330 core\n#define TEXTURED ") + b(textured) +
                               "\n#define UNLIT " + b(unlit) + "\n#define FOG " + b(fog) +
                               "\n#define SHADOW_MODE " + std::to_string(shadowMode) + "\n" +
                               glsl::kMeshFragment;
        auto shader = std::make_unique<GlShader>();
        // A look the driver cannot build falls back to the program that serves every look.
        if (!shader->Build("mesh look", glsl::kMeshVertex, fs.c_str())) shader.reset();
        it = looks_.emplace(key, std::move(shader)).first;
    }
    return it->second ? *it->second : AnyLook();
}

void GlRenderer::DrawItems(const std::vector<uint32_t>& order, const RenderCamera& camera,
                           const RenderList& list, bool shadowsOn) {
    if (order.empty()) return;
    BuildBatches(order, false);
    const Environment& env = list.environment;
    const glm::mat4 viewProj = camera.projection * camera.view;
    const float texel = 1.0f / static_cast<float>(std::max(shadow_.Resolution(), 1));
    GlShader* current = nullptr;
    auto use = [&](GlShader& shader) {
        if (&shader == current) return;
        current = &shader;
        shader.Use();
        shader.Set("uViewProj", viewProj);
        shader.Set("uLightViewProj", lightViewProj_);
        shader.Set("uToSun", -glm::normalize(list.sun.direction));
        shader.Set("uSunColor", list.sun.color * list.sun.intensity);
        shader.Set("uAmbientSky", env.ambientSky * env.ambientIntensity);
        shader.Set("uAmbientGround", env.ambientGround * env.ambientIntensity);
        shader.Set("uShadowStrength", std::clamp(list.shadows.strength, 0.0f, 1.0f));
        shader.Set("uShadowDistance", list.shadows.distance);
        shader.Set("uShadowOrigin", shadowOrigin_);
        shader.Set("uShadowTexel", glm::vec2(texel));
        shader.Set("uPcfSide", softShadowSide_);
        shader.Set("uNormalBias", list.shadows.bias);
        shader.Set("uTexture", 0);
        shader.Set("uShadowMap", 1);
        SetFog(shader, camera, list);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadow_.Texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    const int shadowMode = !shadowsOn ? 0 : list.shadows.quality == ShadowQuality::Hard ? 1 : 2;
    for (const Batch& b : batches_) {
        const Prepared& p = *b.look;
        const int shadows = p.item->receiveShadows ? shadowMode : 0;
        GlShader& shader = MeshLook(p.texture != 0, p.unlit, shadows, env.fog);
        use(shader);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        shader.Set("uUseTexture", p.texture ? 1 : 0);
        shader.Set("uUvTransform", p.uvTransform);
        shader.Set("uUnlit", p.unlit ? 1 : 0);
        shader.Set("uShadowMode", shadows);
        glFrontFace(p.mirrored ? GL_CW : GL_CCW);
        glBindVertexArray(p.gpu.vao);
        instanceBuffer_.Attach(static_cast<GLsizei>(b.first));
        glDrawElementsInstanced(GL_TRIANGLES, p.gpu.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++stats_.drawCalls;
        stats_.triangles += p.gpu.indexCount / 3 * b.count;
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void GlRenderer::DrawLinesAndParticles(const RenderCamera& camera, const RenderList& list) {
    if (list.lines.empty() && list.particles.empty()) return;
    const glm::mat4 invView = glm::inverse(camera.view);
    const glm::vec3 right(invView[0]), up(invView[1]);
    unlit_.Use();
    unlit_.Set("uViewProj", camera.projection * camera.view);
    SetFog(unlit_, camera, list);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    auto flush = [&](bool round) {
        if (scratch_.empty()) return;
        unlit_.Set("uRound", round ? 1 : 0);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                     scratch_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0,
                     static_cast<GLsizei>(scratch_.size() / GlMeshCache::kFloatsPerVertex));
        ++stats_.drawCalls;
        scratch_.clear();
    };
    // Ribbons turned toward the camera along each segment.
    for (const LineStrip& strip : list.lines) {
        const size_t n = strip.points.size();
        if (n < 2) continue;
        const size_t segments = strip.loop ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const glm::vec3 a = strip.points[i], b = strip.points[(i + 1) % n];
            const glm::vec3 d = b - a;
            glm::vec3 side = glm::cross(d, camera.position - (a + b) * 0.5f);
            const float len = glm::length(side);
            if (len < 1e-6f) continue;
            side *= strip.width * 0.5f / len;
            const glm::vec3 q[4] = {a - side, a + side, b + side, b - side};
            const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3}) PushVertex(scratch_, q[k], uv[k], strip.color);
        }
    }
    flush(false);
    std::vector<const Billboard*> parts;
    for (const auto& p : list.particles) parts.push_back(&p);
    std::sort(parts.begin(), parts.end(), [&](const Billboard* a, const Billboard* b) {
        return glm::distance(a->position, camera.position) >
               glm::distance(b->position, camera.position);
    });
    for (const Billboard* p : parts) {
        const glm::vec3 r = right * (p->size * 0.5f), u = up * (p->size * 0.5f);
        const glm::vec3 q[4] = {p->position - r - u, p->position + r - u, p->position + r + u,
                                p->position - r + u};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k : {0, 1, 2, 0, 2, 3}) PushVertex(scratch_, q[k], uv[k], p->color);
    }
    flush(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlRenderer::Present(glm::ivec2 drawableSize) {
    if (drawnDirect_ || !main_.ResolvedFramebuffer()) return;
    const glm::ivec2 s = main_.Size();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, main_.ResolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.x, s.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                      s == drawableSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGlErrors("GlRenderer::Present");
}

void GlRenderer::Present(glm::ivec2 drawableSize, glm::ivec4 frame) {
    if (drawnDirect_ || !main_.ResolvedFramebuffer()) return;
    passTimes_.BeginFrame();
    const glm::ivec2 s = main_.Size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, main_.ResolvedFramebuffer());
    glBlitFramebuffer(0, 0, s.x, s.y, frame.x, frame.y, frame.x + frame.z, frame.y + frame.w,
                      GL_COLOR_BUFFER_BIT,
                      s == glm::ivec2(frame.z, frame.w) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    passTimes_.Mark(GlPassTimes::Present);
    CheckGlErrors("GlRenderer::Present");
}

namespace {
Image ReadFramebuffer(GLuint fbo, glm::ivec4 rect) {
    if (rect.z <= 0 || rect.w <= 0) return Image{};
    Image img(rect.z, rect.w);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    if (fbo == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE, img.Data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.FlipVertical();
    CheckGlErrors("GlRenderer::ReadPixels");
    return img;
}
}  // namespace

Image GlRenderer::ReadPixels() {
    if (drawnDirect_) return ReadFramebuffer(0, windowFrame_);
    if (!main_.ResolvedFramebuffer()) return Image{};
    return ReadFramebuffer(main_.ResolvedFramebuffer(), glm::ivec4(0, 0, main_.Size()));
}

Image GlRenderer::ReadTarget(int targetTexture) {
    auto it = targets_.find(targetTexture);
    if (it == targets_.end()) return Image{};
    if (!it->second->ResolvedFramebuffer()) return Image{};
    return ReadFramebuffer(it->second->ResolvedFramebuffer(), glm::ivec4(0, 0, it->second->Size()));
}

}  // namespace engine
