/*
 * Turns JSON documents into live scenes and templates. Text is read and parsed, on the caller's
 * thread or ahead of time by Prefetch, and a Builder then walks the nodes in two passes. The first
 * pass makes the objects and components and queues their field data; the second sets the fields,
 * when the objects that references name by path exist. Prefab nodes call PrefabLibrary, which
 * comes back here with a Builder of its own. Mistakes in the data surface as DataError carrying
 * the file and, while building, the JSON path.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/PrefabLibrary.h"

namespace engine {
namespace {

// One component entry waiting for the second pass. `fields` points into the caller's document, so
// that Value must stay alive and unchanged until ResolveFields returns.
struct PendingFields {
    Component* component;
    const Value* fields;
    std::string jsonPath;
};

// Resolves the references inside one component's fields. The holder is the object that carries the
// component, and "." and "./" paths start from it; other paths start from the scene.
class SceneRefs : public RefCodec {
public:
    SceneRefs(Scene* scene, GameObject* holder) : scene_(scene), holder_(holder) {}
    GameObject* ReadObject(const Value& v) override {
        if (v.is_object() && v.contains("prefab")) {
            if (!v["prefab"].is_string()) throw DataError("expected a template name in \"prefab\"");
            std::string err;
            // The reference is to the template itself, not to a copy. If it is not built yet, Find
            // builds it here, in the middle of this builder's second pass.
            GameObject* t = PrefabLibrary::Get()->Find(v["prefab"].get<std::string>(), &err);
            if (!t) throw DataError(err);
            return t;
        }
        std::string path;
        if (v.is_string())
            path = v.get<std::string>();
        else if (v.is_object() && v.contains("path") && v["path"].is_string())
            path = v["path"].get<std::string>();
        else
            throw DataError(
                "expected an object path (\"Canvas/Panel\"), {\"path\": ...} or {\"prefab\": ...}, "
                "got " +
                KindOf(v));
        // An empty path means no object, while a path that matches nothing is an error.
        if (path.empty()) return nullptr;
        GameObject* go = nullptr;
        if (path == ".")
            go = holder_;
        else if (path.rfind("./", 0) == 0) {
            if (Transform* t = holder_->transform()->Find(path.substr(2))) go = t->gameObject();
        } else {
            go = scene_->Find(path);
        }
        if (!go) throw DataError("no object at path \"" + path + "\"");
        return go;
    }
    Value WriteObject(const GameObject* go) override {
        return go ? Value(go->transform()->path()) : Value();
    }

private:
    Scene* scene_;
    GameObject* holder_;
};

const char* kNodeKeys[] = {"name",  "tag",    "layer",      "active",   "position",  "rotation",
                           "scale", "prefab", "components", "children", "overrides", "comment"};

// Builds the nodes of one document. Call Node for the roots first and ResolveFields once after
// them, so a field in objects[0] can name an object made by objects[5].
class Builder {
public:
    Builder(Runtime& rt, Scene* scene, std::string file)
        : rt_(rt), scene_(scene), file_(std::move(file)) {}

    // Builds one node and, through recursion, its subtree. The order matters: the node's own
    // fields are applied first, then the children are made, then the overrides, which can
    // therefore reach children added here as well as those that came with the template.
    GameObject* Node(const Value& node, Transform* parent, const std::string& path) {
        if (!node.is_object()) Fail(path, "expected an object node, got " + KindOf(node));
        // depth_ is 0 for a root, so 100 nested nodes pass and the 101st is refused. A template is
        // built by another Builder, which counts from 0 again.
        if (depth_ >= SceneLoader::kMaxObjectDepth)
            Fail(path, "objects nested deeper than " +
                           std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
        struct Deeper {
            int& d;
            explicit Deeper(int& depth) : d(depth) { ++d; }
            ~Deeper() { --d; }
        } deeper(depth_);
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool known = false;
            for (const char* k : kNodeKeys) known |= it.key() == k;
            if (!known)
                Fail(path, "unknown key \"" + it.key() +
                               "\" (expected one of name, tag, layer, active, position, rotation, "
                               "scale, prefab, components, children, overrides)");
        }
        GameObject* go = nullptr;
        if (node.contains("prefab")) {
            const Value& p = node["prefab"];
            if (!p.is_string())
                Fail(path + ".prefab", "expected a template name, got " + KindOf(p));
            std::string err;
            GameObject* t = PrefabLibrary::Get()->Find(p.get<std::string>(), &err);
            if (!t) Fail(path + ".prefab", err);
            go = rt_.Clone(t, parent, scene_);
        } else {
            go = rt_.NewObject("GameObject", scene_, parent, false);
        }
        Apply(go, node, path, !node.contains("prefab"));
        if (node.contains("children")) {
            const Value& kids = node["children"];
            if (!kids.is_array())
                Fail(path + ".children", "expected a list of nodes, got " + KindOf(kids));
            for (size_t i = 0; i < kids.size(); ++i)
                Node(kids[i], go->transform(), path + ".children[" + std::to_string(i) + "]");
        }
        if (node.contains("overrides")) {
            const Value& ov = node["overrides"];
            if (!ov.is_object())
                Fail(path + ".overrides", "expected {\"Child/Path\": fields}, got " + KindOf(ov));
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                std::string opath = path + ".overrides[\"" + it.key() + "\"]";
                Transform* t = go->transform()->Find(it.key());
                if (!t) Fail(opath, "no child \"" + it.key() + "\" in \"" + go->name + "\"");
                if (!it.value().is_object()) Fail(opath, "expected an object of node fields");
                // An override entry edits an object that already exists, so its components are
                // matched by type before one is added.
                Apply(t->gameObject(), it.value(), opath, false);
                if (it.value().contains("children"))
                    Fail(opath, "overrides cannot add children; add them on the node itself");
            }
        }
        return go;
    }

    // Sets the fields in the order they were queued, so when a node and a later override name the
    // same field of one component, the later value stays.
    void ResolveFields() {
        for (auto& p : pending_) {
            SceneRefs refs(scene_, p.component->gameObject());
            const TypeInfo* type = p.component->type();
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                if (it.key() == "type" || it.key() == "comment") continue;
                std::string fpath = p.jsonPath + "." + it.key();
                const TypeInfo* owner = nullptr;
                // The field may be declared by a base type; `owner` receives the declaring type,
                // and the cast below gives the setter a pointer of that type.
                const FieldInfo* f = type->FindField(it.key(), &owner);
                if (!f) Fail(fpath, "type " + type->name + " has no field \"" + it.key() + "\"");
                if (f->readOnly)
                    Fail(fpath, "\"" + it.key() + "\" of " + owner->name +
                                    " is a read-out the game computes; leave it out of scene data");
                try {
                    f->set(owner->cast(p.component), it.value(), &refs);
                } catch (const DataError& e) {
                    Fail(fpath, e.what());
                } catch (const std::exception&) {
                    // A value the field's reader did not foresee: say what it was, not where it
                    // broke.
                    std::string v = it.value().dump();
                    // A 200-character value is shown as its first 57 characters and three dots, 60
                    // in all.
                    if (v.size() > 60) v = v.substr(0, 57) + "...";
                    Fail(fpath,
                         "cannot use the value " + v + " for a field of type " + f->typeName);
                }
            }
        }
        pending_.clear();
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& what) {
        throw DataError(file_ + ": " + path + ": " + what);
    }

private:
    // Applies the fields that a node and an override entry share. Keys that are absent leave the
    // object as it is, so a clone keeps what its template gave it. With `fresh` set, each
    // component entry adds a component; without it, an entry goes to a component of that type
    // already on the object when there is one.
    void Apply(GameObject* go, const Value& node, const std::string& path, bool fresh) {
        try {
            if (node.contains("name")) Codec<std::string>::Read(go->name, node["name"], nullptr);
            if (node.contains("tag")) Codec<std::string>::Read(go->tag, node["tag"], nullptr);
            if (node.contains("layer")) {
                const Value& l = node["layer"];
                if (l.is_string()) {
                    int n = Layers::NameToLayer(l.get<std::string>());
                    if (n < 0) throw DataError("unknown layer \"" + l.get<std::string>() + "\"");
                    go->layer = n;
                } else {
                    Codec<int>::Read(go->layer, l, nullptr);
                }
            }
            if (node.contains("active")) {
                bool a = true;
                Codec<bool>::Read(a, node["active"], nullptr);
                go->SetActive(a);
            }
            Transform* t = go->transform();
            if (node.contains("position")) {
                glm::vec3 v;
                Codec<glm::vec3>::Read(v, node["position"], nullptr);
                t->SetLocalPosition(v);
            }
            if (node.contains("rotation")) {
                glm::quat q;
                Codec<glm::quat>::Read(q, node["rotation"], nullptr);
                t->SetLocalRotation(q);
            }
            if (node.contains("scale")) {
                const Value& s = node["scale"];
                glm::vec3 v;
                // A single number scales all axes alike: 2 gives (2, 2, 2).
                if (s.is_number())
                    v = glm::vec3(s.get<float>());
                else
                    Codec<glm::vec3>::Read(v, s, nullptr);
                t->SetLocalScale(v);
            }
        } catch (const DataError& e) {
            Fail(path, e.what());
        } catch (const std::exception&) {
            Fail(path, "cannot read the object's name, tag, layer, active flag or transform");
        }
        if (!node.contains("components")) return;
        const Value& comps = node["components"];
        if (!comps.is_array())
            Fail(path + ".components", "expected a list of components, got " + KindOf(comps));
        for (size_t i = 0; i < comps.size(); ++i) {
            std::string cpath = path + ".components[" + std::to_string(i) + "]";
            const Value& c = comps[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(cpath, "expected {\"type\": \"ComponentName\", fields...}");
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            if (!type) Fail(cpath + ".type", "unknown component type \"" + typeName + "\"");
            Component* target = nullptr;
            if (typeName == "Transform")
                Fail(
                    cpath,
                    "every object has its Transform; set position, rotation and scale on the node");
            if (!fresh) target = go->GetComponent(type);
            if (!target) {
                if (!type->create) Fail(cpath + ".type", "type \"" + typeName + "\" is abstract");
                target = rt_.AttachComponent(go, type->create(), false);
            }
            pending_.push_back({target, &c, cpath});
        }
    }

    Runtime& rt_;
    Scene* scene_;
    std::string file_;
    std::vector<PendingFields> pending_;
    int depth_ = 0;
};

}  // namespace

namespace {
// Guards gPrefetched, which maps a path to a read whose result nobody has taken yet.
std::mutex gPrefetchMutex;
std::map<std::string, std::future<Value>> gPrefetched;

Value ReadNow(const std::string& path) {
    std::error_code ec;
    // On some platforms a folder opens as a stream and yields no text, which would show up as a
    // JSON syntax error. The error_code form keeps a failed check from throwing, so the open below
    // reports the problem.
    if (std::filesystem::is_directory(path, ec))
        throw DataError(path + ": is a folder, not a data file");
    std::ifstream in(path);
    if (!in) throw DataError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return SceneLoader::ParseJson(ss.str(), path);
}
}  // namespace

void SceneLoader::Prefetch(const std::string& path) {
    std::lock_guard<std::mutex> lock(gPrefetchMutex);
    // A second call before the result is taken starts nothing new. std::async copies the path, so
    // the task does not depend on the caller's string.
    if (gPrefetched.count(path)) return;
    gPrefetched.emplace(path, std::async(std::launch::async, ReadNow, path));
}

Value SceneLoader::ReadJsonFile(const std::string& path) {
    // The future leaves the map under the lock, but the wait happens after the lock is released,
    // so a slow read does not block calls for other paths.
    std::future<Value> pending;
    {
        std::lock_guard<std::mutex> lock(gPrefetchMutex);
        auto it = gPrefetched.find(path);
        if (it != gPrefetched.end()) {
            pending = std::move(it->second);
            gPrefetched.erase(it);
        }
    }
    // get() waits for the loading thread and rethrows its error here; without a prefetch the file
    // is read on this thread.
    return pending.valid() ? pending.get() : ReadNow(path);
}

Value SceneLoader::ParseJson(const std::string& text, const std::string& file) {
    // Deeper than any level needs, shallow enough that nothing that walks it runs out of stack.
    auto depthLimit = [&](int depth, Value::parse_event_t event, Value&) {
        // Only an opening bracket goes deeper, so the other events pass; the throw stops the
        // parser before it builds the deeper levels.
        if (depth > SceneLoader::kMaxJsonDepth && (event == Value::parse_event_t::object_start ||
                                                   event == Value::parse_event_t::array_start))
            throw DataError(file + ": nested deeper than " +
                            std::to_string(SceneLoader::kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return Value::parse(text, depthLimit, true, true);
    } catch (const Value::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> from "line".
        std::string what = e.what();
        const size_t at = what.find("line ");
        throw DataError(file + ": JSON syntax error at " +
                        (at == std::string::npos ? what : what.substr(at)));
    } catch (const Value::out_of_range&) {
        throw DataError(file + ": a number too large for any field (past 1e308)");
    }
}

std::unique_ptr<Scene> SceneLoader::LoadFile(const std::string& path, const std::string& name,
                                             int buildIndex) {
    return LoadValue(ReadJsonFile(path), path, name, buildIndex);
}

// Nothing here makes the scene active; it goes to the caller, who owns it from then on. The listed
// nodes become roots, and fields are set only once all of them exist.
std::unique_ptr<Scene> SceneLoader::LoadValue(const Value& doc, const std::string& file,
                                              const std::string& name, int buildIndex) {
    auto scene = rt_.NewScene(name, buildIndex);
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw DataError(file + ": (top): expected {\"objects\": [nodes...]}");
        Builder b(rt_, scene.get(), file);
        const Value& objs = doc["objects"];
        for (size_t i = 0; i < objs.size(); ++i)
            b.Node(objs[i], nullptr, "objects[" + std::to_string(i) + "]");
        b.ResolveFields();
    } catch (...) {
        // Nothing half-built survives a failed load.
        rt_.DiscardScene(std::move(scene));
        throw;
    }
    return scene;
}

// Builds a single root into a scene that already exists. Paths in errors start at "(root)", as in
// "(root).children[2]". The fields are set before it returns, so the caller can drop the document
// afterwards.
GameObject* SceneLoader::BuildTree(const Value& node, Scene* scene, const std::string& file) {
    Builder b(rt_, scene, file);
    GameObject* root = b.Node(node, nullptr, "(root)");
    b.ResolveFields();
    return root;
}

}  // namespace engine
