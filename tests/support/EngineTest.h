/*
 * Gives engine tests a clean start and a clock they move by hand. The constructor resets the
 * engine's static state and builds a runtime; a test then loads a scene or makes objects and calls
 * Frames or Seconds. The runtime is stepped only inside those two calls, so injected input waits
 * for the next one.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"

// A fresh runtime per test, as a fresh process would have it, with preferences in memory.
class EngineTest : public ::testing::Test {
protected:
    // The static state is reset first, so the runtime is built without leftovers from an earlier
    // test.
    EngineTest() {
        engine::Input::Reset();
        engine::Layers::Reset();
        engine::Device::ResetOverrides();
        engine::Device::SetHeadlessScreen(true);
        engine::Device::SetLinksDisabled(true);
        engine::Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine::PlayerPrefs::Open(":memory:");
        engine::TypeRegistry::Get().ResetStatics();
        rt = std::make_unique<engine::Runtime>();
    }
    ~EngineTest() override { rt.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(engine::Runtime::kHeadlessFrame);
    }
    // Rounds to whole frames at 60 a second: 0.25 s is 15 frames, and less than half a frame is
    // none.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

    // Builds and wakes a scene from inline data ({"objects": [...]}); throws DataError.
    engine::Scene* Load(const engine::Value& doc, const std::string& name = "Test") {
        engine::SceneLoader loader(*rt);
        rt->ActivateScene(loader.LoadValue(doc, name + ".json", name, -1));
        return rt->activeScene();
    }
    engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::CreateGameObject(name, parent);
    }

    std::unique_ptr<engine::Runtime> rt;
};
