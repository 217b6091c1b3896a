#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/ScriptRoots.h"
#include "engine/core/Value.h"

namespace engine {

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

    // Extra roots, e.g. "events" and "ads": the same as ScriptRoots::Register, which modules
    // below the console use.
    using RootFn = ScriptRoots::Fn;
    static void RegisterRoot(const std::string& root, RootFn fn) {
        ScriptRoots::Register(root, std::move(fn));
    }
};

}  // namespace engine
