/*
 * Answers lookups over a scene's flat object list, treating parentless objects as the roots, and
 * frees that list on destruction.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Child lists are emptied first, so no transform points at an object freed earlier in the
    // clear.
    for (auto& o : objects_) const_cast<std::vector<Transform*>&>(o->transform()->children()).clear();
    objects_.clear();
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform()->parent() || o->name != first) continue;
        if (slash == std::string::npos) return o.get();
        // A root that lacks the rest of the path is passed over, so a later root of the same name
        // can still match.
        if (Transform* t = o->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
