#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixdown.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A sound emitter on an object: one clip that plays, loops, pauses and stops, plus
// fire-and-forget one-shots. Time runs on the real clock, as a sound card's does, so a clip
// ends by itself after its length even while the game is paused. The state is read by the
// audio system into the frame's mixdown.
class AudioSource : public Behaviour {
public:
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate
    bool mute = false;    // keeps time but is not heard
    bool loop = false;
    bool playOnAwake = true;  // starts the clip each time the source is switched on

    // The clip by its library name ("coin", "horn", ...); empty = none.
    const std::string& clipName() const { return clipName_; }
    void SetClip(const std::string& name);
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever else plays, at volume × this source's volume.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // The clip or any one-shot still sounding.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Operation and field forms for scenes, buttons and the console.
    void PlayOneShotNamed(const std::string& clipName) { PlayOneShot(clipName, 1.0f); }
    void SetPlayingFromData(bool on);

    // ---- for the audio system
    void Advance(float realDt);
    Voice voice() const;
    // One-shots started since the last call.
    std::vector<OneShot> TakeOneShots();
    VoiceId voiceId() const { return instanceId(); }

private:
    bool CanPlay(const char* what) const;
    std::string clipName_;
    std::shared_ptr<const AudioClip> clip_;
    // The clip is still being made on the loading thread (a window's start): the source plays
    // it from the frame it arrives, instead of holding the first frame back for it.
    bool clipPending_ = false;
    // ---- runtime only
    bool playing_ = false;
    bool paused_ = false;
    bool restart_ = false;
    float time_ = 0.0f;
    std::vector<float> oneShotLeft_;  // seconds left of each sounding one-shot
    std::vector<OneShot> newOneShots_;
};

}  // namespace engine
