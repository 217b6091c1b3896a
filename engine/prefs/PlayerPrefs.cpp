/*
 * Keeps one store for the process in a function-local static, created on first use if Open has not
 * run, and adds clamped arithmetic and index checks on top.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/device/Paths.h"

namespace engine {

std::unique_ptr<PrefStore>& PlayerPrefs::Slot() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

void PlayerPrefs::Open(const std::string& path) {
    // Closes the old store first, so two are never open at once, even on the same path.
    Slot().reset();
    Slot() = std::make_unique<PrefStore>(path);
}

PrefStore& PlayerPrefs::Store() {
    // Nothing opened a store (a test, a tool): keep values in memory only.
    if (!Slot()) Slot() = std::make_unique<PrefStore>(":memory:");
    return *Slot();
}

int PlayerPrefs::AddInt(const std::string& key, int delta, int fallback) {
    // Summed in a wider type, since int could overflow before the clamp: 2147483647 + 1 stays
    // 2147483647.
    const long long sum = static_cast<long long>(GetInt(key, fallback)) + delta;
    const int v = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    SetInt(key, v);
    return v;
}

int PlayerPrefs::GetIndex(const std::string& key, int fallback, int count) {
    const int v = GetInt(key, fallback);
    // Checked first, as count - 1 would give -1. With count 3, 7 reads as 2 and -4 as 0.
    if (count <= 0) return 0;
    if (v >= 0 && v < count) return v;
    const int nearest = v < 0 ? 0 : count - 1;
    Log::Warn("PREFS", "\"" + key + "\" holds " + std::to_string(v) + ", outside 0.." +
                           std::to_string(count - 1) + "; using " + std::to_string(nearest));
    return nearest;
}

std::string PlayerPrefs::DefaultPath() { return Paths::DataDir() + "/prefs.sqlite3"; }

}  // namespace engine
