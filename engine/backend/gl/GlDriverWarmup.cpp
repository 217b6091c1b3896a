#include "engine/backend/gl/GlDriverWarmup.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
namespace {
std::mutex gMutex;
// Joined at exit too, should nobody have asked for a context.
struct Loader {
    std::thread thread;
    ~Loader() {
        if (thread.joinable()) thread.join();
    }
} gLoader;

// Mesa's gallium drivers are one file under many names, so any of them warms them all; the
// first folder of LIBGL_DRIVERS_PATH wins, as it does for Mesa's own loader.
std::string DriverPath() {
    std::string dir = "/usr/lib/x86_64-linux-gnu/dri";
    if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env) {
        dir = env;
        dir = dir.substr(0, dir.find(':'));
    }
    const std::string path = dir + "/swrast_dri.so";
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? path : std::string();
}
}  // namespace

void GlDriverWarmup::Start() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gLoader.thread.joinable()) return;
    const std::string path = DriverPath();
    if (path.empty()) return;
    gLoader.thread = std::thread([path] {
        // Kept loaded for the life of the process, as the driver itself is.
        dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
        dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    });
}

void GlDriverWarmup::Wait() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gLoader.thread.joinable()) gLoader.thread.join();
}

}  // namespace engine
