#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// A script line that cannot run: a bad name, a malformed expression, a read-only target.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Extra names the automation console reads ("audio.count(\"coin\")", "events.last"). Modules
// register their roots here, in the headless core, so that a module can be read by scripts
// without depending on the console that reads it.
class ScriptRoots {
public:
    // Gets the member name and the quoted argument ("" when none); throws ScriptError for
    // a member it does not have.
    using Fn = std::function<Value(const std::string& member, const std::string& arg)>;
    static void Register(const std::string& root, Fn fn);
    // Null when nothing registered `root`.
    static const Fn* Find(const std::string& root);
};

}  // namespace engine
