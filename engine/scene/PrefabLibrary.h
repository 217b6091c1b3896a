#pragma once
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;

// Templates from assets/prefabs/NAME.json (and level files, "levels/<mode>/NN" from
// assets/levels/<mode>/NN.json), built once per runtime into its template scene.
class PrefabLibrary : public EngineSystem {
public:
    static PrefabLibrary* Get();
    // The template, or nullptr with a logged reason; `error` receives it when given.
    GameObject* Find(const std::string& name, std::string* error = nullptr);
    // A template made by code (vehicles, generated props) under a name scene data can use.
    void Register(const std::string& name, GameObject* templateRoot);
    void OnRestart() override {}

    static std::string PathFor(const std::string& name);

private:
    std::map<std::string, GameObject*> templates_;
    std::map<std::string, std::string> failed_;
    int depth_ = 0;
};

}  // namespace engine
