#pragma once
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

// Records what reaches an object: pointer events and the operations click lists call.
class UiProbe : public engine::Behaviour {
public:
    int downs = 0, ups = 0, clicks = 0;
    std::vector<glm::vec2> dragDeltas;
    std::vector<std::string> texts;
    std::vector<float> numbers;
    void OnPointerDown(const engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(const engine::PointerEventData&) override { ++ups; }
    void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
    void OnDrag(const engine::PointerEventData& e) override { dragDeltas.push_back(e.delta); }
    void SelectMode(std::string mode) { texts.push_back(mode); }
    void SetNumber(float v) { numbers.push_back(v); }
};

// Widgets built by code on a landscape canvas (1920x1080 headless: one canvas unit per pixel).
class UiTest : public EngineTest {
protected:
    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        auto* go = Make(name);
        go->AddComponent<engine::ui::Canvas>()->sortingOrder = order;
        return go;
    }
    // A widget anchored at the canvas's bottom-left with its bottom-left corner at `pos`.
    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                                 glm::vec2 size, bool image = true) {
        auto* go = Make(name, parent->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        if (image) go->AddComponent<engine::ui::Image>();
        return go;
    }
    void Tap(glm::vec2 p) {
        engine::Input::InjectPointerDown(0, p);
        Frames(1);
        engine::Input::InjectPointerUp(0);
        Frames(1);
    }
    void Key(const std::string& k) {
        engine::Input::InjectKey(k, true);
        Frames(1);
        engine::Input::InjectKey(k, false);
        Frames(1);
    }
};

// Stands in for the physics raycaster: everything not taken by a widget lands on `ground`.
class GroundRaycaster : public engine::PointerRaycaster {
public:
    explicit GroundRaycaster(engine::GameObject* g) : ground(g) {}
    int order() const override { return 100; }
    engine::GameObject* Raycast(glm::vec2) override { return ground; }
    engine::GameObject* ground;
};
