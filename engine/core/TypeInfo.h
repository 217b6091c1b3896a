#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Component;
class GameObject;
class Routine;

// How a field's references are written and read: by scene path, by clone id, or by name.
class RefCodec {
public:
    virtual ~RefCodec() = default;
    // nullptr for an empty reference; throws DataError when the value names nothing.
    virtual GameObject* ReadObject(const Value& v) = 0;
    virtual Value WriteObject(const GameObject* go) = 0;
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // "int", "float", "text", "Ref<Image>", "list<int>" ...
    std::function<Value(const void* self, RefCodec* refs)> get;
    std::function<void(void* self, const Value& v, RefCodec* refs)> set;
    // A read-out the game computes (a speed, a timer, an angle): copies carry it, but scene
    // data and the console's `set` may not write it.
    bool readOnly = false;
};

struct OpInfo {
    std::string name;
    std::string argType;  // "" for none, else "bool", "int", "float", "text", "object", a type name
    // Returns false with `error` set when the argument does not fit.
    std::function<bool(Component* self, const OpArg& arg, std::string& error)> call;
};

struct StaticFieldInfo {
    std::string name;
    std::string typeName;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
    std::function<void()> capture;  // remembers the starting value
    std::function<void()> reset;    // puts the starting value back, as a fresh process has it
};

// The per-frame callbacks a behaviour type overrides; only those put it on the frame's lists.
enum FrameCall : unsigned {
    kFixedUpdateCall = 1u,
    kUpdateCall = 2u,
    kLateUpdateCall = 4u,
    kAllFrameCalls = 7u,
};

struct TypeInfo {
    std::string name;
    // Which of FixedUpdate, Update and LateUpdate the type overrides (all, when not known).
    unsigned frameCalls = kAllFrameCalls;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<void*(Component*)> cast;               // to the declaring class
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticFieldInfo> statics;

    const TypeInfo* base() const;
    mutable const TypeInfo* base_ = nullptr;  // found once, on first use
    bool IsA(const TypeInfo* other) const;
    // Searches this type and its bases; `owner` receives the declaring type.
    const FieldInfo* FindField(const std::string& field, const TypeInfo** owner = nullptr) const;
    const OpInfo* FindOp(const std::string& op) const;
    const StaticFieldInfo* FindStatic(const std::string& field) const;

    Value GetField(const Component* c, const std::string& field, RefCodec* refs = nullptr) const;
    void SetField(Component* c, const std::string& field, const Value& v,
                  RefCodec* refs = nullptr) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }
    // Called once at start-up, after every static initialiser has run.
    void CaptureStatics();
    // Every class-wide field back to its starting value.
    void ResetStatics();

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    bool captured_ = false;
};

template <class T>
const TypeInfo* TypeOf() {
    static const TypeInfo* info = nullptr;
    if (!info) info = TypeRegistry::Get().Find(std::type_index(typeid(T)));
    return info;
}

}  // namespace engine
