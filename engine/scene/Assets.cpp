#include "engine/scene/Assets.h"

namespace engine {
namespace {
std::string& RootRef() {
    static std::string root = CURBSIDE_ASSETS;
    return root;
}
}  // namespace

const std::string& Assets::Root() { return RootRef(); }
void Assets::SetRoot(const std::string& root) { RootRef() = root; }

}  // namespace engine
