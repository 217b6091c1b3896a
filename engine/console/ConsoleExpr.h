#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Evaluates console expressions: "PATH".TYPE.field, TYPE.field, TYPE::static, pref.int("K"),
// time.scale, scene.name, ... followed by .field, [index] and .count. Objects that do not
// exist read as none; names the engine does not know are script errors.
class ConsoleExpr {
public:
    Value Evaluate(const std::string& expr) const;

    // Formats a value the way `get` prints it: numbers plainly, texts in quotes, vectors as
    // (x, y, z), objects as <path>, nothing as none.
    static std::string Format(const Value& v);
    // A literal on the right of `expect`.
    static Value ParseLiteral(const std::string& text);
    static bool Compare(const Value& seen, const std::string& op, const Value& expected);

    // Extra roots, e.g. "events" and "ads", added by the modules that own them. The function
    // gets the member name and the quoted argument ("" when none).
    using RootFn = std::function<Value(const std::string& member, const std::string& arg)>;
    static void RegisterRoot(const std::string& root, RootFn fn);
};

}  // namespace engine
