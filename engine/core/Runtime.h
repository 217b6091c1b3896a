#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Value.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;

// The one runtime of a process: scenes and their objects, the frame, routines, delayed calls,
// deferred destroys and the engine systems. Tests make a fresh one per case.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // One frame with `realSeconds` of real time (headless runs pass exactly 1/60).
    void Step(double realSeconds);
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    // Scenes. The active scene holds what was loaded last; survivors sit in their own scene.
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    Scene* templateScene() const { return templates_.get(); }
    // Builds a scene that runs nothing until ActivateScene.
    std::unique_ptr<Scene> NewScene(const std::string& name, int buildIndex);
    // Replaces the active scene: the old one is torn down, the new one wakes up.
    void ActivateScene(std::unique_ptr<Scene> scene);
    // Tears down a scene that never went live (a half-built one) without callbacks.
    void DiscardScene(std::unique_ptr<Scene> scene);

    GameObject* NewObject(const std::string& name, Scene* scene, Transform* parent,
                          bool wake = true);
    Component* AttachComponent(GameObject* go, std::unique_ptr<Component> c, bool wake = true);
    // Copies an object tree through its reflected fields; references inside the tree point
    // at the copies. The copy wakes once it is complete.
    GameObject* Clone(const GameObject* original, Transform* parent, Scene* scene,
                      const glm::vec3* position = nullptr, const glm::quat* rotation = nullptr);
    void Destroy(Object* target, float delay = 0.0f);
    void MoveToPersistent(GameObject* go);
    // Wakes and puts to sleep what changed activity below `go`.
    void RefreshActive(GameObject* go);
    void OnParentChanged(GameObject* go, bool wasActive);
    void OnEnabledChanged(Behaviour* b);

    // Operations by name.
    bool CallOp(Component* target, const std::string& op, const OpArg& arg,
                std::string* error = nullptr);
    // Every component of the object that has the operation receives it; false when none did.
    bool SendMessage(GameObject* go, const std::string& op, const OpArg& arg = {});

    void Invoke(Behaviour* b, const std::string& op, float delay, float rate);
    void CancelInvoke(const Behaviour* b, const std::string* op);
    bool IsInvoking(const Behaviour* b, const std::string* op) const;

    RoutineScheduler& routines() { return routines_; }

    // A fresh process: class-wide fields reset, every object gone (survivors too), records
    // emptied; preferences are not touched.
    void Restart();
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Asked many times a frame (every PhysicsWorld::Get); the list never changes while the
    // runtime lives, so each thread remembers the answer for the runtime it last asked.
    template <class S>
    S* system() const {
        static thread_local uint64_t askedOf = 0;
        static thread_local S* found = nullptr;
        if (systemsSerial_ != 0 && askedOf == systemsSerial_) return found;
        S* p = nullptr;
        for (const auto& s : systems_)
            if ((p = dynamic_cast<S*>(s.get()))) break;
        if (systemsSerial_ != 0) askedOf = systemsSerial_, found = p;
        return p;
    }
    size_t liveBehaviourCount() const;
    // How many live behaviours one per-frame list walks (kUpdateCall and the like).
    size_t frameListSize(unsigned call) const;

    // Per-type live sets: the components of `type` or a type derived from it, on objects of
    // the active and the surviving scene (in that order, each in the order they were added);
    // objects active in the hierarchy only, unless includeInactive. Costs the number of such
    // components, not the size of the scene.
    std::vector<Component*> ComponentsOfType(const TypeInfo* type, bool includeInactive) const;
    // Components whose class was never registered are in no set (they are found by a scan).
    size_t unregisteredComponentCount() const { return unregistered_; }
    // The systems as built, in frame order.
    const std::vector<std::string>& systemNames() const { return systemNames_; }

private:
    friend class Component;
    void IndexComponent(Component* c);
    void ForgetComponent(Component* c);

    struct InvokeEntry {
        Ref<Behaviour> target;
        std::string op;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::shared_ptr<RefSlot> target;
        double due;
    };

    void Wake(Component* c);
    void Sleep(Component* c);
    void AddLive(Behaviour* b);
    void RemoveLive(Behaviour* b);
    void CompactLive();
    void RunList(int list, void (Behaviour::*call)());
    void RunPendingStarts();
    void RunInvokes();
    void FlushDestroyed();
    void DestroyNow(GameObject* go);
    void RunDestroyCallbacks(const std::vector<GameObject*>& objects);
    void DestroyComponentNow(Component* c);
    void TearDown(Scene* scene);
    void MarkPending(GameObject* go);

    std::unique_ptr<Scene> active_, persistent_, templates_;
    // The behaviours that override FixedUpdate, Update and LateUpdate, each in the order they
    // were enabled; a slot empties on disable and the lists close up between walks.
    std::vector<Behaviour*> lists_[3];
    // Ids stay beside emptied slots so the sets remain sorted for the binary search.
    struct TypeSet {
        std::vector<std::pair<uint64_t, Component*>> items;
        size_t holes = 0;
    };
    std::unordered_map<const TypeInfo*, TypeSet> byType_;
    size_t unregistered_ = 0;
    size_t holes_[3] = {0, 0, 0};
    size_t liveCount_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<std::shared_ptr<RefSlot>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<InvokeEntry> invokes_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Names this runtime's list of systems, for system<T>(): a fresh one for every runtime
    // once its systems are built, 0 (nothing cached) while they are built or torn down.
    uint64_t systemsSerial_ = 0;
    std::vector<std::string> systemNames_;
    double accumulator_ = 0.0;
    int iterating_ = 0;
    bool quit_ = false;
};

}  // namespace engine
