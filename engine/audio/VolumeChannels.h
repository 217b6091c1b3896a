#pragma once
#include <string>

namespace engine {

struct AudioClip;

// The player's two volume levels: music (the menu and game loops) and effects (everything
// else, one-shots included). They scale what each source asks for as the frame's mixdown is
// built, so every mixer and the sound device hear the same. The "Sound" setting's mute is the
// game's own and comes on top of both.
class VolumeChannels {
public:
    enum class Channel { Music, Effects };

    static float Get(Channel c);
    // Clamped to 0..1; NaN counts as 0.
    static void Set(Channel c, float level);
    static Channel Of(const AudioClip& clip);
    static Channel Of(const std::string& clipName);
    // Both back to full.
    static void Reset();
};

}  // namespace engine
