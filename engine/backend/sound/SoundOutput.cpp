#include "engine/backend/sound/SoundOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;  // ~23 ms: short enough for a horn to feel instant

// Several outputs may come and go in one process (tests, a restarted app loop); a machine
// without sound says so once, not each time.
void LogOnce(const char* what, const char* why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "SOUND: %s (%s); the game plays silently\n", what, why);
}

// ALSA prints a screenful of configuration errors on a machine without a sound card before
// SDL can report one line. While probing we give it a handler that says nothing. SDL loads
// ALSA itself at run time, so we reach the same library the same way instead of linking it.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SetAlsaErrorHandler(AlsaErrorHandler handler) {
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Setter = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<Setter>(dlsym(alsa, "snd_lib_error_set_handler"))) set(handler);
}

bool Heard(const Voice& v) { return v.playing && v.clip; }

}  // namespace

SoundOutput::SoundOutput() {
    SetAlsaErrorHandler(&QuietAlsa);
    Open();
    SetAlsaErrorHandler(nullptr);  // back to ALSA's own reporting once the device is settled
}

void SoundOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogOnce("no audio driver", SDL_GetError());
        return;
    }
    sdlAudio_ = true;
    // Float stereo, as the mixer writes it; SDL converts for a device that wants another
    // format or channel count, and the mixer resamples to the device's own rate.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = SoftwareMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SoundOutput::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer exists before the device's thread can call for a block.
    mixer_ = std::make_unique<SoftwareMixer>(kRate);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        LogOnce("no sound device", SDL_GetError());
        mixer_.reset();
        return;
    }
    rate_ = have.freq;
    if (rate_ != kRate) mixer_ = std::make_unique<SoftwareMixer>(rate_);
    SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // its thread has stopped once this returns
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SoundOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * SoftwareMixer::kChannels);
    std::lock_guard guard(out->lock_);
    out->mixer_->MixInto(reinterpret_cast<float*>(stream), frames);
}

void SoundOutput::Update(const Mixdown& mix) {
    if (device_ == 0) return;
    // Voices past the channel limit wait; the ones already heard keep sounding before any
    // newcomer takes a channel.
    heard_.voices.clear();
    std::vector<VoiceId> admitted;
    auto admit = [&](bool wasHeard) {
        for (const Voice& v : mix.voices) {
            if (static_cast<int>(admitted.size()) >= kVoiceChannels) return;
            if (!Heard(v) || std::find(admitted.begin(), admitted.end(), v.id) != admitted.end())
                continue;
            const bool before =
                std::find(admitted_.begin(), admitted_.end(), v.id) != admitted_.end();
            if (before != wasHeard) continue;
            admitted.push_back(v.id);
            heard_.voices.push_back(v);
        }
    };
    admit(true);
    admit(false);
    admitted_ = std::move(admitted);

    std::lock_guard guard(lock_);
    // No free channel means the sound is dropped: under that many overlapping sounds one more
    // is not missed.
    const int room = std::max(0, kOneShotChannels - mixer_->SoundingOneShots());
    heard_.oneShots.clear();
    for (const OneShot& shot : mix.oneShots) {
        if (static_cast<int>(heard_.oneShots.size()) >= room) break;
        if (!shot.clip || shot.clip->Frames() == 0) continue;
        heard_.oneShots.push_back({shot.clip, std::clamp(shot.volume, 0.0f, 1.0f)});
    }
    for (Voice& v : heard_.voices) v.volume = std::clamp(v.volume, 0.0f, 1.0f);
    mixer_->Submit(heard_);
}

}  // namespace engine
