#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/ClipSynth.h"

// The synthesiser's per-sample pieces. A whole clip and a stream made as it plays step the very
// same voices, so a streamed loop comes out bit for bit as the whole clip would.
namespace engine::synth {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(ClipSynth::Rate());
// Sweeping filters recompute coefficients this often; finer steps are inaudible and costly.
constexpr int kCoefStep = 32;

// Table sine: the clips need millions of oscillator samples and std::sin dominates.
float TableSine(float phase);

// Band-limited step correction, so saws and squares do not alias into a fizz.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Oscillator(Wave wave, float phase, float dt) {
    switch (wave) {
        case Wave::Sine:
            return TableSine(phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < 0.5f ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            float shifted = phase + 0.5f;
            if (shifted >= 1.0f) shifted -= 1.0f;
            return v - PolyBlep(shifted, dt);
        }
    }
    return 0.0f;
}

// Biquad from the well-known audio-EQ cookbook formulas, transposed direct form II.
struct Biquad {
    FilterKind kind = FilterKind::None;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;

    void Set(FilterKind k, float cutoff, float q);

    float Process(float x) {
        if (kind == FilterKind::None) return x;
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Shared envelope, stepped one sample at a time: linear attack, optional exponential decay (a
// per-sample factor, as exp() per sample was most of the synthesis cost), linear release.
class Envelope {
public:
    Envelope(float attack, float decay, float hold, float release, float rate)
        : attackStep_(attack > 0.0f ? 1.0f / (attack * rate) : 1.0f),
          decayFactor_(decay > 0.0f ? std::exp(-1.0f / (decay * rate)) : 1.0f),
          releaseStep_(1.0f / (std::max(release, 1e-4f) * rate)),
          holdFrames_(static_cast<int>(hold * rate)) {}

    float Next() {
        float a = std::min(rise_, 1.0f);
        if (rise_ < 1.0f)
            rise_ += attackStep_;
        else
            fall_ *= decayFactor_;
        if (frame_++ >= holdFrames_) release_ = std::max(0.0f, release_ - releaseStep_);
        return a * fall_ * release_;
    }

private:
    float attackStep_, decayFactor_, releaseStep_;
    int holdFrames_;
    int frame_ = 0;
    float rise_ = 0.0f, fall_ = 1.0f, release_ = 1.0f;
};

inline float Sweep(float from, float to, float fraction) {
    if (to <= 0.0f || to == from) return from;
    return from * std::pow(to / from, std::clamp(fraction, 0.0f, 1.0f));
}

// xorshift32: tiny, fast and identical on every platform.
inline float Random(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.0f;
}
inline float RandomSigned(uint32_t& state) { return 2.0f * Random(state) - 1.0f; }

// The frame a note starts on, before any wrapping round a loop.
inline int64_t StartFrame(float start) { return std::lround(start * kRate); }

// One oscillator note, a sample at a time: held, then released.
class ToneVoice {
public:
    explicit ToneVoice(const ToneDef& d)
        : d_(d),
          env_(d.attack, d.decay, d.duration, d.release, kRate),
          count_(static_cast<int>((d.duration + d.release) * kRate)),
          held_(std::max(1, static_cast<int>(d.duration * kRate))),
          sweepFilter_(d.filter != FilterKind::None && d.cutoffEnd > 0.0f),
          // Exponential glide as a per-sample factor, stopping once the note is fully held.
          glide_(d.freqEnd > 0.0f ? std::pow(d.freqEnd / d.freq, 1.0f / held_) : 1.0f),
          vibStep_(d.vibratoRate / kRate),
          base_(d.freq) {
        filter_.Set(d.filter, d.cutoff, d.q);
    }

    int Count() const { return count_; }  // samples from its start to the end of its release

    float Next() {
        const int i = i_++;
        if (sweepFilter_ && i % kCoefStep == 0)
            filter_.Set(d_.filter, Sweep(d_.cutoff, d_.cutoffEnd, static_cast<float>(i) / held_),
                        d_.q);
        if (i < held_) base_ *= glide_;
        float f = base_;
        if (d_.vibratoDepth > 0.0f) {
            f *= 1.0f + d_.vibratoDepth * TableSine(vibPhase_);
            vibPhase_ += vibStep_;
            if (vibPhase_ >= 1.0f) vibPhase_ -= 1.0f;
        }
        const float dt = std::min(f / kRate, 0.5f);
        const float v = filter_.Process(Oscillator(d_.wave, phase_, dt)) * d_.gain * env_.Next();
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return v;
    }

private:
    ToneDef d_;
    Envelope env_;
    Biquad filter_;
    int count_, held_;
    bool sweepFilter_;
    float glide_, vibStep_;
    float base_, phase_ = 0.0f, vibPhase_ = 0.0f;
    int i_ = 0;
};

// One burst of white noise, a sample at a time, drawing on the random state it was given.
class NoiseVoice {
public:
    NoiseVoice(const NoiseDef& d, uint32_t rng)
        : d_(d),
          env_(d.attack, d.decay, d.duration, d.release, kRate),
          count_(static_cast<int>((d.duration + d.release) * kRate)),
          held_(std::max(1, static_cast<int>(d.duration * kRate))),
          sweepFilter_(d.filter != FilterKind::None && d.cutoffEnd > 0.0f),
          rng_(rng) {
        filter_.Set(d.filter, d.cutoff, d.q);
    }

    int Count() const { return count_; }
    uint32_t Rng() const { return rng_; }  // the random state after the samples drawn so far

    float Next() {
        const int i = i_++;
        if (sweepFilter_ && i % kCoefStep == 0)
            filter_.Set(d_.filter, Sweep(d_.cutoff, d_.cutoffEnd, static_cast<float>(i) / held_),
                        d_.q);
        return filter_.Process(RandomSigned(rng_)) * d_.gain * env_.Next();
    }

private:
    NoiseDef d_;
    Envelope env_;
    Biquad filter_;
    int count_, held_;
    bool sweepFilter_;
    uint32_t rng_;
    int i_ = 0;
};

// The mix's shaping, a sample at a time: a soft clip scaled so that full level stays full
// (`norm` is 1 / tanh(drive)), and the fade-out's gain `fromEnd` frames before the clip's end
// over a fade of `fadeFrames`.
inline float Saturated(float s, float drive, float norm) { return std::tanh(s * drive) * norm; }
inline float FadeGain(int64_t fromEnd, int fadeFrames) {
    return static_cast<float>(fromEnd) / fadeFrames;
}

}  // namespace engine::synth
