#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Saw, Square };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

// One note of an oscillator. Times in seconds, frequencies in Hz, gain linear.
struct ToneDef {
    float start = 0.0f;     // from the start of the clip
    float duration = 0.1f;  // held time; the release follows it
    float freq = 440.0f;
    float freqEnd = 0.0f;  // glide target reached at the end of duration; 0 = no glide
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;
    float decay = 0.0f;  // exponential time constant while held; 0 = sustain at full level
    float release = 0.02f;
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // fraction of the frequency
    FilterKind filter = FilterKind::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;  // filter sweep target at the end of duration; 0 = fixed
    float q = 0.707f;
};

// A burst of white noise through an optional swept filter.
struct NoiseDef {
    float start = 0.0f;
    float duration = 0.1f;
    float gain = 0.5f;
    float attack = 0.002f;
    float decay = 0.0f;
    float release = 0.02f;
    FilterKind filter = FilterKind::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;
    float q = 0.707f;
};

// Builds one clip from notes and noise bursts. A looping synth wraps every write around the end
// of the buffer, so release tails land at the start and the loop has no seam. Everything is
// driven by a fixed seed: the same calls give the same samples, bit for bit.
class ClipSynth {
public:
    ClipSynth(float seconds, bool loop, uint32_t seed = 1u);
    // Exact frame count, for loops whose length must hold a whole number of cycles.
    ClipSynth(int frames, bool loop, uint32_t seed = 1u);

    void Tone(const ToneDef& def);
    void Noise(const NoiseDef& def);
    // Adds one sample at a frame (wrapped when looping, dropped past the end otherwise).
    void AddAt(int64_t frame, float value);

    // Whole-buffer processing; looping buffers are filtered around the loop.
    void Filter(FilterKind kind, float cutoff, float q);
    void Saturate(float drive);   // tanh soft clip, for grit and to tame peaks
    void Normalize(float peak);   // scales so the loudest sample is `peak`
    void FadeOut(float seconds);  // linear fade at the end, for one-shots cut short

    float Random();        // deterministic, in [0, 1)
    float RandomSigned();  // deterministic, in [-1, 1)

    int Frames() const { return static_cast<int>(samples_.size()); }
    static constexpr int Rate() { return AudioClip::kDefaultRate; }
    // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Midi(float note);

    AudioClip Finish(std::string name);

private:
    class Cursor;

    std::vector<float> samples_;
    bool loop_ = false;
    uint32_t rng_ = 1u;
};

}  // namespace engine
