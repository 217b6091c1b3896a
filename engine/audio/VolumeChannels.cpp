/*
 * Keeps two process-wide volume levels and sorts clips between them by how their names end; the
 * clip overload of Of defers to the name overload, and Get and Set reach the shared array through
 * Index.
 */
#include "engine/audio/VolumeChannels.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
float g_levels[2] = {1.0f, 1.0f};
int Index(VolumeChannels::Channel c) { return c == VolumeChannels::Channel::Music ? 0 : 1; }
}  // namespace

float VolumeChannels::Get(Channel c) { return g_levels[Index(c)]; }

void VolumeChannels::Set(Channel c, float level) {
    // NaN is tested first because std::clamp would let it through.
    g_levels[Index(c)] = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
}

// The music loops are the library's "..._music" clips ("menu_music", "game_music").
VolumeChannels::Channel VolumeChannels::Of(const std::string& name) {
    static const std::string suffix = "_music";
    // The size test keeps the subtraction below from wrapping on short names.
    const bool music = name.size() >= suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    return music ? Channel::Music : Channel::Effects;
}

VolumeChannels::Channel VolumeChannels::Of(const AudioClip& clip) { return Of(clip.name); }

void VolumeChannels::Reset() { g_levels[0] = g_levels[1] = 1.0f; }

}  // namespace engine
