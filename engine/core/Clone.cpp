/*
 * Copies an object and everything below it in passes whose order matters: first the objects with
 * their local poses, then their components, then the field values, and last the placing and waking
 * of the root. Field values travel as Values through the registered get and set functions, with
 * CloneRefs translating the references. The whole tree must exist before the first field is
 * copied, because a reference may lead to any object in it.
 */
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// References inside the copied tree are written as indices of that tree and read back as the
// copies; references outside it keep pointing at the same objects.
class CloneRefs : public RefCodec {
public:
    std::unordered_map<const GameObject*, GameObject*> map;
    std::vector<const GameObject*> outside;

    // The source's address serves as the key, so the value has meaning just within this one clone.
    // Objects outside the tree are kept by position: the first one written gets $out 0.
    Value WriteObject(const GameObject* go) override {
        if (map.count(go)) return Value{{"$in", reinterpret_cast<uintptr_t>(go)}};
        outside.push_back(go);
        return Value{{"$out", outside.size() - 1}};
    }
    GameObject* ReadObject(const Value& v) override {
        if (v.contains("$in")) {
            auto* src = reinterpret_cast<const GameObject*>(v["$in"].get<uintptr_t>());
            return map.at(src);
        }
        return const_cast<GameObject*>(outside.at(v["$out"].get<size_t>()));
    }
};

// Walks from the component's own type up through its bases, so inherited fields are copied too. A
// field that fails with a DataError is logged and the rest still go across.
void CopyFields(const TypeInfo* type, const Component* from, Component* to, RefCodec& refs) {
    for (const TypeInfo* t = type; t; t = t->base())
        for (const auto& f : t->fields) {
            try {
                f.set(t->cast(to), f.get(t->cast(const_cast<Component*>(from)), &refs), &refs);
            } catch (const DataError& e) {
                Log::Warn("OBJECT", "copying " + type->name + "." + f.name + ": " + e.what());
            }
        }
}

}  // namespace

GameObject* Runtime::Clone(const GameObject* original, Transform* parent, Scene* scene,
                           const glm::vec3* position, const glm::quat* rotation) {
    if (!scene) scene = parent ? parent->gameObject()->scene() : active_.get();
    CloneRefs refs;
    // Objects first, so every reference inside the tree has somewhere to point.
    std::vector<std::pair<const GameObject*, GameObject*>> order;
    std::vector<std::pair<const GameObject*, Transform*>> stack{{original, nullptr}};
    while (!stack.empty()) {
        auto [src, dstParent] = stack.back();
        stack.pop_back();
        GameObject* dst = NewObject(src->name, scene, nullptr, false);
        dst->tag = src->tag;
        dst->layer = src->layer;
        dst->activeSelf_ = src->activeSelf_;
        if (dstParent) dst->transform_->SetParent(dstParent, false);
        dst->transform_->SetLocalPosition(src->transform_->localPosition());
        dst->transform_->SetLocalRotation(src->transform_->localRotation());
        dst->transform_->SetLocalScale(src->transform_->localScale());
        refs.map[src] = dst;
        order.emplace_back(src, dst);
        auto& kids = src->transform_->children();
        // Pushed last child first, so the stack gives them back in order: children A, B go on as
        // B, A, and A with its subtree is built before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject(), dst->transform_});
    }
    for (auto& [src, dst] : order)
        for (const auto& c : src->components_) {
            if (c.get() == src->transform_ || !c->alive()) continue;
            const TypeInfo* type = c->type();
            if (!type || !type->create) {
                Log::Warn("OBJECT", "a component of \"" + src->name + "\" is not registered and was not copied");
                continue;
            }
            AttachComponent(dst, type->create(), false);
        }
    // Needs every component in place: a Ref<T> field is read by looking for T on the copied
    // object.
    for (auto& [src, dst] : order) {
        // Slot 0 is the transform, handled above. j moves just for components that were copied:
        // with transform, A, dead B, C, the source's C is i = 3 and the copy's is j = 2. The skip
        // test below must therefore match the one in the pass above.
        size_t j = 1;
        for (size_t i = 1; i < src->components_.size(); ++i) {
            const Component* from = src->components_[i].get();
            if (!from->alive() || !from->type() || !from->type()->create) continue;
            Component* to = dst->components_[j++].get();
            CopyFields(from->type(), from, to, refs);
        }
    }
    GameObject* root = order.front().second;
    // Held asleep while it is placed, so Awake already sees its parent and pose.
    bool wantActive = root->activeSelf_;
    root->activeSelf_ = false;
    if (parent) root->transform_->SetParent(parent, false);
    if (position) root->transform_->SetPosition(*position);
    if (rotation) root->transform_->SetRotation(*rotation);
    root->activeSelf_ = wantActive;
    RefreshActive(root);
    return root;
}

}  // namespace engine
