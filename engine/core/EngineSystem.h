#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// A piece of the engine that takes part in the frame (physics, input delivery, tweens, scene
// loading). Systems register themselves; the runtime builds one of each, in the order of
// kEngineSystems (engine/core/SystemOrder.h).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}               // input: presses and releases reach their objects
    virtual void FixedStep(float dt) {}        // after FixedUpdate: simulation and its callbacks
    virtual void AfterUpdate(float dt) {}      // after Update and the routines, before LateUpdate
    virtual void AfterLateUpdate(float dt) {}  // tweens and animations advance
    virtual void EndFrame() {}                 // after deferred destroys: scene loads that are due
    virtual void OnObjectDestroyed(GameObject* go) {}
    virtual void OnComponentDestroyed(Component* c) {}
    // A fresh process: forget everything recorded.
    virtual void OnRestart() {}
};

struct SystemRegistration {
    using Factory = std::function<std::unique_ptr<EngineSystem>()>;
    // An engine system, under its name in kEngineSystems.
    SystemRegistration(const char* name, Factory factory);
    // A package's system, built and called right after the engine system `after` (several
    // after the same one keep the order they registered in).
    SystemRegistration(const char* name, const char* after, Factory factory);

    struct Entry {
        const char* name;
        const char* after;  // null for an engine system
        Factory make;
    };
    static std::vector<Entry>& all();
    // The registrations in frame order; an unknown name or anchor is logged and goes last.
    static std::vector<const Entry*> Ordered();
};

}  // namespace engine
