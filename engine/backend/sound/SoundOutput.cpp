#include "engine/backend/sound/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;  // ~23 ms: short enough for a horn to feel instant
constexpr int kSilenceFrames = 4096;
constexpr int kOneShotGroup = 1;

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
    // Float output: the playheads write floats and the mixer clamps once at the end.
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
        LogOnce("no sound device", Mix_GetError());
        return;
    }
    int channels = 0;
    if (Mix_QuerySpec(&rate_, &format_, &channels) == 0 || format_ != AUDIO_F32SYS ||
        channels < 1) {
        LogOnce("sound device format unusable", "expected 32-bit float");
        Mix_CloseAudio();
        rate_ = 0;
        return;
    }
    open_ = true;
    outChannels_ = channels;
    Mix_AllocateChannels(kVoiceChannels + kOneShotChannels);
    // Reserved channels are never picked for one-shots, so a burst of coins cannot steal the
    // engine's channel.
    Mix_ReserveChannels(kVoiceChannels);
    Mix_GroupChannels(kVoiceChannels, kVoiceChannels + kOneShotChannels - 1, kOneShotGroup);
    for (int i = 0; i < kVoiceChannels; ++i) {
        voices_[i].channel = i;
        voices_[i].outChannels = outChannels_;
        voices_[i].outRate = rate_;
        Mix_Volume(i, MIX_MAX_VOLUME);
    }
    // Voice channels loop this silence forever; their effect replaces it with the clip.
    silenceData_.assign(static_cast<size_t>(kSilenceFrames) * outChannels_ * sizeof(float), 0);
    silence_ = Mix_QuickLoad_RAW(silenceData_.data(), static_cast<Uint32>(silenceData_.size()));
}

SoundOutput::~SoundOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, cached] : chunks_) Mix_FreeChunk(cached.chunk);
        chunks_.clear();
        Mix_FreeChunk(silence_);
        Mix_CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Generate(int, void* stream, int bytes, void* voice) {
    auto* v = static_cast<VoiceChannel*>(voice);
    auto* out = static_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * v->outChannels);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    std::lock_guard guard(v->lock);
    v->head.MixInto(out, frames, v->outChannels, v->outRate);
}

void SoundOutput::StartVoice(VoiceChannel& v, const Voice& want, float gain) {
    {
        std::lock_guard guard(v.lock);
        v.head.Start(want.clip, gain, want.pitch, want.loop);
    }
    // A running channel just picks up the new playhead. Playing a channel drops its effects,
    // so the generator is registered after; until then it mixes a block of silence.
    if (!Mix_Playing(v.channel) && Mix_PlayChannel(v.channel, silence_, -1) == v.channel)
        Mix_RegisterEffect(v.channel, &SoundOutput::Generate, nullptr, &v);
}

void SoundOutput::ReleaseVoice(VoiceChannel& v) {
    Mix_HaltChannel(v.channel);
    std::lock_guard guard(v.lock);
    v.head.Stop();
    v.used = false;
}

void SoundOutput::Update(const Mixdown& mix) {
    if (!open_) return;
    std::array<bool, kVoiceChannels> seen{};
    for (const Voice& want : mix.voices) {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const VoiceChannel& v) { return v.used && v.id == want.id; });
        if (!want.playing || !want.clip) {
            if (it != voices_.end()) ReleaseVoice(*it);
            continue;
        }
        bool start = false;
        if (it == voices_.end()) {
            it = std::find_if(voices_.begin(), voices_.end(),
                              [](const VoiceChannel& v) { return !v.used; });
            if (it == voices_.end()) continue;  // more sources than channels: the extra waits
            it->used = true;
            it->id = want.id;
            start = true;
        }
        VoiceChannel& v = *it;
        seen[v.channel] = true;
        const float gain = want.mute ? 0.0f : std::clamp(want.volume, 0.0f, 1.0f);
        if (start || want.restart || v.head.Clip() != want.clip.get()) {
            StartVoice(v, want, gain);
        } else {
            bool finished = false;
            {
                std::lock_guard guard(v.lock);
                v.head.SetGain(gain);
                v.head.SetPitch(want.pitch);
                v.head.SetLoop(want.loop);
                finished = v.head.Finished();
            }
            // A clip that ran off its end stays finished until restarted; spare the channel's
            // mixing work meanwhile.
            if (finished && Mix_Playing(v.channel)) Mix_HaltChannel(v.channel);
        }
    }
    for (VoiceChannel& v : voices_)
        if (v.used && !seen[v.channel]) ReleaseVoice(v);

    for (const OneShot& shot : mix.oneShots) {
        if (!shot.clip || shot.clip->Frames() == 0) continue;
        Mix_Chunk* chunk = ChunkFor(shot.clip);
        if (!chunk) continue;
        // No free channel means the sound is dropped: under that many overlapping sounds
        // one more is not missed.
        // The volume is set before the channel starts so its first block is not too loud.
        const int channel = Mix_GroupAvailable(kOneShotGroup);
        if (channel < 0) continue;
        Mix_Volume(channel, static_cast<int>(
                                std::lround(std::clamp(shot.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        Mix_PlayChannel(channel, chunk, 0);
    }
}

Mix_Chunk* SoundOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                          format_, static_cast<Uint8>(outChannels_), rate_) < 0)
        return nullptr;
    CachedChunk cached;
    cached.clip = clip;
    const size_t bytes = clip->samples.size() * sizeof(int16_t);
    cached.data.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(cached.data.data(), clip->samples.data(), bytes);
    cvt.buf = cached.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    cached.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    cached.chunk = Mix_QuickLoad_RAW(cached.data.data(), static_cast<Uint32>(cached.data.size()));
    if (!cached.chunk) return nullptr;
    Mix_Chunk* chunk = cached.chunk;
    chunks_.emplace(clip.get(), std::move(cached));
    return chunk;
}

}  // namespace engine
