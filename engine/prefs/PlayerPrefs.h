#pragma once
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

// The game's preference store: one per process, opened by the app (tests open ":memory:").
class PlayerPrefs {
public:
    static void Open(const std::string& path);
    static PrefStore& Store();
    static std::string DefaultPath();  // $XDG_DATA_HOME/curbside/prefs.sqlite3

    static int GetInt(const std::string& key, int fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(const std::string& key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    // Writes return false when the value could not be saved (it is still kept for this run).
    static bool SetInt(const std::string& key, int v) { return Store().SetInt(key, v); }
    static bool SetFloat(const std::string& key, float v) { return Store().SetFloat(key, v); }
    static bool SetString(const std::string& key, const std::string& v) {
        return Store().SetString(key, v);
    }
    // Adds to a counter ("Coins", "Score", "Money", ...), stopping at the int limits so a
    // balance never wraps round; returns the new value.
    static int AddInt(const std::string& key, int delta, int fallback = 0);
    // An index read from a save for a list of `count` entries: a value outside [0, count) logs
    // one line and reads as the nearest valid index (0 when the list is empty).
    static int GetIndex(const std::string& key, int fallback, int count);
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    static void Save() { Store().Save(); }

private:
    static std::unique_ptr<PrefStore>& Slot();
};

}  // namespace engine
