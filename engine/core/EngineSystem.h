#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// A piece of the engine that takes part in the frame (physics, input delivery, tweens, scene
// loading). Systems register themselves; the runtime builds one of each, in `order`.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}              // input: presses and releases reach their objects
    virtual void FixedStep(float dt) {}       // after FixedUpdate: simulation and its callbacks
    virtual void AfterUpdate(float dt) {}     // after Update and the routines, before LateUpdate
    virtual void AfterLateUpdate(float dt) {} // tweens and animations advance
    virtual void EndFrame() {}                // after deferred destroys: scene loads that are due
    virtual void OnObjectDestroyed(GameObject* go) {}
    virtual void OnComponentDestroyed(Component* c) {}
    // A fresh process: forget everything recorded.
    virtual void OnRestart() {}
};

struct SystemRegistration {
    using Factory = std::function<std::unique_ptr<EngineSystem>()>;
    SystemRegistration(int order, Factory factory);
    static std::vector<std::pair<int, Factory>>& all();
};

}  // namespace engine
