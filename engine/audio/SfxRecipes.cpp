#include "engine/audio/SfxRecipes.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SynthScore.h"

namespace engine::sfx {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.89f;  // about -1 dBFS: loud, with headroom for the mixer

// A struck metal or glass body: a few inharmonic partials, the higher ones dying faster.
void Ring(SynthScore& s, float start, float base, float gain, float decay) {
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    for (int i = 0; i < 4; ++i) {
        s.Tone({.start = start,
                .duration = decay * 4.0f,
                .freq = base * ratios[i],
                .gain = gain / (1.0f + i),
                .attack = 0.001f,
                .decay = decay / (1.0f + i),
                .release = 0.01f});
    }
}

// A mechanical click: a very short noise spike plus a resonant ping.
void Tick(SynthScore& s, float start, float pitch, float gain) {
    s.Noise({.start = start,
             .duration = 0.004f,
             .gain = gain,
             .attack = 0.0005f,
             .decay = 0.002f,
             .release = 0.002f,
             .filter = FilterKind::Highpass,
             .cutoff = 2000.0f});
    s.Tone({.start = start,
            .duration = 0.03f,
            .freq = pitch,
            .gain = gain * 0.5f,
            .attack = 0.0005f,
            .decay = 0.008f,
            .release = 0.005f});
}

// A soft bell note for jingles: sine with a quieter octave and fifth above.
void Bell(SynthScore& s, float start, float note, float length, float gain) {
    float f = ClipSynth::Midi(note);
    s.Tone({.start = start,
            .duration = length,
            .freq = f,
            .gain = gain,
            .attack = 0.004f,
            .decay = 0.35f,
            .release = 0.08f});
    s.Tone({.start = start,
            .duration = length,
            .freq = f * 2.0f,
            .gain = gain * 0.35f,
            .attack = 0.002f,
            .decay = 0.12f,
            .release = 0.05f});
    s.Tone({.start = start,
            .duration = length,
            .freq = f * 3.0f,
            .gain = gain * 0.12f,
            .attack = 0.002f,
            .decay = 0.06f,
            .release = 0.04f});
}

// A brassy lead note: a saw through a lowpass that opens on the attack.
void Brass(SynthScore& s, float start, float note, float length, float gain) {
    float f = ClipSynth::Midi(note);
    s.Tone({.start = start,
            .duration = length,
            .freq = f,
            .wave = Wave::Saw,
            .gain = gain,
            .attack = 0.015f,
            .release = 0.08f,
            .vibratoRate = 5.5f,
            .vibratoDepth = 0.004f,
            .filter = FilterKind::Lowpass,
            .cutoff = f * 8.0f,
            .cutoffEnd = f * 3.0f,
            .q = 0.9f});
}

}  // namespace

AudioClip Engine() {
    // An engine is a train of combustion pulses ringing through the exhaust: 44 pulses of 1000
    // frames at idle. Every part repeats a whole number of times in the loop, so it is seamless
    // and the mixer's playback rate becomes the rev counter.
    constexpr int kPulses = 44;
    constexpr int kFramesPerPulse = 1000;
    constexpr int kFrames = kPulses * kFramesPerPulse;
    ClipSynth s(kFrames, true, 0xE46u);
    const float cylinder[] = {1.0f, 0.78f, 0.92f, 0.7f};  // uneven firing gives the throb
    for (int p = 0; p < kPulses; ++p) {
        float g = cylinder[p % 4] * (0.9f + 0.2f * s.Random());
        int64_t at = static_cast<int64_t>(p) * kFramesPerPulse + static_cast<int>(s.Random() * 12);
        // Each pulse: a sharp pressure kick and a short breath of exhaust noise.
        for (int i = 0; i < 260; ++i) {
            float t = static_cast<float>(i) / 260.0f;
            s.AddAt(at + i, g * (1.0f - t) * (1.0f - t) * (0.8f + 0.35f * s.RandomSigned()));
        }
    }
    s.Filter(FilterKind::Lowpass, 520.0f, 2.2f);  // exhaust resonance
    s.Filter(FilterKind::Lowpass, 900.0f, 0.7f);
    s.Filter(FilterKind::Highpass, 28.0f, 0.7f);  // keep the loop free of offset
    // A hum at the firing rate and half of it adds weight to the idle.
    for (int i = 0; i < kFrames; ++i) {
        float cycle = static_cast<float>(i) / kFrames;
        s.AddAt(i, 0.18f * std::sin(kTwoPi * kPulses * cycle) +
                       0.08f * std::sin(kTwoPi * (kPulses / 2) * cycle));
    }
    s.Saturate(1.6f);
    s.Normalize(0.8f);
    return s.Finish("engine");
}

SynthScore Horn() {
    // Two detuned reed tones about a major third apart, the classic dual-note car horn.
    SynthScore s(0.75f, false, 0x40Eu);
    for (float f : {415.0f, 518.0f}) {
        s.Tone({.duration = 0.62f,
                .freq = f,
                .wave = Wave::Square,
                .gain = 0.35f,
                .attack = 0.012f,
                .release = 0.06f,
                .vibratoRate = 31.0f,
                .vibratoDepth = 0.002f,
                .filter = FilterKind::Lowpass,
                .cutoff = 2600.0f,
                .q = 1.4f});
    }
    s.Filter(FilterKind::Bandpass, 1500.0f, 0.5f);  // the small horn body
    s.Saturate(2.0f);
    s.Normalize(kPeak);
    return s;
}

AudioClip TyreSqueal() {
    // Rubber stick-slip: a whistle near 1 kHz wobbling in pitch, over band-passed hiss. The
    // whistle makes whole cycles in the loop and its wobbles are whole periods, so it joins up.
    constexpr int kFrames = ClipSynth::Rate();  // one second
    ClipSynth s(kFrames, true, 0x5C1u);
    double phase = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        double t = static_cast<double>(i) / kFrames;
        double wobble = 0.025 * std::sin(2.0 * std::numbers::pi * 7.0 * t) +
                        0.012 * std::sin(2.0 * std::numbers::pi * 13.0 * t);
        double f = 1040.0 * (1.0 + wobble);
        double amp = 0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * 5.0 * t);
        s.AddAt(i,
                static_cast<float>(amp * (0.5 * std::sin(phase) + 0.12 * std::sin(2.0 * phase))));
        phase += 2.0 * std::numbers::pi * f / kFrames;
    }
    ClipSynth hiss(kFrames, true, 0x5C2u);
    for (int i = 0; i < kFrames; ++i) hiss.AddAt(i, hiss.RandomSigned());
    hiss.Filter(FilterKind::Bandpass, 1900.0f, 2.5f);
    hiss.Normalize(0.35f);
    AudioClip h = hiss.Finish("hiss");
    for (int i = 0; i < kFrames; ++i) s.AddAt(i, h.Sample(static_cast<size_t>(i)));
    s.Saturate(1.3f);
    s.Normalize(0.8f);
    return s.Finish("tyre_squeal");
}

SynthScore Crash() {
    SynthScore s(1.3f, false, 0xC4Au);
    // The thump of the bodies meeting.
    s.Tone({.duration = 0.25f,
            .freq = 95.0f,
            .freqEnd = 38.0f,
            .gain = 0.9f,
            .attack = 0.001f,
            .decay = 0.12f,
            .release = 0.05f});
    // Crunch: loud noise whose brightness falls away.
    s.Noise({.duration = 0.35f,
             .gain = 0.9f,
             .attack = 0.001f,
             .decay = 0.12f,
             .release = 0.1f,
             .filter = FilterKind::Lowpass,
             .cutoff = 6000.0f,
             .cutoffEnd = 500.0f,
             .q = 0.8f});
    // Bent panels ringing.
    Ring(s, 0.005f, 310.0f, 0.3f, 0.18f);
    Ring(s, 0.03f, 457.0f, 0.25f, 0.15f);
    // Glass and debris settling afterwards.
    for (int i = 0; i < 14; ++i) {
        float at = 0.08f + 0.7f * s.Random() * s.Random();
        Ring(s, at, 2200.0f + 2600.0f * s.Random(), 0.07f * (1.0f - at), 0.03f);
    }
    s.Saturate(2.5f);
    s.FadeOut(0.1f);
    s.Normalize(kPeak);
    return s;
}

SynthScore Click() {
    SynthScore s(0.05f, false, 0xC11u);
    Tick(s, 0.0f, 1800.0f, 0.8f);
    s.Tone({.duration = 0.02f,
            .freq = 900.0f,
            .gain = 0.35f,
            .attack = 0.0005f,
            .decay = 0.006f,
            .release = 0.005f});
    s.Normalize(0.7f);
    return s;
}

SynthScore Coin() {
    // The two-note pickup: a short B5 leaping to a ringing E6.
    SynthScore s(0.5f, false, 0xC01u);
    s.Tone({.duration = 0.07f,
            .freq = ClipSynth::Midi(83),
            .wave = Wave::Square,
            .gain = 0.3f,
            .attack = 0.002f,
            .release = 0.005f,
            .filter = FilterKind::Lowpass,
            .cutoff = 6000.0f});
    s.Tone({.start = 0.07f,
            .duration = 0.36f,
            .freq = ClipSynth::Midi(88),
            .wave = Wave::Square,
            .gain = 0.3f,
            .attack = 0.002f,
            .decay = 0.14f,
            .release = 0.05f,
            .filter = FilterKind::Lowpass,
            .cutoff = 7000.0f});
    s.Normalize(0.75f);
    return s;
}

SynthScore Checkpoint() {
    // A quick rising major arpeggio of bells: "you passed a gate".
    SynthScore s(0.7f, false, 0xC4Eu);
    const float notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i) Bell(s, 0.06f * i, notes[i], i == 3 ? 0.45f : 0.1f, 0.3f);
    s.FadeOut(0.03f);
    s.Normalize(0.8f);
    return s;
}

SynthScore Success() {
    // Fanfare: C E G rising, then a held C chord with the top note ringing.
    SynthScore s(1.9f, false, 0x5CCu);
    const float run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) Brass(s, 0.13f * i, run[i], 0.1f, 0.28f);
    for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) Brass(s, 0.42f, n, 0.9f, 0.16f);
    Bell(s, 0.42f, 84, 1.0f, 0.3f);
    s.Tone({.start = 0.42f,
            .duration = 0.9f,
            .freq = ClipSynth::Midi(36),
            .wave = Wave::Triangle,
            .gain = 0.35f,
            .attack = 0.01f,
            .decay = 0.6f,
            .release = 0.2f});
    s.FadeOut(0.25f);
    s.Normalize(kPeak);
    return s;
}

SynthScore Fail() {
    // The sad trombone: three falling steps and a long wobbling last note that sags.
    SynthScore s(1.8f, false, 0xFA1u);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) Brass(s, 0.3f * i, notes[i] - 12.0f, 0.24f, 0.4f);
    float last = ClipSynth::Midi(52);
    s.Tone({.start = 0.9f,
            .duration = 0.7f,
            .freq = last,
            .freqEnd = last * 0.94f,
            .wave = Wave::Saw,
            .gain = 0.4f,
            .attack = 0.02f,
            .release = 0.15f,
            .vibratoRate = 6.0f,
            .vibratoDepth = 0.02f,
            .filter = FilterKind::Lowpass,
            .cutoff = last * 6.0f,
            .cutoffEnd = last * 2.0f,
            .q = 1.1f});
    s.FadeOut(0.1f);
    s.Normalize(kPeak);
    return s;
}

SynthScore Whoosh() {
    // Air rushing past: noise through a resonant band sweeping up then back down.
    SynthScore s(0.65f, false, 0x3D0u);
    s.Noise({.duration = 0.3f,
             .gain = 0.8f,
             .attack = 0.22f,
             .release = 0.01f,
             .filter = FilterKind::Bandpass,
             .cutoff = 350.0f,
             .cutoffEnd = 2400.0f,
             .q = 1.8f});
    s.Noise({.start = 0.3f,
             .duration = 0.33f,
             .gain = 0.8f,
             .attack = 0.01f,
             .decay = 0.12f,
             .release = 0.02f,
             .filter = FilterKind::Bandpass,
             .cutoff = 2400.0f,
             .cutoffEnd = 500.0f,
             .q = 1.8f});
    s.Normalize(0.8f);
    return s;
}

SynthScore Beep() {
    SynthScore s(0.16f, false, 0xBEEu);
    s.Tone({.duration = 0.13f,
            .freq = 1000.0f,
            .wave = Wave::Triangle,
            .gain = 0.6f,
            .attack = 0.004f,
            .release = 0.02f});
    s.Normalize(0.7f);
    return s;
}

SynthScore IndicatorTick() {
    // A relay closing: a hard click and the small box it sits in ringing briefly.
    SynthScore s(0.08f, false, 0x1D1u);
    Tick(s, 0.0f, 1250.0f, 0.8f);
    Ring(s, 0.0f, 640.0f, 0.25f, 0.012f);
    s.FadeOut(0.01f);
    s.Normalize(0.7f);
    return s;
}

SynthScore Seatbelt() {
    // The tongue sliding in, then the latch snapping shut.
    SynthScore s(0.3f, false, 0x5EBu);
    s.Noise({.duration = 0.05f,
             .gain = 0.15f,
             .attack = 0.02f,
             .release = 0.01f,
             .filter = FilterKind::Bandpass,
             .cutoff = 3500.0f,
             .q = 1.0f});
    Tick(s, 0.055f, 2400.0f, 0.5f);
    Tick(s, 0.075f, 3100.0f, 0.9f);
    Ring(s, 0.075f, 1750.0f, 0.25f, 0.03f);
    s.FadeOut(0.02f);
    s.Normalize(0.8f);
    return s;
}

SynthScore Door() {
    // A car door shutting: the latch, then the heavy panel and the cabin air behind it.
    SynthScore s(0.55f, false, 0xD00u);
    Tick(s, 0.0f, 1500.0f, 0.5f);
    s.Tone({.start = 0.012f,
            .duration = 0.2f,
            .freq = 110.0f,
            .freqEnd = 55.0f,
            .gain = 0.9f,
            .attack = 0.002f,
            .decay = 0.07f,
            .release = 0.05f});
    s.Noise({.start = 0.012f,
             .duration = 0.18f,
             .gain = 0.6f,
             .attack = 0.001f,
             .decay = 0.04f,
             .release = 0.05f,
             .filter = FilterKind::Lowpass,
             .cutoff = 1800.0f,
             .cutoffEnd = 300.0f});
    Ring(s, 0.015f, 210.0f, 0.2f, 0.05f);
    s.Saturate(1.5f);
    s.FadeOut(0.05f);
    s.Normalize(kPeak);
    return s;
}

SynthScore Countdown() {
    // Three low beeps one second apart and a long high one for "go".
    SynthScore s(3.7f, false, 0xC0Du);
    for (int i = 0; i < 3; ++i) {
        s.Tone({.start = 1.0f * i,
                .duration = 0.16f,
                .freq = 660.0f,
                .wave = Wave::Square,
                .gain = 0.3f,
                .attack = 0.003f,
                .release = 0.03f,
                .filter = FilterKind::Lowpass,
                .cutoff = 3000.0f});
    }
    s.Tone({.start = 3.0f,
            .duration = 0.5f,
            .freq = 1320.0f,
            .wave = Wave::Square,
            .gain = 0.3f,
            .attack = 0.003f,
            .release = 0.12f,
            .filter = FilterKind::Lowpass,
            .cutoff = 5000.0f});
    s.Normalize(0.75f);
    return s;
}

SynthScore Unlock() {
    // A lock clicking open, then a shimmering rise.
    SynthScore s(1.0f, false, 0x0B1u);
    Tick(s, 0.0f, 2000.0f, 0.6f);
    Tick(s, 0.05f, 2600.0f, 0.6f);
    s.Tone({.start = 0.08f,
            .duration = 0.35f,
            .freq = 400.0f,
            .freqEnd = 1600.0f,
            .wave = Wave::Triangle,
            .gain = 0.2f,
            .attack = 0.05f,
            .release = 0.1f});
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Bell(s, 0.12f + 0.07f * i, notes[i], i == 4 ? 0.5f : 0.12f, 0.25f);
    s.FadeOut(0.1f);
    s.Normalize(0.8f);
    return s;
}

SynthScore Purchase() {
    // The till: drawer clunk, then a bright two-bell ring.
    SynthScore s(0.85f, false, 0xB11u);
    s.Tone({.duration = 0.06f,
            .freq = 180.0f,
            .freqEnd = 90.0f,
            .gain = 0.5f,
            .attack = 0.001f,
            .decay = 0.03f,
            .release = 0.02f});
    Tick(s, 0.0f, 1400.0f, 0.5f);
    Ring(s, 0.07f, 1568.0f, 0.4f, 0.25f);
    Ring(s, 0.12f, 2093.0f, 0.4f, 0.28f);
    s.FadeOut(0.1f);
    s.Normalize(0.8f);
    return s;
}

}  // namespace engine::sfx
