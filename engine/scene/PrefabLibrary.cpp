/*
 * Hands out template objects by name, building a file's template on first use and keeping it for
 * later calls. Find answers from the templates it has, then from remembered failures, and
 * otherwise reads the file and has SceneLoader build it. A file that uses other templates comes
 * back into Find while it builds, and depth_ bounds that recursion.
 */
#include "engine/scene/PrefabLibrary.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

static SystemRegistration g_prefabs("PrefabLibrary",
                                    [] { return std::make_unique<PrefabLibrary>(); });

PrefabLibrary* PrefabLibrary::Get() {
    auto* rt = Runtime::Current();
    return rt ? rt->system<PrefabLibrary>() : nullptr;
}

std::string PrefabLibrary::PathFor(const std::string& name) {
    // A level is a template too: "levels/<mode>/NN" is assets/levels/<mode>/NN.json.
    if (name.rfind("levels/", 0) == 0) return Assets::Path(name + ".json");
    return Assets::Path("prefabs/" + name + ".json");
}

void PrefabLibrary::Register(const std::string& name, GameObject* templateRoot) {
    templates_[name] = templateRoot;
}

GameObject* PrefabLibrary::Find(const std::string& name, std::string* error) {
    // A null entry falls through to the file lookup, and a template registered after a failed
    // build is found before the remembered failure.
    if (auto it = templates_.find(name); it != templates_.end() && it->second) return it->second;
    auto report = [&](const std::string& why) -> GameObject* {
        if (error)
            *error = why;
        else
            Log::Error("PREFAB", why);
        return nullptr;
    };
    if (auto f = failed_.find(name); f != failed_.end()) return report(f->second);
    if (name.find("..") != std::string::npos)
        return report("template names cannot leave the prefab folder: \"" + name + "\"");
    std::string path = PathFor(name);
    if (!std::filesystem::exists(path))
        return report("no template \"" + name + "\" (looked for " + path + ")");
    // Counts builds in progress: 17 may be open at once (depth_ 0 to 16) and the next is refused,
    // which ends a template that contains itself.
    if (depth_ > 16)
        return report("templates nest too deep at \"" + name +
                      "\" (a template that contains itself?)");
    ++depth_;
    try {
        Value doc = SceneLoader::ReadJsonFile(path);
        SceneLoader loader(*Runtime::Current());
        GameObject* root = loader.BuildTree(doc, Runtime::Current()->templateScene(), path);
        // "levels/escape/03" without a "name" becomes "03".
        if (!doc.contains("name")) root->name = std::filesystem::path(name).filename().string();
        templates_[name] = root;
        --depth_;
        return root;
    } catch (const DataError& e) {
        --depth_;
        failed_[name] = e.what();
        return report(e.what());
    }
}

}  // namespace engine
