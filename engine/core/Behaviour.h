#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
struct PointerEventData;

// A component with an enabled switch and the engine's callbacks.
class Behaviour : public Component {
public:
    bool isBehaviour() const override { return true; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    // Pointer events on this object's collider or widget.
    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    virtual void OnPointerClick(const PointerEventData& e) {}
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnEndDrag(const PointerEventData& e) {}
    // A mouse pointer came over this object, or left it (never a finger: touch has no hover).
    virtual void OnPointerEnter(const PointerEventData& e) {}
    virtual void OnPointerExit(const PointerEventData& e) {}

    // Timed sequences: runs the body at once up to its first wait. The routine belongs to
    // this behaviour and ends when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed and repeating calls of an operation by name, on game time.
    void Invoke(const std::string& op, float delay);
    void InvokeRepeating(const std::string& op, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& op);
    bool IsInvoking(const std::string& op) const;
    bool IsInvoking() const;

private:
    friend class Runtime;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnabledCalled_ = false;     // OnEnable ran and OnDisable has not yet
    bool live_ = false;                // counted among the runtime's live behaviours
    int listIndex_[3] = {-1, -1, -1};  // slots in the FixedUpdate, Update, LateUpdate lists
};

}  // namespace engine
