#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;
struct TypeInfo;

// A named node of a scene: tag, layer, active flag, one Transform and its components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    // Itself and every parent active, in a running scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* GetComponent(const TypeInfo* type) const;
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_live()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // Scene-wide look-ups over active objects of the loaded scenes.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static std::vector<Component*> FindObjectsOfType(const TypeInfo* type,
                                                     bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : CandidatesOf(TypeOf<T>(), includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : CandidatesOf(TypeOf<T>(), includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    static std::vector<Component*> AllComponents(bool includeInactive);
    // The runtime's live set of a registered type; every component when the type is not
    // registered or some component's class is not (so a scan is still right).
    static std::vector<Component*> CandidatesOf(const TypeInfo* type, bool includeInactive);

private:
    friend class Runtime;
    friend class Scene;
    Component* Attach(std::unique_ptr<Component> c);
    bool scene_live() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_live()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_->children())
            c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Creates an object in the active scene (or under `parent`).
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
// Copies a template or live object with its components and children.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
// Removes the object (or component) at the end of the frame.
void Destroy(Object* target);
void Destroy(Object* target, float delaySeconds);
void DontDestroyOnLoad(GameObject* go);

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
