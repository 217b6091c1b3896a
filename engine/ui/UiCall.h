#pragma once
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace engine::ui {

// One entry of a widget's call list, as scene data writes it:
//   {"target": "Canvas/Menu", "type": "MainMenuUpdated", "op": "SelectMode", "arg": "DS"}
// "arg" is optional: a text, a number, a bool or {"object": "Path"}. Without it the widget
// passes its own value (a toggle's state, a scrollbar's value, an input field's text).
struct UiCall {
    enum class ArgKind { None, Text, Number, Bool, Object };

    Ref<GameObject> target;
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
    static void InvokeAll(const std::vector<UiCall>& calls, const OpArg& widgetValue = {});
};

}  // namespace engine::ui

template <>
struct engine::Codec<engine::ui::UiCall> {
    static const char* name() { return "call"; }
    static Value Write(const engine::ui::UiCall& c, RefCodec* refs);
    static void Read(engine::ui::UiCall& out, const Value& v, RefCodec* refs);
};
