#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kTableSize = 2048;
// Sweeping filters recompute coefficients this often; finer steps are inaudible and costly.
constexpr int kCoefStep = 32;

// Table sine: the clips need millions of oscillator samples at start-up and std::sin dominates.
float TableSine(float phase) {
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

// Band-limited step correction, so saws and squares do not alias into a fizz.
float PolyBlep(float t, float dt) {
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

float Oscillator(Wave wave, float phase, float dt) {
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

    void Set(FilterKind k, float cutoff, float q) {
        kind = k;
        if (k == FilterKind::None) return;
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
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2.0f * cw / a0, a2 = (1.0f - alpha) / a0;
    }

    float Process(float x) {
        if (kind == FilterKind::None) return x;
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Shared envelope, stepped one sample at a time: linear attack, optional exponential decay (a
// per-sample factor, as exp() per sample was most of the start-up cost), linear release.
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

float Sweep(float from, float to, float fraction) {
    if (to <= 0.0f || to == from) return from;
    return from * std::pow(to / from, std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace

ClipSynth::ClipSynth(float seconds, bool loop, uint32_t seed)
    : ClipSynth(static_cast<int>(std::lround(seconds * Rate())), loop, seed) {}

ClipSynth::ClipSynth(int frames, bool loop, uint32_t seed)
    : samples_(static_cast<size_t>(std::max(frames, 1)), 0.0f),
      loop_(loop),
      rng_(seed ? seed : 1u) {}

float ClipSynth::Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float ClipSynth::Random() {
    // xorshift32: tiny, fast and identical on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

float ClipSynth::RandomSigned() { return 2.0f * Random() - 1.0f; }

// Writes consecutive samples from a start frame, wrapping without a division per sample.
class ClipSynth::Cursor {
public:
    Cursor(ClipSynth& synth, int64_t frame) : synth_(synth), n_(synth.samples_.size()) {
        if (synth.loop_) {
            frame %= static_cast<int64_t>(n_);
            if (frame < 0) frame += static_cast<int64_t>(n_);
        }
        frame_ = frame;
    }

    void Add(float v) {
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
    const float rate = Rate();
    Envelope env(d.attack, d.decay, d.duration, d.release, rate);
    const int count = static_cast<int>((d.duration + d.release) * rate);
    const int held = std::max(1, static_cast<int>(d.duration * rate));
    Biquad filter;
    filter.Set(d.filter, d.cutoff, d.q);
    const bool sweepFilter = d.filter != FilterKind::None && d.cutoffEnd > 0.0f;
    // Exponential glide as a per-sample factor, stopping once the note is fully held.
    const float glide = d.freqEnd > 0.0f ? std::pow(d.freqEnd / d.freq, 1.0f / held) : 1.0f;
    const float vibStep = d.vibratoRate / rate;
    float base = d.freq, phase = 0.0f, vibPhase = 0.0f;
    Cursor out(*this, std::lround(d.start * rate));
    for (int i = 0; i < count; ++i) {
        if (sweepFilter && i % kCoefStep == 0)
            filter.Set(d.filter, Sweep(d.cutoff, d.cutoffEnd, static_cast<float>(i) / held), d.q);
        if (i < held) base *= glide;
        float f = base;
        if (d.vibratoDepth > 0.0f) {
            f *= 1.0f + d.vibratoDepth * TableSine(vibPhase);
            vibPhase += vibStep;
            if (vibPhase >= 1.0f) vibPhase -= 1.0f;
        }
        const float dt = std::min(f / rate, 0.5f);
        out.Add(filter.Process(Oscillator(d.wave, phase, dt)) * d.gain * env.Next());
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
    }
}

void ClipSynth::Noise(const NoiseDef& d) {
    const float rate = Rate();
    Envelope env(d.attack, d.decay, d.duration, d.release, rate);
    const int count = static_cast<int>((d.duration + d.release) * rate);
    const int held = std::max(1, static_cast<int>(d.duration * rate));
    Biquad filter;
    filter.Set(d.filter, d.cutoff, d.q);
    const bool sweepFilter = d.filter != FilterKind::None && d.cutoffEnd > 0.0f;
    Cursor out(*this, std::lround(d.start * rate));
    for (int i = 0; i < count; ++i) {
        if (sweepFilter && i % kCoefStep == 0)
            filter.Set(d.filter, Sweep(d.cutoff, d.cutoffEnd, static_cast<float>(i) / held), d.q);
        out.Add(filter.Process(RandomSigned()) * d.gain * env.Next());
    }
}

void ClipSynth::Filter(FilterKind kind, float cutoff, float q) {
    Biquad filter;
    filter.Set(kind, cutoff, q);
    // Around a loop the filter must start in the state the end of the loop leaves it in: a
    // warm-up pass gets it there, so the filtered loop still joins without a click.
    if (loop_)
        for (float s : samples_) filter.Process(s);
    for (float& s : samples_) s = filter.Process(s);
}

void ClipSynth::Saturate(float drive) {
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s * drive) * norm;
}

void ClipSynth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples_) s *= k;
}

void ClipSynth::FadeOut(float seconds) {
    const int n = std::min(Frames(), static_cast<int>(seconds * Rate()));
    for (int i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / n;
}

AudioClip ClipSynth::Finish(std::string name) {
    return AudioClip(std::move(name), Rate(), 1, std::move(samples_));
}

}  // namespace engine
