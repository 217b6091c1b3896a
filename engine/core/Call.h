#pragma once
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace engine {

// One entry of a designer-wired call list (a button's click, a goal zone's entry), as scene
// data writes it:
//   {"target": "Canvas/Menu", "type": "MainMenuUpdated", "op": "SelectMode", "arg": "DS"}
// "arg" is optional: a text, a number, a bool or {"object": "Path"}. Without it the caller
// passes its own value (a toggle's state, a scrollbar's value, the object that entered).
// Without "target" it calls the first live component of "type" at the time, which is how a
// template reaches the scene it is placed in. Loading checks that the type exists, has the
// operation and that the argument fits it.
struct Call {
    enum class ArgKind { None, Text, Number, Bool, Object };

    Ref<GameObject> target;
    // Without "target" the call goes to the first live component of `type` when it runs.
    bool hasTarget = true;
    std::string type;  // component type on the target; empty sends to every component
    std::string op;
    ArgKind argKind = ArgKind::None;
    std::string text;
    double number = 0.0;
    bool flag = false;
    Ref<GameObject> object;

    OpArg arg(const OpArg& widgetValue) const;
    // Calls the operation; false (and a log line) when the target, type or operation is missing.
    bool Invoke(const OpArg& widgetValue = {}) const;
    static void InvokeAll(const std::vector<Call>& calls, const OpArg& widgetValue = {});
};

}  // namespace engine

template <>
struct engine::Codec<engine::Call> {
    static const char* name() { return "call"; }
    static Value Write(const engine::Call& c, RefCodec* refs);
    static void Read(engine::Call& out, const Value& v, RefCodec* refs);
};
