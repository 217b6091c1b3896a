/*
 * Runs the call lists wired up in scene data and converts them to and from that data. Read refuses
 * a call whose type, operation or argument kind does not fit, so for calls that name a type such
 * mistakes show at load time. Invoke looks up the receiver afresh on each run, picks the stored
 * argument or else the caller's value, and hands both to the Runtime. A call that finds no
 * receiver is logged and answers false.
 */
#include "engine/core/Call.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"

namespace engine {

OpArg Call::arg(const OpArg& widgetValue) const {
    switch (argKind) {
        case ArgKind::Text:
            return text;
        case ArgKind::Number:
            return number;
        case ArgKind::Bool:
            return flag;
        case ArgKind::Object:
            return static_cast<Object*>(object.get());
        case ArgKind::None:
            break;
    }
    return widgetValue;
}

bool Call::Invoke(const OpArg& widgetValue) const {
    Runtime* rt = Runtime::Current();
    GameObject* go = target.get();
    const TypeInfo* t = type.empty() ? nullptr : TypeRegistry::Get().Find(type);
    Component* c = nullptr;
    // No target: the first live component of the type, so a template (a level file, a shared
    // prop) can reach the manager of whatever scene it is placed in.
    if (!go && !hasTarget && t) {
        auto live = GameObject::FindObjectsOfType(t);
        if (!live.empty()) c = live.front(), go = c->gameObject();
    }
    // A wired target that no longer resolves ends the call here; it is not replaced by another
    // live component of the type, since the search above is just for calls written without a
    // target.
    if (!rt || !go) {
        Log::Warn("CALL",
                  "call " + op + (hasTarget ? ": its target is gone" : ": no live " + type));
        return false;
    }
    OpArg a = arg(widgetValue);
    // Without a type the operation goes to the object as a message, and the answer is whatever
    // SendMessage returns.
    if (type.empty()) return rt->SendMessage(go, op, a);
    if (!c) c = t ? go->GetComponent(t) : nullptr;
    if (!c) {
        Log::Warn("CALL", "call " + type + "." + op + ": no " + type + " on \"" + go->name + "\"");
        return false;
    }
    std::string error;
    if (!rt->CallOp(c, op, a, &error)) {
        Log::Warn("CALL", "call " + type + "." + op + " on \"" + go->name + "\": " + error);
        return false;
    }
    return true;
}

void Call::InvokeAll(const std::vector<Call>& calls, const OpArg& widgetValue) {
    // A call may rebuild the list's owner (a scene load, a destroyed menu): work on a copy.
    std::vector<Call> copy = calls;
    // Each result is dropped, so a call that answers false leaves the ones after it to run.
    for (const Call& c : copy) c.Invoke(widgetValue);
}

namespace {

// Mirrors how operations convert their argument (Reflect.h): numbers and bools cross, a
// number becomes a text, an object goes only to an object parameter.
bool ArgFits(const std::string& param, Call::ArgKind kind) {
    using K = Call::ArgKind;
    if (kind == K::None) return true;  // the caller's own value, known only when it calls
    // An empty param means the operation takes no argument, so a stored one is refused.
    if (param.empty()) return false;
    if (param == "bool" || param == "int" || param == "float")
        return kind == K::Number || kind == K::Bool;
    // The crossing goes one way: the number 5 fits a text parameter, but the text "5" does not fit
    // an int.
    if (param == "text") return kind == K::Text || kind == K::Number;
    return kind == K::Object;
}

const char* KindName(Call::ArgKind kind) {
    switch (kind) {
        case Call::ArgKind::Text:
            return "a text";
        case Call::ArgKind::Number:
            return "a number";
        case Call::ArgKind::Bool:
            return "a bool";
        case Call::ArgKind::Object:
            return "an object";
        case Call::ArgKind::None:
            break;
    }
    return "nothing";
}

}  // namespace

Value Codec<Call>::Write(const Call& c, RefCodec* refs) {
    using K = Call::ArgKind;
    Value o = Value::object();
    // Left out, not written as null, when there is none: Read sets hasTarget whenever the key is
    // present, so a null would come back as a target that is gone.
    if (c.hasTarget) o["target"] = Codec<Ref<GameObject>>::Write(c.target, refs);
    o["type"] = c.type;
    o["op"] = c.op;
    switch (c.argKind) {
        case K::Text:
            o["arg"] = c.text;
            break;
        case K::Number:
            o["arg"] = c.number;
            break;
        case K::Bool:
            o["arg"] = c.flag;
            break;
        case K::Object:
            o["arg"] = Value{{"object", Codec<Ref<GameObject>>::Write(c.object, refs)}};
            break;
        case K::None:
            break;
    }
    return o;
}

// Fills a local call and moves it to out at the end, so a throw leaves out as it was.
void Codec<Call>::Read(Call& out, const Value& v, RefCodec* refs) {
    using K = Call::ArgKind;
    if (!v.is_object()) Expected("a call {\"target\", \"type\", \"op\", \"arg\"}", v);
    Call c;
    c.hasTarget = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        const Value& x = it.value();
        try {
            if (k == "target") {
                Codec<Ref<GameObject>>::Read(c.target, x, refs);
                c.hasTarget = true;
            } else if (k == "type")
                Codec<std::string>::Read(c.type, x, refs);
            else if (k == "op")
                Codec<std::string>::Read(c.op, x, refs);
            else if (k == "arg") {
                // The value's own type picks the kind. A null argument keeps None, as if the key
                // were absent.
                if (x.is_string())
                    c.argKind = K::Text, c.text = x.get<std::string>();
                else if (x.is_boolean())
                    c.argKind = K::Bool, c.flag = x.get<bool>();
                else if (x.is_number())
                    c.argKind = K::Number, c.number = x.get<double>();
                else if (x.is_object() && x.contains("object")) {
                    c.argKind = K::Object;
                    Codec<Ref<GameObject>>::Read(c.object, x["object"], refs);
                } else if (!x.is_null()) {
                    Expected("a text, number, bool or {\"object\": path}", x);
                }
            } else if (k != "comment") {
                throw DataError("unknown key \"" + k + "\" (expected target, type, op, arg)");
            }
        } catch (const DataError& e) {
            // Puts the key in front, so "arg": [1] reports .arg: expected a text, number, bool or
            // {"object": path}, got a list. The unknown-key error already names its key and passes
            // unchanged.
            if (k == "target" || k == "type" || k == "op" || k == "arg")
                throw DataError("." + k + ": " + e.what());
            throw;
        }
    }
    if (c.op.empty()) throw DataError("a call needs \"op\"");
    if (!c.hasTarget && c.type.empty())
        throw DataError("a call needs a \"target\", or a \"type\" whose first live one it calls");
    // Checked after the loop because the keys may come in any order and the argument is judged
    // against the operation. A call with a target but no type has no operation table to check
    // against, so its op is first tried when it runs.
    const TypeInfo* t = c.type.empty() ? nullptr : TypeRegistry::Get().Find(c.type);
    if (!c.type.empty() && !t) throw DataError(".type: unknown component type \"" + c.type + "\"");
    const OpInfo* op = t ? t->FindOp(c.op) : nullptr;
    if (t && !op) throw DataError(".op: type " + c.type + " has no operation \"" + c.op + "\"");
    if (op && !ArgFits(op->argType, c.argKind))
        throw DataError(".arg: " + c.type + "." + c.op +
                        (op->argType.empty() ? " takes no argument" : " takes " + op->argType) +
                        ", not " + KindName(c.argKind));
    out = std::move(c);
}

}  // namespace engine
