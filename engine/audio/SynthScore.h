#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace engine {

// A clip written down as its notes: the calls a recipe would make on a ClipSynth, kept so that
// the clip can be made as it plays (Streamed) instead of held whole. The music loops are a few
// hundred notes, kilobytes, against megabytes of samples. Only what such a recipe does: notes,
// noise bursts and random draws, then a saturation, a fade-out and a normalisation of the mix.
class SynthScore {
public:
    // A clip of exactly `frames` frames; a looping one wraps release tails round to its start.
    SynthScore(int frames, bool loop, uint32_t seed = 1u);
    SynthScore(float seconds, bool loop, uint32_t seed = 1u);

    void Tone(const ToneDef& def);
    void Noise(const NoiseDef& def);
    // The same draws as ClipSynth's, which the noise bursts after them then do not make.
    float Random();

    // The whole mix, once every note is in, goes through ClipSynth's Filter (each one asked
    // for, in turn), Saturate, FadeOut and Normalize, in that order (the order the recipes use),
    // the last three at most once. A loop with a filter is held whole: filtering round a loop
    // needs the loop's end first.
    void Filter(FilterKind kind, float cutoff, float q) { filters_.push_back({kind, cutoff, q}); }
    void Saturate(float drive) { drive_ = drive; }
    void FadeOut(float seconds) { fade_ = seconds; }
    void Normalize(float peak) { peak_ = peak; }

    int Frames() const { return frames_; }
    bool Loops() const { return loop_; }

    // Every sample made at once into a ClipSynth and held: the reference a stream must match.
    AudioClip Whole(std::string name) const;
    // Made as it plays, sample for sample the same as Whole. Making it costs one pass over the
    // clip (to find the mix's loudest sample and the notes still ringing where a loop restarts);
    // it holds the notes only. A loop with a note longer than itself is held whole instead.
    AudioClip Streamed(std::string name) const;

    struct Event {
        std::variant<ToneDef, NoiseDef> def;
        int64_t start = 0;  // first frame, wrapped into the loop
        int count = 0;      // frames it sounds, release included
        uint32_t rng = 0;   // a noise burst's random state at its first sample
        int draws = 0;      // Random() calls between the previous event and this one
    };

private:
    int frames_;
    bool loop_;
    uint32_t seed_, rng_;
    float drive_ = 0.0f, fade_ = 0.0f, peak_ = 0.0f;
    int draws_ = 0;
    std::vector<Event> events_;
    struct MixFilter {
        FilterKind kind;
        float cutoff, q;
    };
    std::vector<MixFilter> filters_;
};

}  // namespace engine
