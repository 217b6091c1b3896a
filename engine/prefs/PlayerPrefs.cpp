#include "engine/prefs/PlayerPrefs.h"

#include "engine/device/Paths.h"

namespace engine {

std::unique_ptr<PrefStore>& PlayerPrefs::Slot() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

void PlayerPrefs::Open(const std::string& path) {
    Slot().reset();
    Slot() = std::make_unique<PrefStore>(path);
}

PrefStore& PlayerPrefs::Store() {
    // Nothing opened a store (a test, a tool): keep values in memory only.
    if (!Slot()) Slot() = std::make_unique<PrefStore>(":memory:");
    return *Slot();
}

std::string PlayerPrefs::DefaultPath() { return Paths::DataDir() + "/prefs.sqlite3"; }

}  // namespace engine
