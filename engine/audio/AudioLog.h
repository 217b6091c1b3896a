#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Every sound started, in order, so tests and scripts can see what the player would have heard.
class AudioLog {
public:
    struct Entry {
        std::string source;  // the source object's name
        std::string clip;
        bool oneShot = false;
        uint64_t frame = 0;
        float volume = 1.0f;
        bool muted = false;
    };
    static const std::vector<Entry>& entries();
    static void Add(Entry e);
    // Plays of a clip (looped starts and one-shots alike).
    static int Count(const std::string& clip);
    static void Clear();
};

}  // namespace engine
