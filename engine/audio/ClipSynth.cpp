/*
 * Mixes notes and noise into one mono float buffer, then shapes and hands over the result. Tone
 * and Noise each run a voice and add its samples through a Cursor, so sounds overlap by summing.
 * Filter, Saturate, Normalize and FadeOut rework whatever has been mixed so far, so they belong
 * after the notes they should affect. Noise and the random helpers share one generator state, so
 * the order of calls changes the samples.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/SynthVoice.h"

namespace engine {
namespace synth {

// Expects a phase in [0, 1): 0.25 lands on entry 512, the sine's peak. The table's extra last
// entry lets i + 1 stay valid at i = 2047.
float TableSine(float phase) {
    constexpr int kTableSize = 2048;
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(kTwoPi * i / kTableSize);
        return t;
    }();
    float x = phase * kTableSize;
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

void Biquad::Set(FilterKind k, float cutoff, float q) {
    kind = k;
    if (k == FilterKind::None) return;
    // The cutoff stays below half the sample rate, however far a sweep asks it to go.
    float f = std::clamp(cutoff, 10.0f, 0.45f * ClipSynth::Rate());
    float w = kTwoPi * f / ClipSynth::Rate();
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float a0 = 1.0f + alpha;
    switch (k) {
        case FilterKind::Lowpass:
            b0 = (1.0f - cw) * 0.5f, b1 = 1.0f - cw, b2 = b0;
            break;
        case FilterKind::Highpass:
            b0 = (1.0f + cw) * 0.5f, b1 = -(1.0f + cw), b2 = b0;
            break;
        case FilterKind::Bandpass:  // unity gain at the centre
            b0 = alpha, b1 = 0.0f, b2 = -alpha;
            break;
        case FilterKind::None:
            break;
    }
    // Dividing by a0 here spares the per-sample code that term.
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2.0f * cw / a0, a2 = (1.0f - alpha) / a0;
}

}  // namespace synth

ClipSynth::ClipSynth(float seconds, bool loop, uint32_t seed)
    : ClipSynth(static_cast<int>(std::lround(seconds * Rate())), loop, seed) {}

// At least one sample is allocated, so wrapping never takes a remainder by zero. Seeds 0 and 1
// give the same sequence.
ClipSynth::ClipSynth(int frames, bool loop, uint32_t seed)
    : samples_(static_cast<size_t>(std::max(frames, 1)), 0.0f),
      loop_(loop),
      rng_(seed ? seed : 1u) {}

float ClipSynth::Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float ClipSynth::Random() { return synth::Random(rng_); }

float ClipSynth::RandomSigned() { return synth::RandomSigned(rng_); }

// Writes consecutive samples from a start frame, wrapping without a division per sample.
class ClipSynth::Cursor {
public:
    Cursor(ClipSynth& synth, int64_t frame) : synth_(synth), n_(synth.samples_.size()) {
        // The remainder keeps the sign of a negative frame: with 100 samples, -5 becomes 95.
        if (synth.loop_) {
            frame %= static_cast<int64_t>(n_);
            if (frame < 0) frame += static_cast<int64_t>(n_);
        }
        frame_ = frame;
    }

    void Add(float v) {
        // Without looping, frames before the start or past the end are counted but not written, so
        // a sound starting early is heard from its middle.
        if (frame_ >= 0 && frame_ < static_cast<int64_t>(n_)) synth_.samples_[frame_] += v;
        if (++frame_ == static_cast<int64_t>(n_) && synth_.loop_) frame_ = 0;
    }

private:
    ClipSynth& synth_;
    size_t n_;
    int64_t frame_;
};

void ClipSynth::AddAt(int64_t frame, float value) {
    const auto n = static_cast<int64_t>(samples_.size());
    if (loop_) {
        frame %= n;
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    samples_[static_cast<size_t>(frame)] += value;
}

void ClipSynth::Tone(const ToneDef& d) {
    synth::ToneVoice voice(d);
    Cursor out(*this, synth::StartFrame(d.start));
    for (int i = 0, n = voice.Count(); i < n; ++i) out.Add(voice.Next());
}

void ClipSynth::Noise(const NoiseDef& d) {
    synth::NoiseVoice voice(d, rng_);
    Cursor out(*this, synth::StartFrame(d.start));
    for (int i = 0, n = voice.Count(); i < n; ++i) out.Add(voice.Next());
    // Takes the generator state back, so the next burst carries on the sequence instead of
    // repeating this one.
    rng_ = voice.Rng();
}

void ClipSynth::Filter(FilterKind kind, float cutoff, float q) {
    synth::Biquad filter;
    filter.Set(kind, cutoff, q);
    // Around a loop the filter must start in the state the end of the loop leaves it in: a
    // warm-up pass gets it there, so the filtered loop still joins without a click.
    if (loop_)
        for (float s : samples_) filter.Process(s);
    for (float& s : samples_) s = filter.Process(s);
}

void ClipSynth::Saturate(float drive) {
    // The drive must not be zero, or this divides by zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples_) s = synth::Saturated(s, drive, norm);
}

void ClipSynth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer has no peak to scale from and stays as it is.
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples_) s *= k;
}

void ClipSynth::FadeOut(float seconds) {
    const int n = std::min(Frames(), static_cast<int>(seconds * Rate()));
    // Counts back from the last sample, where i is 0.
    for (int i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= synth::FadeGain(i, n);
}

// Moves the buffer out, so this must be the last call on the synth.
AudioClip ClipSynth::Finish(std::string name) {
    return AudioClip(std::move(name), Rate(), 1, std::move(samples_));
}

}  // namespace engine
