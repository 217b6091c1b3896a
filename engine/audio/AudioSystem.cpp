#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VolumeChannels.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptRoots.h"
#include "engine/core/Time.h"

namespace engine {

// Late in the frame: after tweens and animations, whose events may play sounds.
static SystemRegistration g_audio("AudioSystem", [] { return std::make_unique<AudioSystem>(); });

AudioSystem::AudioSystem() {
    // A new runtime is a fresh process: nothing has been heard yet.
    AudioLog::Clear();
    // audio.count("coin"): plays of a clip; audio.playing("engine"): sources sounding it now;
    // audio.last: the clip started last; audio.total: every play; audio.volume("menu_music"):
    // the level this frame's mixdown gives the first voice of that clip (the source's volume
    // times its channel's), 0 when none plays it.
    ScriptRoots::Register("audio", [](const std::string& member, const std::string& arg) -> Value {
        if (member == "count") return AudioLog::Count(arg);
        if (member == "total") return static_cast<int64_t>(AudioLog::entries().size());
        if (member == "last")
            return AudioLog::entries().empty() ? Value(nullptr)
                                               : Value(AudioLog::entries().back().clip);
        if (member == "volume") {
            AudioSystem* sys = AudioSystem::Get();
            if (sys)
                for (const Voice& v : sys->mixdown().voices)
                    if (v.clip && v.clip->name == arg && v.playing && !v.mute)
                        return static_cast<double>(v.volume);
            return 0.0;
        }
        if (member == "playing") {
            AudioSystem* sys = AudioSystem::Get();
            return sys ? sys->PlayingCount(arg) : 0;
        }
        throw ScriptError(
            "audio has count(\"clip\"), playing(\"clip\"), volume(\"clip\"), last and total, not "
            "\"" +
            member + "\"");
    });
}

AudioSystem* AudioSystem::Get() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->system<AudioSystem>() : nullptr;
}

void AudioSystem::Add(AudioSource* s) {
    for (const auto& r : sources_)
        if (r.get() == s) return;
    sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    std::erase_if(sources_, [s](const Ref<AudioSource>& r) { return !r || r.get() == s; });
}

int AudioSystem::PlayingCount(const std::string& clip) const {
    int n = 0;
    for (const auto& r : sources_)
        if (AudioSource* s = r.get(); s && s->isPlaying() && s->clipName() == clip) ++n;
    return n;
}

void AudioSystem::AfterLateUpdate(float) {
    const float real = Time::unscaledDeltaTime();
    mix_.voices.clear();
    mix_.oneShots.clear();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (const auto& r : sources_) {
        AudioSource* s = r.get();
        s->Advance(real);
        if (s->clip()) {
            Voice v = s->voice();
            v.volume *= VolumeChannels::Get(VolumeChannels::Of(*v.clip));
            mix_.voices.push_back(std::move(v));
        }
        for (auto& shot : s->TakeOneShots()) {
            if (shot.clip) shot.volume *= VolumeChannels::Get(VolumeChannels::Of(*shot.clip));
            mix_.oneShots.push_back(std::move(shot));
        }
    }
}

void AudioSystem::OnRestart() {
    sources_.clear();
    mix_ = Mixdown();
    AudioLog::Clear();
}

}  // namespace engine
