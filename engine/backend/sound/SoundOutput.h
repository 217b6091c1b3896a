#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Mixdown.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

// Plays the frame's Mixdown on the default sound device. The device's thread pulls blocks from
// the same software mixer the tests listen through, so what they hear is what the speakers get,
// and every clip plays from the one 16-bit copy the game holds, or, for a clip made as it plays,
// from its notes on this thread a window ahead: nothing is converted or copied per device. Without
// a sound device it stays silent: one log line, and every call is then a cheap no-op. One instance
// at a time.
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

    bool IsSilent() const { return device_ == 0; }
    int DeviceRate() const { return rate_; }  // Hz; 0 when silent

private:
    void Open();
    static void Fill(void* self, uint8_t* stream, int bytes);

    bool sdlAudio_ = false;
    uint32_t device_ = 0;
    int rate_ = 0;
    std::mutex lock_;  // the device's thread mixes while the main thread submits
    std::unique_ptr<SoftwareMixer> mixer_;
    std::vector<VoiceId> admitted_;  // the voices heard last frame keep their channel
    Mixdown heard_;                  // this frame's mixdown within the channel limits
};

}  // namespace engine
