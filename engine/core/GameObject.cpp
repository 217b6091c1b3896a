/*
 * Implements component look-up, scene-wide searches and the free functions that create, copy and
 * destroy objects. Name and tag searches walk the active scene and then the persistent one, while
 * type searches ask the runtime's per-type sets. Work that changes shared state is handed to
 * Runtime::Current(). Searches and SetActive tolerate having no current runtime; attaching,
 * creating, cloning and destroying need one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Components die before the object's own slot empties, children are owned by the scene.
    components_.clear();
}

bool GameObject::scene_live() const { return scene_ && scene_->live(); }

void GameObject::SetActive(bool active) {
    // Setting the same value again stops here, so the runtime refreshes activity only on a real
    // change.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (auto* rt = Runtime::Current()) rt->RefreshActive(this);
}

// Matches by registered type, not by dynamic_cast as the template does, so a component whose
// type() is null is never found here. Components no longer alive are skipped, and the first match
// in components_ order wins.
Component* GameObject::GetComponent(const TypeInfo* type) const {
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (c->alive() && c->type() && c->type()->IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("OBJECT", "type " + type.name + " cannot be added: it is abstract");
        return nullptr;
    }
    return Attach(type.create());
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    return Runtime::Current()->AttachComponent(this, std::move(c));
}

namespace {
// Calls f on each object until f returns false, which ends the whole walk, not just the current
// scene. Inactive and dead objects are passed too, so callers filter them.
template <class F>
void ForEachLoaded(F&& f) {
    auto* rt = Runtime::Current();
    if (!rt) return;
    for (Scene* s : {rt->activeScene(), rt->persistentScene()})
        if (s)
            for (const auto& o : s->objects())
                if (!f(o.get())) return;
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    auto* rt = Runtime::Current();
    if (!rt) return nullptr;
    // A slash anywhere selects path look-up: "/Root/Child" is searched as "Root/Child". If the
    // active scene's match is inactive or dead, the persistent scene is still tried.
    if (nameOrPath.find('/') != std::string::npos) {
        std::string p = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        for (Scene* s : {rt->activeScene(), rt->persistentScene()})
            if (GameObject* go = s->Find(p); go && go->activeInHierarchy() && go->alive())
                return go;
        return nullptr;
    }
    GameObject* found = nullptr;
    // An inactive namesake does not end the walk, so a later active object can still be found.
    ForEachLoaded([&](GameObject* o) {
        if (o->name == nameOrPath && o->activeInHierarchy() && o->alive()) found = o;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject* o) {
        if (o->tag == tag && o->activeInHierarchy() && o->alive()) found = o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachLoaded([&](GameObject* o) {
        if (o->tag == tag && o->activeInHierarchy() && o->alive()) out.push_back(o);
        return true;
    });
    return out;
}

std::vector<Component*> GameObject::AllComponents(bool includeInactive) {
    std::vector<Component*> out;
    ForEachLoaded([&](GameObject* o) {
        // Returning true here skips this object's components but continues the walk.
        if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) return true;
        for (const auto& c : o->components_)
            if (c->alive()) out.push_back(c.get());
        return true;
    });
    return out;
}

std::vector<Component*> GameObject::FindObjectsOfType(const TypeInfo* type, bool includeInactive) {
    auto* rt = Runtime::Current();
    if (!type || !rt) return {};
    return rt->ComponentsOfType(type, includeInactive);
}

std::vector<Component*> GameObject::CandidatesOf(const TypeInfo* type, bool includeInactive) {
    auto* rt = Runtime::Current();
    if (!rt) return {};
    // One component of an unregistered class is enough to fall back to the full scan, since the
    // per-type sets could miss it. The result may then hold unrelated components, so callers must
    // still cast and check each one, as the FindObjectsOfType template does.
    if (!type || rt->unregisteredComponentCount() > 0) return AllComponents(includeInactive);
    return rt->ComponentsOfType(type, includeInactive);
}

GameObject* CreateGameObject(const std::string& name, Transform* parent) {
    return Runtime::Current()->NewObject(name, nullptr, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return Runtime::Current()->Clone(original, parent, nullptr);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    if (!original) return nullptr;
    auto* rt = Runtime::Current();
    // Placed before it wakes, so Awake already sees its pose.
    GameObject* copy = rt->Clone(original, parent, nullptr, &position, &rotation);
    return copy;
}

void Destroy(Object* target) { Runtime::Current()->Destroy(target); }
void Destroy(Object* target, float delaySeconds) {
    Runtime::Current()->Destroy(target, delaySeconds);
}
void DontDestroyOnLoad(GameObject* go) { Runtime::Current()->MoveToPersistent(go); }

}  // namespace engine
