#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/ClipPlayhead.h"
#include "engine/audio/Mixdown.h"

struct Mix_Chunk;

namespace engine {

// Plays the frame's Mixdown on the default sound device through SDL2_mixer. Voices run on
// channels of their own, each fed by a ClipPlayhead (so pitch and volume glide smoothly);
// one-shots play as cached chunks on the remaining channels. Without a sound device it stays
// silent: one log line, and every call is then a cheap no-op. One instance at a time.
class SoundOutput {
public:
    static constexpr int kVoiceChannels = 16;    // looping and controllable sources
    static constexpr int kOneShotChannels = 16;  // overlapping fire-and-forget sounds

    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Once per frame, after the game has updated its audio sources.
    void Update(const Mixdown& mix);

    bool IsSilent() const { return !open_; }
    int DeviceRate() const { return rate_; }  // Hz; 0 when silent

private:
    struct VoiceChannel {
        int channel = -1;
        bool used = false;
        VoiceId id = 0;
        std::mutex lock;  // the audio thread reads `head` while it mixes
        ClipPlayhead head;
        int outChannels = 2;
        int outRate = 0;
    };
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        std::vector<unsigned char> data;
        Mix_Chunk* chunk = nullptr;
    };

    void Open();
    static void Generate(int channel, void* stream, int bytes, void* voice);
    void StartVoice(VoiceChannel& v, const Voice& want, float gain);
    void ReleaseVoice(VoiceChannel& v);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    bool sdlAudio_ = false;
    bool open_ = false;
    int rate_ = 0;
    int outChannels_ = 2;
    unsigned short format_ = 0;
    std::array<VoiceChannel, kVoiceChannels> voices_{};
    std::vector<unsigned char> silenceData_;
    Mix_Chunk* silence_ = nullptr;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
};

}  // namespace engine
