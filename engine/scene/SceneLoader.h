#pragma once
#include <memory>
#include <string>

#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;
class Transform;

// Builds objects from scene data. A scene file is {"objects": [node, ...]}; a node is
//   {"name", "tag", "layer", "active", "position", "rotation", "scale",
//    "prefab": template name, "components": [{"type": T, field: value, ...}],
//    "children": [node, ...], "overrides": {"Child/Path": node fields}}
// References name objects by path from the scene root ("Canvas/Garage/BuyBtn"), by a path
// relative to the node that holds them ("./Wheel"), or a template ({"prefab": "Cone"}).
class SceneLoader {
public:
    explicit SceneLoader(Runtime& rt) : rt_(rt) {}
    // Reads and builds a whole scene; throws DataError "file: json.path: what was expected".
    std::unique_ptr<Scene> LoadFile(const std::string& path, const std::string& name,
                                    int buildIndex);
    std::unique_ptr<Scene> LoadValue(const Value& doc, const std::string& file,
                                     const std::string& name, int buildIndex);
    // Builds one node tree (a template) into `scene`; throws as above.
    GameObject* BuildTree(const Value& node, Scene* scene, const std::string& file);

    // The file's data; the result of an earlier Prefetch of the same path when there is one
    // (taken once: the read after it reads the file again). Throws as ParseJson does.
    static Value ReadJsonFile(const std::string& path);
    // Reads and parses `path` on a loading thread of its own while the caller gets on with
    // other work (the first scene while the window opens). Only the file and the parser run
    // there; a failure is thrown by the ReadJsonFile that takes it, on the caller's thread.
    static void Prefetch(const std::string& path);
    // Parses data file text; throws DataError naming `file` on bad syntax or deep nesting.
    static Value ParseJson(const std::string& text, const std::string& file);

    static constexpr int kMaxJsonDepth = 256;    // arrays and objects inside each other
    static constexpr int kMaxObjectDepth = 100;  // scene objects inside each other

private:
    Runtime& rt_;
};

}  // namespace engine
