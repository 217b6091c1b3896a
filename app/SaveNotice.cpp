/*
 * Builds a message strip on a canvas of its own and switches it off again after a fixed time. Show
 * makes the canvas, strip and text under one root object and stores the deadline in the component
 * on that root. From then on Update compares the deadline with the real-time clock each frame.
 */
#include "SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr double kSeconds = 12.0;

ui::RectTransform* TopStrip(GameObject* go, float height) {
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {0.0f, height};
    return rt;
}
}  // namespace

void SaveNotice::Show(const std::string& text) {
    GameObject* root = CreateGameObject("SaveNotice");
    root->AddComponent<ui::Canvas>()->sortingOrder = 30000;  // above every scene canvas
    auto* notice = root->AddComponent<SaveNotice>();
    notice->shownUntil = Time::realtimeSinceStartup() + kSeconds;
    GameObject* strip = CreateGameObject("Strip", root->transform());
    TopStrip(strip, 84.0f);
    auto* back = strip->AddComponent<ui::Image>();
    back->color = Color{0.55f, 0.08f, 0.06f, 0.9f};
    back->raycastTarget = false;
    GameObject* label = CreateGameObject("Text", strip->transform());
    auto* lr = TopStrip(label, 84.0f);
    // Replaces the full width set by TopStrip: 40 units narrower than the strip which, with the
    // pivot at x 0.5, leaves 20 on each side of the text.
    lr->sizeDelta = {-40.0f, 84.0f};
    auto* t = label->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = 26;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->color = Color::White();
    DontDestroyOnLoad(root);
}

void SaveNotice::Update() {
    // Deactivates the root, and so the strip and text under it, but destroys nothing; another Show
    // builds a new tree.
    if (Time::realtimeSinceStartup() >= shownUntil) gameObject()->SetActive(false);
}

ENGINE_REFLECT(SaveNotice, Behaviour) { r.field("shownUntil", &SaveNotice::shownUntil); }
