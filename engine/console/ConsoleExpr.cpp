/*
 * Turns a textual path into a live engine value, and also prints, parses and compares such values.
 * Evaluate reads the head of the expression with Lexer, resolves it to a Cursor, then lets Step
 * and Index move that Cursor along the `.name` and `[i]` links until the text runs out. A missing
 * thing travels down the chain as none, while an unknown name or malformed text throws
 * ScriptError. Objects come out as raw pointers wrapped in a Value, so Format and Compare must run
 * while the object still exists. Nothing is cached between calls.
 */
#include "engine/console/ConsoleExpr.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// References read through the console stay live objects until they are printed.
class ConsoleRefs : public RefCodec {
public:
    // Reading fields goes only through WriteObject; this direction exists to satisfy the RefCodec
    // interface and refuses any attempt to set a reference.
    GameObject* ReadObject(const Value&) override {
        throw DataError("the console does not set references");
    }
    // The address goes into a one-key object, so a reference can sit inside any Value, even within
    // an array. It carries no ownership and no liveness check: it must be used before the object
    // is destroyed. A null reference becomes a plain null, which later reads as none.
    Value WriteObject(const GameObject* go) override {
        if (!go) return nullptr;
        return Value{{"$obj", reinterpret_cast<uintptr_t>(go)}};
    }
};

bool IsObjectValue(const Value& v) { return v.is_object() && v.contains("$obj"); }
// Call only after IsObjectValue has said yes; the key is read without a check and the number is
// cast straight back to a pointer.
GameObject* AsObject(const Value& v) {
    return reinterpret_cast<GameObject*>(v["$obj"].get<uintptr_t>());
}
Value ObjectValue(const GameObject* go) {
    ConsoleRefs r;
    return r.WriteObject(go);
}

// A cursor over the text with one position, `i`, which never passes the end. It holds a reference,
// so the string must outlive the lexer. Failed `eat` calls leave `i` where it was, which lets
// callers try one alternative after another.
struct Lexer {
    const std::string& s;
    size_t i = 0;
    explicit Lexer(const std::string& str) : s(str) {}
    bool done() const { return i >= s.size(); }
    // The end of the text reads as '\0', so callers can test the next character without checking
    // done() first.
    char peek() const { return done() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool eat(const char* t) {
        size_t n = std::strlen(t);
        if (s.compare(i, n, t) != 0) return false;
        i += n;
        return true;
    }
    // Takes the longest run of letters, digits and underscores, and throws on an empty run, so
    // `A..b` fails at the second dot.
    std::string ident() {
        size_t b = i;
        while (!done() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
        if (b == i) throw ScriptError("expected a name at \"" + s.substr(b) + "\" in " + s);
        return s.substr(b, i - b);
    }
    std::string quoted() {
        if (!eat('"')) throw ScriptError("expected a quoted text in " + s);
        std::string out;
        while (!done() && s[i] != '"') {
            // A backslash takes the next character literally, except for n and t, so \" does not
            // end the text. A backslash that is the very last character is kept as it is, and the
            // missing closing quote then throws.
            if (s[i] == '\\' && i + 1 < s.size()) {
                ++i;
                char c = s[i];
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                out += s[i];
            }
            ++i;
        }
        if (!eat('"')) throw ScriptError("unterminated text in " + s);
        return out;
    }
    int number() {
        size_t b = i;
        if (peek() == '-') ++i;
        while (!done() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        // The limits keep the result inside int, so the cast below cannot lose digits. A minus
        // sign is accepted here; Index later turns a negative position into none.
        const auto n = ParseWhole(std::string_view(s).substr(b, i - b), -1000000000, 1000000000);
        if (!n) throw ScriptError("expected an index (a whole number) in " + s);
        return static_cast<int>(*n);
    }
    // ("text")
    std::string callArg() {
        // The parentheses are optional: `time.scale`, `time.scale()` and `pref.int("K")` all
        // parse, the first two with an empty argument.
        if (!eat('(')) return "";
        std::string a = peek() == '"' ? quoted() : "";
        if (!eat(')')) throw ScriptError("expected ) in " + s);
        return a;
    }
};

// The thing an accessor chain walks over.
struct Cursor {
    // At most one of `go` and `comp` is set; with both null, `value` holds the current result.
    // Step tests `none` first, then `comp`, `go` and `value`.
    GameObject* go = nullptr;
    Component* comp = nullptr;
    Value value;
    bool none = false;
    static Cursor None() {
        Cursor c;
        c.none = true;
        return c;
    }
    static Cursor Of(Value v) {
        Cursor c;
        c.value = std::move(v);
        return c;
    }
    static Cursor Obj(GameObject* go) {
        Cursor c;
        c.go = go;
        return c;
    }
    static Cursor Comp(Component* comp) {
        Cursor c;
        c.comp = comp;
        return c;
    }
};

GameObject* FindAnywhere(const std::string& path) {
    auto* rt = Runtime::Current();
    // The active scene wins when both scenes hold the same path. A match that is no longer alive
    // is passed over, so the persistent scene still gets its turn.
    for (Scene* s : {rt->activeScene(), rt->persistentScene()})
        if (GameObject* go = s->Find(path); go && go->alive()) return go;
    return nullptr;
}

Value Vec(const glm::vec3& v) { return Value::array({v.x, v.y, v.z}); }

// An empty optional means "not a built-in name" and tells Step to keep looking; it is different
// from a built-in whose value is null.
std::optional<Value> ObjectBuiltin(GameObject* go, const std::string& n) {
    Transform* t = go->transform();
    if (n == "active") return go->activeSelf();
    if (n == "activeInHierarchy") return go->activeInHierarchy();
    if (n == "name") return go->name;
    if (n == "tag") return go->tag;
    if (n == "layer") return go->layer;
    if (n == "childCount") return t->childCount();
    if (n == "position") return Vec(t->position());
    if (n == "localPosition") return Vec(t->localPosition());
    if (n == "localScale") return Vec(t->localScale());
    if (n == "eulerAngles") return Vec(t->eulerAngles());
    if (n == "localEulerAngles") return Vec(t->localEulerAngles());
    if (n == "path") return t->path();
    return std::nullopt;
}

Cursor Step(Cursor c, const std::string& n) {
    // Once the chain is none it stays none, and the remaining names are not checked against any
    // type.
    if (c.none) return c;
    ConsoleRefs refs;
    if (c.comp) {
        // Components that are not Behaviours have no switch of their own, so they report true.
        if (n == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(c.comp);
            return Cursor::Of(b ? b->enabled() : true);
        }
        const TypeInfo* type = c.comp->type();
        // A component's own field comes before the object built-ins: if the type declares `name`,
        // `T.name` reads that field, otherwise the object's name.
        if (type && type->FindField(n)) return Cursor::Of(type->GetField(c.comp, n, &refs));
        if (auto v = ObjectBuiltin(c.comp->gameObject(), n)) return Cursor::Of(*v);
        throw ScriptError("type " + (type ? type->name : std::string("?")) + " has no field \"" +
                          n + "\"");
    }
    if (c.go) {
        // On an object the built-ins come first, then component types, then fields, so a type or
        // field named like a built-in cannot be reached by that name from here.
        if (auto v = ObjectBuiltin(c.go, n)) return Cursor::Of(*v);
        if (const TypeInfo* type = TypeRegistry::Get().Find(n)) {
            Component* comp = c.go->GetComponent(type);
            // A known type that this object lacks is a legitimate answer, none; only a name that
            // matches nothing throws.
            if (!comp) return Cursor::None();
            return Cursor::Comp(comp);
        }
        // Takes the first Behaviour in component order. An object without one falls through to the
        // field search.
        if (n == "enabled") {
            for (const auto& comp : c.go->components())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get())) return Cursor::Of(b->enabled());
        }
        // A built-in read on an object comes from the first component that has the field.
        for (const auto& comp : c.go->components())
            if (comp->type() && comp->type()->FindField(n))
                return Cursor::Of(comp->type()->GetField(comp.get(), n, &refs));
        throw ScriptError("object \"" + c.go->name + "\" has no component or field \"" + n + "\"");
    }
    // This must come before the plain member lookup below, because a reference is itself stored as
    // a JSON object. Stepping from it continues as if the path had started at that object.
    if (IsObjectValue(c.value)) {
        GameObject* go = AsObject(c.value);
        return Step(Cursor::Obj(go), n);
    }
    if (n == "count" && c.value.is_array()) return Cursor::Of(c.value.size());
    // Short arrays answer to both x, y, z, w and r, g, b, a. With (3, 4), `y` and `g` both give 4,
    // while `z` is beyond the size and ends in the error below.
    if (c.value.is_array() && c.value.size() >= 2 && c.value.size() <= 4) {
        static const char* axes[] = {"x", "y", "z", "w"};
        static const char* rgba[] = {"r", "g", "b", "a"};
        for (size_t i = 0; i < c.value.size(); ++i)
            if (n == axes[i] || n == rgba[i]) return Cursor::Of(c.value[i]);
    }
    if (c.value.is_object() && c.value.contains(n)) return Cursor::Of(c.value[n]);
    // A member of an unset reference is none rather than an error, so a chain can run through it.
    if (c.value.is_null()) return Cursor::None();
    throw ScriptError("no member \"" + n + "\" in " + ConsoleExpr::Format(c.value));
}

Cursor Index(Cursor c, int i) {
    if (c.none) return c;
    if (c.go || c.comp) throw ScriptError("[index] applies to lists");
    if (!c.value.is_array())
        throw ScriptError("[index] applies to lists, not " + ConsoleExpr::Format(c.value));
    // Positions outside the list read as none, so a script can expect that an entry is absent.
    if (i < 0 || i >= static_cast<int>(c.value.size())) return Cursor::None();
    return Cursor::Of(c.value[i]);
}

Value Builtin(const std::string& root, const std::string& member, const std::string& arg) {
    // Only this root uses `arg`. The second argument is the fallback, so `has` is what tells a
    // stored 0 or empty text from a missing key.
    if (root == "pref") {
        auto& p = PlayerPrefs::Store();
        if (member == "int") return p.GetInt(arg, 0);
        if (member == "float") return p.GetFloat(arg, 0.0f);
        if (member == "text") return p.GetString(arg, "");
        if (member == "has") return p.HasKey(arg);
    } else if (root == "time") {
        if (member == "scale") return Time::timeScale();
        if (member == "game") return Time::time();
        if (member == "real") return Time::realtimeSinceStartup();
        if (member == "frame") return Time::frameCount();
    } else if (root == "scene") {
        if (member == "name") return SceneManager::activeSceneName();
        if (member == "index") return SceneManager::activeSceneIndex();
    } else if (root == "screen") {
        if (member == "orientation") return Device::OrientationName(Device::orientation());
        if (member == "width") return Device::screenWidth();
        if (member == "height") return Device::screenHeight();
    } else if (root == "device") {
        if (member == "network") return Device::networkReachable();
        if (member == "spinner") return Device::spinnerOn();
        if (member == "ram") return Device::systemMemoryMB();
        if (member == "os") return Device::operatingSystem();
        if (member == "vibrations") return Device::vibrations();
    }
    // Reached whenever the root matched but the member did not, since the branches above return
    // only on a match.
    throw ScriptError("unknown " + root + "." + member);
}

}  // namespace

Value ConsoleExpr::Evaluate(const std::string& expr) const {
    Lexer lx(expr);
    Cursor c;
    if (lx.peek() == '"') {
        std::string path = lx.quoted();
        GameObject* go = FindAnywhere(path);
        // A missing object does not throw, so `"Gone".T.x` evaluates to none.
        c = go ? Cursor::Obj(go) : Cursor::None();
    } else {
        std::string head = lx.ident();
        static const char* builtins[] = {"pref", "time", "scene", "screen", "device"};
        bool builtin = false;
        // Built-in roots shadow roots registered under the same name, and either kind shadows a
        // type of that name unless `::` follows.
        for (const char* b : builtins) builtin |= head == b;
        if (lx.eat("::")) {
            const TypeInfo* type = TypeRegistry::Get().Find(head);
            if (!type) throw ScriptError("unknown type " + head);
            std::string field = lx.ident();
            const StaticFieldInfo* s = type->FindStatic(field);
            if (!s)
                throw ScriptError("type " + head + " has no class-wide field \"" + field + "\"");
            c = Cursor::Of(s->get());
        } else if (const ScriptRoots::Fn* root = builtin ? nullptr : ScriptRoots::Find(head);
                   builtin || root) {
            if (!lx.eat('.')) throw ScriptError("expected " + head + ".member");
            std::string member = lx.ident();
            std::string arg = lx.callArg();
            c = Cursor::Of(builtin ? Builtin(head, member, arg) : (*root)(member, arg));
        } else {
            const TypeInfo* type = TypeRegistry::Get().Find(head);
            if (!type) throw ScriptError("unknown type or root \"" + head + "\"");
            auto all = GameObject::FindObjectsOfType(type, false);
            // With several instances, the first one returned is used; to pick another, start from
            // a quoted path.
            c = all.empty() ? Cursor::None() : Cursor::Comp(all.front());
        }
    }
    // Every pass consumes a `.` or a `[` or throws, so the loop always ends.
    while (!lx.done()) {
        if (lx.eat('.'))
            c = Step(c, lx.ident());
        else if (lx.eat('[')) {
            int i = lx.number();
            if (!lx.eat(']')) throw ScriptError("expected ] in " + expr);
            c = Index(c, i);
        } else {
            throw ScriptError("unexpected \"" + expr.substr(lx.i) + "\" in " + expr);
        }
    }
    if (c.none) return nullptr;
    // A chain that stops on a component yields its object, so `"A".T` and `"A"` give the same
    // value when A has a T.
    if (c.comp) return ObjectValue(c.comp->gameObject());
    if (c.go) return ObjectValue(c.go);
    return c.value;
}

std::string ConsoleExpr::Format(const Value& v) {
    if (v.is_null()) return "none";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) {
        double d = v.get<double>();
        // Near-whole numbers print without a fraction: 2.0 gives 2, while 0.1234567 goes on to six
        // significant digits and gives 0.123457. The size limit keeps the cast within long long.
        if (std::abs(d - std::round(d)) < 1e-9 && std::abs(d) < 1e15) {
            return std::to_string(static_cast<long long>(std::round(d)));
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", d);
        return buf;
    }
    // dump() adds the quotes and escapes the content, so text "5" is distinguishable from the
    // number 5.
    if (v.is_string()) return Value(v.get<std::string>()).dump();
    if (IsObjectValue(v)) {
        GameObject* go = AsObject(v);
        return "<" + go->transform()->path() + ">";
    }
    if (v.is_array()) {
        std::string out = "(";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Format(v[i]);
        return out + ")";
    }
    return v.dump();
}

Value ConsoleExpr::ParseLiteral(const std::string& t) {
    if (t == "true") return true;
    if (t == "false") return false;
    if (t == "none" || t == "null") return nullptr;
    if (!t.empty() && t[0] == '"') {
        std::string s = t;
        Lexer lx(s);
        std::string q = lx.quoted();
        // The closing quote must be the last character; `"a"b` is refused rather than cut short.
        if (!lx.done()) throw ScriptError("unexpected text after the quoted value " + t);
        return q;
    }
    if (!t.empty() && t[0] == '(') {
        Value a = Value::array();
        std::string inner = t.substr(1, t.size() - 2);
        std::stringstream ss(inner);
        std::string part;
        while (std::getline(ss, part, ',')) {
            // A blank part, as in (1,,2), finds no start and throws. Passing this check also
            // guarantees the trimming below has a character to stop at.
            const size_t start = part.find_first_not_of(' ');
            // Vectors hold plain values: no nesting, so no depth to run out of.
            if (start == std::string::npos || part[start] == '(' || t.back() != ')')
                throw ScriptError("cannot read the value " + t +
                                  " (a vector is (x, y, z) of plain values)");
            a.push_back(ParseLiteral(part.substr(start, part.find_last_not_of(' ') - start + 1)));
        }
        return a;
    }
    // Text without a point or exponent is tried as a whole number first, so large integers keep
    // all their digits instead of being rounded to a double.
    if (t.find_first_of(".eE") == std::string::npos)
        if (auto i = ParseWhole(t, std::numeric_limits<long long>::min(),
                                std::numeric_limits<long long>::max()))
            return *i;
    if (auto d = ParseDecimal(t, -std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::max()))
        return *d;
    throw ScriptError("cannot read the value " + t +
                      " (numbers, true/false, \"text\", (x, y, z) or none)");
}

bool ConsoleExpr::Compare(const Value& seen, const std::string& op, const Value& want) {
    auto number = [](const Value& v, double& out) {
        if (v.is_number()) return out = v.get<double>(), true;
        // Booleans count as 1 and 0, so `true` equals 1.
        if (v.is_boolean()) return out = v.get<bool>() ? 1 : 0, true;
        return false;
    };
    double a = 0, b = 0;
    if (number(seen, a) && number(want, b)) {
        // Equality has a tolerance, and the ordering operators follow it: 1.00005 against 1 is ==,
        // <= and >=, but not >.
        bool eq = std::abs(a - b) <= 1e-4;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        if (op == "<") return a < b && !eq;
        if (op == "<=") return a < b || eq;
        if (op == ">") return a > b && !eq;
        if (op == ">=") return a > b || eq;
        throw ScriptError("unknown comparison " + op);
    }
    if (seen.is_array() && want.is_array()) {
        bool eq = seen.size() == want.size();
        // Elements compare recursively, so the tolerance applies to each one separately, and the
        // first mismatch stops the loop. Different lengths are unequal from the start: (1, 2) is
        // not (1, 2, 0).
        for (size_t i = 0; eq && i < seen.size(); ++i) eq = Compare(seen[i], "==", want[i]);
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        throw ScriptError("vectors compare with == and != only");
    }
    if (seen.is_string() && want.is_string()) {
        const std::string &x = seen.get_ref<const std::string&>(),
                          &y = want.get_ref<const std::string&>();
        if (op == "==") return x == y;
        if (op == "!=") return x != y;
        // Text is ordered character by character, not by numeric value: "10" is less than "9".
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
    }
    bool eq = seen == want || (IsObjectValue(seen) && want.is_null() && false);
    // An object equals a text when the text is its full path, which lets a script check a
    // reference without another lookup.
    if (IsObjectValue(seen) && want.is_string())
        eq = AsObject(seen)->transform()->path() == want.get<std::string>();
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    // Ordering has no meaning for the remaining kinds, so both `none < 5` and `none >= 5` are
    // false.
    return false;
}

}  // namespace engine
