#include "engine/scene/Assets.h"

#include <filesystem>

namespace engine {
namespace {
// An installed game finds its data beside its binary (PREFIX/bin/curbside ->
// PREFIX/share/curbside/assets), never in the source tree it was built from; a binary in the
// build folder uses the source tree's assets.
std::string FindRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "curbside" / "assets";
        if (fs::is_directory(installed / "scenes", ec)) return installed.string();
    }
    return CURBSIDE_ASSETS;
}

std::string& RootRef() {
    static std::string root = FindRoot();
    return root;
}
}  // namespace

const std::string& Assets::Root() { return RootRef(); }
void Assets::SetRoot(const std::string& root) { RootRef() = root; }

}  // namespace engine
