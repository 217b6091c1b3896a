/*
 * Turns calls such as Play and Pause into flags and timers that the audio system collects once a
 * frame. It calls Advance to move the clocks, voice() to copy the clip's state, then TakeOneShots,
 * which hands over the new one-shots and clears the restart flag. voice() has to be read before
 * TakeOneShots, or a restart would be lost.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetClip(const std::string& name) {
    clipName_ = name;
    clipPending_ = false;
    // Leaves clip_ null with clipPending_ set while the clip is still being made; Advance asks
    // again each frame.
    clip_ = name.empty() ? nullptr : ClipLibrary::GetIfMade(name, &clipPending_);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    clipName_ = clip_ ? clip_->name : std::string();
    // Cancels any wait for a named clip, so Advance does not replace this one.
    clipPending_ = false;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("AUDIO", std::string(what) + " on \"" + gameObject()->name +
                           "\" ignored: the source is switched off; enable it first");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // A clip still being made is accepted: the play is logged now and sounds once Advance receives
    // it.
    if (!clip_ && !clipPending_) {
        Log::Warn("AUDIO", "Play on \"" + gameObject()->name + "\" has no clip to play; set clip");
        return;
    }
    playing_ = true;
    paused_ = false;
    restart_ = true;
    time_ = 0.0f;
    AudioLog::Add({gameObject()->name, clipName_, false, Time::frameCount(), volume, mute});
}

// Ends the clip only; one-shots already started sound on, so isPlaying may stay true.
void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
    PlayOneShot(ClipLibrary::Get(name), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    AudioLog::Add(
        {gameObject()->name, clip->name, true, Time::frameCount(), volume * volumeScale, mute});
    // Real seconds at the pitch of this moment: a 1 s clip at pitch 2 is kept for 0.5 s. The floor
    // of 0.01 guards against dividing by zero.
    oneShotLeft_.push_back(clip->length / std::max(0.01f, pitch));
    // A muted source keeps time for its one-shots too, but nobody hears them.
    if (!mute)
        newOneShots_.push_back(
            OneShot{std::move(clip), std::clamp(volume * volumeScale, 0.0f, 1.0f)});
}

void AudioSource::SetPlayingFromData(bool on) {
    if (on == isPlaying()) return;
    if (!on)
        Stop();
    else if (isActiveAndEnabled())
        Play();  // copies of a playing source start when switched on
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShotLeft_.empty(); }

void AudioSource::OnEnable() {
    if (auto* sys = AudioSystem::Get()) sys->Add(this);
    if (playOnAwake && (clip_ || clipPending_)) Play();
}

// Unlike Stop, this drops the one-shots as well, including those not yet handed to the mixdown.
void AudioSource::OnDisable() {
    Stop();
    oneShotLeft_.clear();
    newOneShots_.clear();
    if (auto* sys = AudioSystem::Get()) sys->Remove(this);
}

void AudioSource::OnDestroy() {
    if (auto* sys = AudioSystem::Get()) sys->Remove(this);
}

void AudioSource::Advance(float realDt) {
    // One-shots run down before the early returns below, so they end on time even while the clip
    // is paused or missing.
    for (float& left : oneShotLeft_) left -= realDt;
    std::erase_if(oneShotLeft_, [](float left) { return left <= 0.0f; });
    if (clipPending_) {
        clip_ = ClipLibrary::GetIfMade(clipName_, &clipPending_);
        if (clipPending_) return;
        if (playing_) {  // from its start, the frame it arrives
            // Set again because TakeOneShots has cleared the flag from Play in the frames spent
            // waiting.
            restart_ = true;
            time_ = 0.0f;
        }
    }
    if (!playing_ || paused_ || !clip_) return;
    // Counts clip seconds, not real ones: 0.02 s at pitch 1.5 moves on by 0.03.
    time_ += realDt * pitch;
    // An empty clip ends at once, which also keeps a zero length out of the fmod below.
    if (clip_->length <= 0.0f) {
        playing_ = false;
        return;
    }
    if (time_ >= clip_->length) {
        // A loop keeps the overshoot: 2.03 s into a 2 s clip becomes 0.03.
        if (loop)
            time_ = std::fmod(time_, clip_->length);
        else
            Stop();
    }
}

Voice AudioSource::voice() const {
    Voice v;
    v.id = voiceId();
    v.clip = clip_;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = pitch;
    v.loop = loop;
    v.mute = mute;
    // Paused voices drop out as stopped would; UnPause then resumes from the start in the
    // mixer. Good enough for the short sounds the game pauses.
    v.playing = playing_ && !paused_;
    v.restart = restart_;
    return v;
}

std::vector<OneShot> AudioSource::TakeOneShots() {
    // Cleared here so that one Play is reported as a restart in one frame's voice only.
    restart_ = false;
    return std::exchange(newOneShots_, {});
}

ENGINE_REFLECT(AudioSource, Behaviour) {
    // SetClip is overloaded, so the cast picks the form that takes a name, which is what scene
    // data can hold.
    r.property("clip", &AudioSource::clipName,
               static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::SetClip))
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
    r.property("isPlaying", &AudioSource::isPlaying, &AudioSource::SetPlayingFromData);
    r.op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("PlayOneShot",
            static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShotNamed));
}

}  // namespace engine
