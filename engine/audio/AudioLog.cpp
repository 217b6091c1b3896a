/*
 * Appends entries to one list shared by the whole process, which grows until Clear; entries()
 * returns that list itself, so a kept reference sees later changes.
 */
#include "engine/audio/AudioLog.h"

namespace engine {
namespace {
std::vector<AudioLog::Entry>& Storage() {
    static std::vector<AudioLog::Entry> log;
    return log;
}
}  // namespace

const std::vector<AudioLog::Entry>& AudioLog::entries() { return Storage(); }
void AudioLog::Add(Entry e) { Storage().push_back(std::move(e)); }
void AudioLog::Clear() { Storage().clear(); }

int AudioLog::Count(const std::string& clip) {
    int n = 0;
    for (const auto& e : Storage())
        if (e.clip == clip) ++n;
    return n;
}

}  // namespace engine
