/*
 * Looks up reflected members by name and reads or writes them on live components. The registry
 * owns the type records; a member lookup starts at the type it is called on and walks base() up to
 * the root, so a derived member hides a base one of the same name. Static fields follow their own
 * cycle: starting values are captured once, and each reset puts them back.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"

namespace engine {

const TypeInfo* TypeInfo::base() const {
    if (base_) return base_;
    // void stands for no declared base. A type named as its own base also ends the chain, or the
    // walks below would never finish.
    if (baseType == std::type_index(typeid(void)) || baseType == type) return nullptr;
    // Only a found base is kept: one registered later is still found then.
    return base_ = TypeRegistry::Get().Find(baseType);
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(const std::string& field, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == field) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& op) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& o : t->ops)
            if (o.name == op) return &o;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::FindStatic(const std::string& field) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& s : t->statics)
            if (s.name == field) return &s;
    return nullptr;
}

Value TypeInfo::GetField(const Component* c, const std::string& field, RefCodec* refs) const {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = FindField(field, &owner);
    if (!f) throw DataError("type " + name + " has no field \"" + field + "\"");
    // The accessor gets an untyped pointer to the declaring class, so the cast has to come from
    // owner: with multiple inheritance its address can differ from the component's.
    return f->get(owner->cast(const_cast<Component*>(c)), refs);
}

void TypeInfo::SetField(Component* c, const std::string& field, const Value& v,
                        RefCodec* refs) const {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = FindField(field, &owner);
    if (!f) throw DataError("type " + name + " has no field \"" + field + "\"");
    f->set(owner->cast(c), v, refs);
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Each record has its own allocation, so returned references and cached base_ pointers stay
    // valid while the vector grows.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    byType_.emplace(types_.back()->type, types_.back().get());
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::CaptureStatics() {
    if (captured_) return;
    // A second capture would record values the game has already changed.
    captured_ = true;
    for (auto& t : types_)
        for (auto& s : t->statics) s.capture();
}

void TypeRegistry::ResetStatics() {
    CaptureStatics();
    for (auto& t : types_)
        for (auto& s : t->statics) s.reset();
}

}  // namespace engine
