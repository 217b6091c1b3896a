#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;
struct TypeInfo;

// One behaviour or data block on a game object.
class Component : public Object {
public:
    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    // The registered type of this component (its most derived registered class).
    const TypeInfo* type() const { return type_; }

    template <class T>
    T* GetComponent() const;

    virtual bool isBehaviour() const { return false; }

    ~Component() override;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Runtime* indexedBy_ = nullptr;  // the runtime whose per-type sets hold this component
};

}  // namespace engine
