/*
 * Keeps one process-wide map from root name to reader function; registering a name again replaces
 * its function.
 */
#include "engine/core/ScriptRoots.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ScriptRoots::Fn>& Roots() {
    // Built on first use, so a static initialiser in another file can already register.
    static std::map<std::string, ScriptRoots::Fn> roots;
    return roots;
}
}  // namespace

void ScriptRoots::Register(const std::string& root, Fn fn) { Roots()[root] = std::move(fn); }

const ScriptRoots::Fn* ScriptRoots::Find(const std::string& root) {
    auto it = Roots().find(root);
    return it == Roots().end() ? nullptr : &it->second;
}

}  // namespace engine
