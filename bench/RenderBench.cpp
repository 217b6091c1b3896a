// Frame time of a stress scene on whatever GL the machine has (CI: llvmpipe with two threads,
// LP_NUM_THREADS=2): 500 meshes, soft shadows at high resolution, a main camera and a rear-view
// camera drawing into a texture, and a full HUD of widgets, at 1280x720. Reports the median
// and 95th percentile of 600 frames, the slowest one and how many took over twice the median.
// The driving case moves a car down the road with the main camera chasing it, so the shadow
// map's moving casters and its box are redrawn as in play; the still cases keep what stands
// still in the shadow map from frame to frame. CURBSIDE_BENCH_SHOT=FILE writes the last frame of
// the shadowed case as PNG (the shadows-off case would otherwise overwrite it).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/FrameTimer.h"
#include "engine/backend/gl/GlContext.h"
#include "engine/backend/scene/OffscreenView.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Png.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

GameObject* Widget(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size) {
    GameObject* go = CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

void Label(GameObject* parent, const std::string& text, int size, ui::TextAnchor align) {
    GameObject* go = CreateGameObject(parent->name + " Label", parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    auto* t = go->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = ui::FontStyle::Bold;
}

// A street block of crates, trees, cones and cars around a crossing, seen from a chase view.
void BuildStressScene(bool shadows) {
    QualitySettings::SetShadows(shadows ? ShadowQuality::Soft : ShadowQuality::Off);
    QualitySettings::SetShadowResolution(ShadowResolution::High);
    QualitySettings::SetShadowDistance(80.0f);

    GameObject* sun = CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();

    GameObject* cam = CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.0f, 9.0f, -26.0f});
    cam->transform()->SetEulerAngles({18.0f, 0.0f, 0.0f});
    cam->AddComponent<Camera>()->fieldOfView = 55.0f;

    GameObject* mirror = CreateGameObject("Mirror Camera");
    mirror->transform()->SetPosition({0.0f, 3.0f, 10.0f});
    mirror->transform()->SetEulerAngles({8.0f, 180.0f, 0.0f});
    auto* mc = mirror->AddComponent<Camera>();
    mc->targetTexture = "RearView";
    mc->targetSize = {512.0f, 192.0f};

    auto mesh = [](const std::string& name, const std::string& m, glm::vec3 p, glm::vec3 s,
                   float yaw, Color c) {
        GameObject* go = CreateGameObject(name);
        go->transform()->SetPosition(p);
        go->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        go->transform()->SetLocalScale(s);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = m;
        r->SetColor(c);
    };
    mesh("Ground", "plane", {0, 0, 0}, {12, 1, 12}, 0, Color(0.45f, 0.68f, 0.36f, 1));
    mesh("RoadZ", "box", {0, 0.01f, 0}, {8, 0.02f, 120}, 0, Color(0.32f, 0.33f, 0.36f, 1));
    mesh("RoadX", "box", {0, 0.015f, 0}, {120, 0.02f, 8}, 0, Color(0.32f, 0.33f, 0.36f, 1));
    const char* kinds[] = {"bevel_box", "cylinder", "sphere", "traffic_cone", "box"};
    const Color colors[] = {Color(0.95f, 0.72f, 0.38f, 1), Color(0.55f, 0.38f, 0.24f, 1),
                            Color(0.36f, 0.70f, 0.30f, 1), Color(1.0f, 0.55f, 0.15f, 1),
                            Color(0.55f, 0.75f, 0.95f, 1)};
    int placed = 3;
    for (int i = 0; placed < 500; ++i) {
        // A loose grid beside the roads, jittered so it reads as a place, not a chessboard.
        const int gx = i % 25 - 12, gz = i / 25 - 10;
        const float x = gx * 4.0f + std::sin(i * 1.7f) * 1.2f;
        const float z = gz * 4.0f + std::cos(i * 2.3f) * 1.2f;
        if (std::fabs(x) < 5.5f || std::fabs(z) < 5.5f) continue;
        const int k = i % 5;
        const float h = k == 2 ? 1.6f : k == 4 ? 1.0f + (i % 4) : 1.0f;
        mesh("Prop" + std::to_string(i), kinds[k], {x, h * 0.5f, z}, glm::vec3(1.0f, h, 1.0f),
             static_cast<float>(i * 37 % 360), colors[k]);
        ++placed;
    }

    GameObject* canvas = CreateGameObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto button = [&](const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      Color c, const std::string& text) {
        GameObject* b = Widget(canvas, name, anchor, pos, size);
        auto* img = b->AddComponent<ui::Image>();
        img->sprite = "ButtonRounded";
        img->type = ui::ImageType::Sliced;
        img->color = c;
        if (!text.empty()) Label(b, text, 40, ui::TextAnchor::MiddleCenter);
        return b;
    };
    // The driving HUD: score strip, coins, timer, pause, pedals, wheel, mirror, hints.
    GameObject* top = Widget(canvas, "TopBar", {0.5f, 1.0f}, {0, -20}, {1880, 110});
    top->AddComponent<ui::Image>()->color = Color(0.08f, 0.13f, 0.24f, 0.75f);
    for (int i = 0; i < 5; ++i) {
        GameObject* star = Widget(top, "Star" + std::to_string(i), {0.0f, 0.5f},
                                  {30.0f + i * 70.0f, -30.0f}, {60, 60});
        auto* img = star->AddComponent<ui::Image>();
        img->sprite = "Circle";
        img->color = i < 3 ? Color(1.0f, 0.8f, 0.2f, 1) : Color(0.4f, 0.45f, 0.5f, 1);
    }
    button("Coins", {0.5f, 1.0f}, {-150, -40}, {300, 80}, Color(0.99f, 0.64f, 0.07f, 1), "1250");
    button("Timer", {0.5f, 1.0f}, {200, -40}, {260, 80}, Color(0.2f, 0.6f, 1.0f, 1), "01:24");
    button("Pause", {1.0f, 1.0f}, {-140, -35}, {100, 90}, Color(0.9f, 0.3f, 0.3f, 1), "II");
    button("Restart", {1.0f, 1.0f}, {-260, -35}, {100, 90}, Color(0.3f, 0.75f, 0.5f, 1), "R");
    GameObject* wheel = Widget(canvas, "Wheel", {0.0f, 0.0f}, {60, 60}, {360, 360});
    wheel->AddComponent<ui::Image>()->sprite = "SteeringWheel";
    GameObject* gas = Widget(canvas, "Gas", {1.0f, 0.0f}, {-260, 60}, {200, 300});
    gas->AddComponent<ui::Image>()->sprite = "GasPedal";
    GameObject* brake = Widget(canvas, "Brake", {1.0f, 0.0f}, {-500, 60}, {200, 240});
    brake->AddComponent<ui::Image>()->sprite = "BrakePedal";
    GameObject* pip = Widget(canvas, "RearView", {0.5f, 1.0f}, {-256, -150}, {512, 192});
    pip->AddComponent<ui::RawImage>()->texture = "RearView";
    for (int i = 0; i < 4; ++i)
        button("Gear" + std::to_string(i), {0.0f, 0.5f}, {40, 200.0f - i * 110.0f}, {120, 90},
               Color(0.25f, 0.3f, 0.45f, 1), std::string(1, "PRND"[i]));
    GameObject* hint =
        button("Hint", {0.5f, 0.0f}, {-420, 40}, {840, 90}, Color(0.08f, 0.13f, 0.24f, 0.8f), "");
    Label(hint, "Indicate left before you turn at the crossing", 34, ui::TextAnchor::MiddleCenter);
    GameObject* speed = Widget(canvas, "Speed", {1.0f, 0.5f}, {-300, 0}, {260, 260});
    auto* ring = speed->AddComponent<ui::Image>();
    ring->sprite = "Ring";
    ring->type = ui::ImageType::Filled;
    ring->fillAmount = 0.65f;
    ring->color = Color(0.35f, 0.85f, 0.45f, 1);
    Label(speed, "48\nkm/h", 44, ui::TextAnchor::MiddleCenter);
}

// The 1280x720 offscreen view a frame benchmark draws into; null (the benchmark skipped, saying
// why) when the machine has no offscreen GL.
std::unique_ptr<OffscreenView> OpenView(benchmark::State& state) {
    std::string error;
    Device::SetHeadlessScreen(false);
    auto view = OffscreenView::Create({1280, 720}, &error);
    if (!view) state.SkipWithError(("no offscreen GL: " + error).c_str());
    return view;
}

void BM_StressSceneFrame(benchmark::State& state) {
    auto view = OpenView(state);
    if (!view) return;
    Runtime rt;
    BuildStressScene(state.range(0) != 0);
    GameObject* car = nullptr;
    Transform* chase = nullptr;
    if (state.range(0) == 2) {
        car = CreateGameObject("Car");
        car->transform()->SetLocalScale({1.8f, 1.4f, 4.2f});
        auto* r = car->AddComponent<MeshRenderer>();
        r->mesh = "bevel_box";
        r->SetColor(Color(0.93f, 0.22f, 0.24f, 1));
        chase = GameObject::Find("Main Camera")->transform();
    }
    int frame = 0;
    auto step = [&] {
        if (car) {
            // 12 m/s up the road and back, the camera 9 m behind and 5 m above.
            const float t = static_cast<float>(frame++) / 60.0f;
            const float z = -40.0f + std::fmod(t * 12.0f, 80.0f);
            car->transform()->SetPosition({-2.0f, 0.7f, z});
            chase->SetPosition({-2.0f, 5.0f, z - 9.0f});
        }
        rt.Step(Runtime::kHeadlessFrame);
    };
    step();
    view->Capture();  // uploads meshes and textures outside the timed frames
    TimeFrames(state, *view, step);
    const GlRenderStats& stats = view->view().renderer().Stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["ui_draws"] = stats.uiDrawCalls;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["casters_drawn"] = stats.shadowCastersDrawn;
    state.counters["culled"] = stats.culled;
    state.counters["shadow_map"] = stats.shadowMapSize;
    state.counters["items"] = static_cast<double>(view->view().list().items.size());
    state.SetLabel(GlContext::RendererString());
    const char* shot = std::getenv("CURBSIDE_BENCH_SHOT");
    if (shot && state.range(0) == 1) WritePng(shot, view->Capture());
    Device::SetHeadlessScreen(true);
    QualitySettings::Reset();
}
// Argument 1: soft shadows at high resolution (the target); 0: shadows off, for comparison;
// 2: as 1 with a car driving and the camera chasing it.
BENCHMARK(BM_StressSceneFrame)
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The main menu as a player leaves it (the 3D showroom behind the buttons, the camera
// drifting), on each quality level: median and 95th percentile of 300 frames at 1280x720,
// each finished (glFinish) as a swap would wait for it.
// Loads the menu scene on quality `level` and shows the main menu straight away: the title
// screens in front of it are not what is measured. False (the benchmark skipped) when the
// scene has no main menu panel.
bool OpenMainMenu(benchmark::State& state, Runtime& rt, const char* level) {
    PlayerPrefs::Open(":memory:");
    QualitySettings::ApplyLevel(level);
    SceneManager::SetFlow("mode");
    SceneManager::Get()->LoadNow("Menu");
    for (int i = 0; i < 30; ++i) rt.Step(Runtime::kHeadlessFrame);
    for (const char* path :
         {"Canvas/LaunchingLoading", "Canvas/WelcomeScreen", "Canvas/StarterPanel"})
        if (GameObject* go = GameObject::Find(path)) go->SetActive(false);
    // An inactive panel is found through its parent, as a search by path skips it.
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* menu = canvas ? canvas->transform()->Find("MenuPanel") : nullptr;
    if (!menu) {
        state.SkipWithError("the menu scene has no Canvas/MenuPanel");
        return false;
    }
    menu->gameObject()->SetActive(true);
    return true;
}

void BM_MainMenuFrame(benchmark::State& state) {
    static const char* const kLevels[] = {"low", "medium", "high"};
    const char* level = kLevels[state.range(0)];
    auto view = OpenView(state);
    if (!view) return;
    Runtime rt;
    if (!OpenMainMenu(state, rt, level)) return;
    rt.Step(Runtime::kHeadlessFrame);
    view->Capture();
    TimeFrames(state, *view, [&] { rt.Step(Runtime::kHeadlessFrame); });
    state.counters["scene_px"] = view->view().renderer().Stats().sceneSize.x;
    state.counters["ui_draws"] = view->view().renderer().Stats().uiDrawCalls;
    state.counters["ui_atlas_pages"] = view->view().renderer().Ui().Atlas().PageCount();
    state.counters["ui_atlas_texels"] =
        static_cast<double>(view->view().renderer().Ui().Atlas().Texels());
    state.SetLabel(std::string(level) + ", " + GlContext::RendererString());
    const char* shot = std::getenv("CURBSIDE_BENCH_MENU_SHOT");
    if (shot) WritePng(std::string(shot) + "-" + level + ".png", view->Capture());
    Device::SetHeadlessScreen(true);
    QualitySettings::Reset();
}
// Argument: 0 low, 1 medium, 2 high.
BENCHMARK(BM_MainMenuFrame)->DenseRange(0, 2)->Iterations(300)->Unit(benchmark::kMillisecond);

// The main menu's UI alone, over a plain background (its cameras switched off), on "medium":
// what the UI pass costs a frame, and in how many draws.
void BM_MainMenuUiOnly(benchmark::State& state) {
    auto view = OpenView(state);
    if (!view) return;
    Runtime rt;
    if (!OpenMainMenu(state, rt, "medium")) return;
    for (Camera* cam : GameObject::FindObjectsOfType<Camera>()) cam->SetEnabled(false);
    rt.Step(Runtime::kHeadlessFrame);
    view->Capture();
    TimeFrames(state, *view, [&] { rt.Step(Runtime::kHeadlessFrame); });
    GlRenderer& renderer = view->view().renderer();
    state.counters["ui_draws"] = renderer.Stats().uiDrawCalls;
    state.counters["ui_atlas_pages"] = renderer.Ui().Atlas().PageCount();
    state.SetLabel(GlContext::RendererString());
    const char* shot = std::getenv("CURBSIDE_BENCH_MENU_SHOT");
    if (shot) WritePng(std::string(shot) + "-ui-only.png", view->Capture());
    Device::SetHeadlessScreen(true);
    QualitySettings::Reset();
}
BENCHMARK(BM_MainMenuUiOnly)->Iterations(300)->Unit(benchmark::kMillisecond);

// What the GL driver's shader compiler holds while the main menu's programs are being built,
// and gives back once they are (glReleaseShaderCompiler): live heap in MiB (glibc's count of
// bytes handed out, mmapped blocks included) on the frame before the release and after it.
void BM_MainMenuCompilerRelease(benchmark::State& state) {
    auto view = OpenView(state);
    if (!view) return;
    Runtime rt;
    if (!OpenMainMenu(state, rt, "medium")) return;
    auto liveMiB = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
    };
    GlRenderer& renderer = view->view().renderer();
    double held = 0.0, after = 0.0;
    int frames = 0;
    for (auto _ : state) {
        rt.Step(Runtime::kHeadlessFrame);
        const double before = liveMiB();
        view->Capture();
        if (after > 0.0) continue;  // the rest of the frames only finish the run
        ++frames;
        if (renderer.Stats().compilerReleased) {
            held = before;
            after = liveMiB();
        }
    }
    if (after == 0.0) state.SkipWithError("the compiler was never released");
    state.counters["heap_before"] = held;
    state.counters["heap_after"] = after;
    state.counters["given_back"] = held - after;
    state.counters["frames"] = frames;
    Device::SetHeadlessScreen(true);
    QualitySettings::Reset();
}
BENCHMARK(BM_MainMenuCompilerRelease)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
