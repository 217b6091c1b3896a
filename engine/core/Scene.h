#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The objects of one loaded scene. A scene that is not live (one being built, or the holder of
// templates) runs no callbacks.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t size() const { return objects_.size(); }
    // An object of this scene by root-relative path ("Canvas/Garage/BuyBtn") or a root's name.
    GameObject* Find(const std::string& path) const;

private:
    friend class Runtime;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
