/*
 * Composes the two looping music tracks as scores of notes, without rendering samples here. Each
 * score function makes a Grid, which turns sixteenth steps into seconds, and walks the bars adding
 * chords, bass and drums through the small instrument functions. A melody table follows, its steps
 * counted from the start of the loop. Every instrument writes into the score owned by the Grid,
 * and Finish then applies the same final level treatment to both tracks.
 */
#include "engine/audio/MusicRecipes.h"

#include <vector>

#include "engine/audio/SynthScore.h"

namespace engine::music {
namespace {

// One note on a grid of sixteenth steps; `note` is a MIDI number.
struct Note {
    // Counted from the start of the loop, 16 to a bar: step 20 is the second beat of the second
    // bar.
    int step;
    int length;
    int note;
};

// A loop on a sixteenth-note grid. Step length is a whole number of frames so the loop length
// is exact and every bar lands on the same sample each time round.
class Grid {
public:
    // Four bars at 6890 frames per step make 4 * 16 * 6890 = 440960 frames. The step is also kept
    // in seconds, because note definitions take their times that way.
    Grid(int bars, int framesPerStep, uint32_t seed)
        : score_(bars * 16 * framesPerStep, true, seed),
          step_(static_cast<float>(framesPerStep) / ClipSynth::Rate()) {}

    float Time(float step) const { return step * step_; }
    float Length(float steps) const { return steps * step_; }
    SynthScore& Synth() { return score_; }

private:
    SynthScore score_;
    float step_;
};

void Kick(Grid& g, int step, float gain) {
    // The pitch drops from 140 to 45 Hz within the hit, which gives a sine the thump of a drum.
    // The short decay has it down to about a sixth of its level when the release begins.
    g.Synth().Tone({.start = g.Time(step),
                    .duration = 0.16f,
                    .freq = 140.0f,
                    .freqEnd = 45.0f,
                    .gain = gain,
                    .attack = 0.001f,
                    .decay = 0.09f,
                    .release = 0.04f});
}

// Two layers on the same step: bandpassed noise for the rattle and a short falling triangle for
// the body. The body gets 60% of the gain, so a gain of 0.22 gives it 0.132.
void Snare(Grid& g, int step, float gain) {
    g.Synth().Noise({.start = g.Time(step),
                     .duration = 0.12f,
                     .gain = gain,
                     .attack = 0.001f,
                     .decay = 0.05f,
                     .release = 0.03f,
                     .filter = FilterKind::Bandpass,
                     .cutoff = 2200.0f,
                     .q = 0.7f});
    g.Synth().Tone({.start = g.Time(step),
                    .duration = 0.06f,
                    .freq = 200.0f,
                    .freqEnd = 150.0f,
                    .wave = Wave::Triangle,
                    .gain = gain * 0.6f,
                    .attack = 0.001f,
                    .decay = 0.03f,
                    .release = 0.02f});
}

void Hat(Grid& g, int step, float gain) {
    // The highpass leaves just the top of the noise, and the 25 ms length keeps it a tick that
    // stays clear of the other parts.
    g.Synth().Noise({.start = g.Time(step),
                     .duration = 0.025f,
                     .gain = gain,
                     .attack = 0.001f,
                     .decay = 0.012f,
                     .release = 0.01f,
                     .filter = FilterKind::Highpass,
                     .cutoff = 7500.0f});
}

// A warm pad: a saw darkened by a lowpass, with a slow swell so chords blend.
void Pad(Grid& g, int step, int length, int note, float gain) {
    float f = ClipSynth::Midi(note);
    // The vibrato rate depends on the note, from 4.0 to 5.2 Hz, so the voices of a chord do not
    // waver in step: notes 60, 64 and 67 get 4.0, 5.2 and 4.6 Hz. The release runs on after the
    // held length, so a chord fades out under the swell of the next one.
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(length),
                    .freq = f,
                    .wave = Wave::Saw,
                    .gain = gain,
                    .attack = 0.25f,
                    .release = 0.35f,
                    .vibratoRate = 4.0f + 0.3f * (note % 5),
                    .vibratoDepth = 0.002f,
                    .filter = FilterKind::Lowpass,
                    .cutoff = 1100.0f,
                    .q = 0.8f});
}

void Bass(Grid& g, int step, int length, int note, float gain) {
    float f = ClipSynth::Midi(note);
    // Holding for 90% of the length starts the release before the next note, so repeated notes
    // stay distinct. The cutoff is a multiple of the pitch, closing from five times to twice the
    // frequency, which keeps low and high notes equally bright.
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(length) * 0.9f,
                    .freq = f,
                    .wave = Wave::Saw,
                    .gain = gain,
                    .attack = 0.004f,
                    .decay = 0.5f,
                    .release = 0.05f,
                    .filter = FilterKind::Lowpass,
                    .cutoff = f * 5.0f,
                    .cutoffEnd = f * 2.0f,
                    .q = 1.2f});
    // A plain sine on the same pitch with no decay: it holds the low end steady while the saw
    // above it dies away.
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(length) * 0.9f,
                    .freq = f,
                    .gain = gain,
                    .attack = 0.004f,
                    .release = 0.05f});
}

void Bell(Grid& g, int step, int length, int note, float gain) {
    float f = ClipSynth::Midi(note);
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(length),
                    .freq = f,
                    .gain = gain,
                    .attack = 0.006f,
                    .decay = 0.5f,
                    .release = 0.15f,
                    .vibratoRate = 5.0f,
                    .vibratoDepth = 0.003f});
    // The octave above fades much faster than the fundamental, with a time constant of 0.15 s
    // against 0.5 s, so the strike is bright and the tail is nearly a pure sine.
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(length),
                    .freq = 2.0f * f,
                    .gain = gain * 0.3f,
                    .attack = 0.004f,
                    .decay = 0.15f,
                    .release = 0.1f});
}

void Lead(Grid& g, int step, int length, int note, float gain) {
    float f = ClipSynth::Midi(note);
    // The filter follows the pitch here too, closing from six to three times the frequency, so
    // each note starts bright and mellows as it is held.
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(length) * 0.92f,
                    .freq = f,
                    .wave = Wave::Square,
                    .gain = gain,
                    .attack = 0.008f,
                    .decay = 0.6f,
                    .release = 0.06f,
                    .vibratoRate = 5.5f,
                    .vibratoDepth = 0.004f,
                    .filter = FilterKind::Lowpass,
                    .cutoff = f * 6.0f,
                    .cutoffEnd = f * 3.0f,
                    .q = 0.9f});
}

// Takes no length: every pluck is held for two steps, and its quick decay and closing filter shape
// it well before that.
void Pluck(Grid& g, int step, int note, float gain) {
    float f = ClipSynth::Midi(note);
    g.Synth().Tone({.start = g.Time(step),
                    .duration = g.Length(2),
                    .freq = f,
                    .wave = Wave::Saw,
                    .gain = gain,
                    .attack = 0.002f,
                    .decay = 0.08f,
                    .release = 0.04f,
                    .filter = FilterKind::Lowpass,
                    .cutoff = 4000.0f,
                    .cutoffEnd = 900.0f,
                    .q = 1.0f});
}

SynthScore Finish(Grid& g) {
    g.Synth().Saturate(1.2f);  // glues the parts and rounds off drum peaks
    // Comes after the saturation, which changes the peaks, so that 0.85 is the level of the
    // finished mix.
    g.Synth().Normalize(0.85f);
    // This copies the score, as the grid still owns its own.
    return g.Synth();
}

}  // namespace

SynthScore MenuScore() {
    // Cmaj7 - Am7 - Dm7 - G7, one bar each: the G7 leads straight back into the top.
    Grid g(4, 6890, 0x3E4Au);  // 96 bpm
    // One row per bar, as MIDI notes; the roots below use the same order, so the two tables must
    // stay in step.
    const std::vector<std::vector<int>> chords = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65}};
    const int roots[] = {36, 33, 38, 31};
    for (int bar = 0; bar < 4; ++bar) {
        const int s = bar * 16;
        for (int n : chords[bar]) Pad(g, s, 16, n, 0.07f);
        Bass(g, s, 7, roots[bar], 0.28f);
        Bass(g, s + 10, 2, roots[bar], 0.2f);
        // Seven semitones up is the fifth: over the first root, 36, this plays 43 and leads into
        // the next bar.
        Bass(g, s + 12, 4, roots[bar] + 7, 0.24f);
        Kick(g, s, 0.35f);
        Kick(g, s + 8, 0.25f);
        // Hats fall on steps 2, 6, 10 and 14, halfway between the beats.
        for (int h = 2; h < 16; h += 4) Hat(g, s + h, 0.06f);
    }
    // Each note starts where the one before it ends, and the last ends at step 64, exactly the
    // length of four bars. Keep starts and lengths matched when changing a note, or gaps and
    // overlaps appear.
    const Note melody[] = {{0, 4, 76},  {4, 2, 79},  {6, 6, 83},  {12, 4, 81}, {16, 4, 79},
                           {20, 2, 76}, {22, 6, 72}, {28, 4, 74}, {32, 4, 77}, {36, 2, 81},
                           {38, 6, 84}, {44, 2, 83}, {46, 2, 81}, {48, 6, 79}, {54, 2, 77},
                           {56, 4, 74}, {60, 4, 71}};
    for (const Note& n : melody) Bell(g, n.step, n.length, n.note, 0.22f);
    return Finish(g);
}

SynthScore GameScore() {
    // G - D - Em - C twice, with an answering melody in the second half.
    Grid g(8, 5512, 0x6A3Eu);  // 120 bpm (5512.5 frames per step, rounded)
    // The chord notes are ordered so that no voice moves more than two semitones from one chord to
    // the next, the return to the first included. The bass supplies the roots.
    const std::vector<std::vector<int>> chords = {
        {55, 59, 62}, {54, 57, 62}, {55, 59, 64}, {55, 60, 64}};
    const int roots[] = {43, 38, 40, 36};
    for (int bar = 0; bar < 8; ++bar) {
        const int s = bar * 16;
        const auto& chord = chords[bar % 4];
        for (int n : chord) Pad(g, s, 16, n, 0.05f);
        for (int e = 0; e < 16; e += 2) {
            // Eighth notes on the root, with the fourth and eighth an octave up: in the first bar
            // 43 becomes 55 at steps 6 and 14.
            Bass(g, s + e, 2, roots[bar % 4] + (e == 6 || e == 14 ? 12 : 0), 0.2f);
            const int arp[] = {0, 1, 2, 1};
            // Runs up and back through the three chord notes twice a bar, an octave above the pad:
            // 67, 71, 74, 71 over the first chord. The indices in arp must stay below the chord's
            // size.
            Pluck(g, s + e, chord[arp[(e / 2) % 4]] + 12, 0.06f);
            Hat(g, s + e + 1, 0.07f);
        }
        for (int k = 0; k < 16; k += 4) Kick(g, s + k, 0.45f);
        // Steps 4 and 12 are the second and fourth beats, landing together with the kick.
        Snare(g, s + 4, 0.22f);
        Snare(g, s + 12, 0.22f);
    }
    // The notes run without a gap through all 128 steps. Step 64 starts the second half, where the
    // chords begin again under a different tune.
    const Note melody[] = {{0, 2, 74},   {2, 2, 79},   {4, 4, 83},   {8, 2, 81},   {10, 2, 79},
                           {12, 4, 81},  {16, 4, 78},  {20, 2, 81},  {22, 6, 86},  {28, 4, 81},
                           {32, 2, 79},  {34, 2, 83},  {36, 4, 88},  {40, 4, 86},  {44, 4, 83},
                           {48, 4, 84},  {52, 2, 83},  {54, 2, 81},  {56, 4, 79},  {60, 4, 76},
                           {64, 2, 74},  {66, 2, 79},  {68, 4, 83},  {72, 2, 86},  {74, 2, 83},
                           {76, 4, 79},  {80, 4, 81},  {84, 2, 78},  {86, 2, 81},  {88, 8, 86},
                           {96, 4, 88},  {100, 2, 86}, {102, 2, 83}, {104, 4, 79}, {108, 4, 83},
                           {112, 4, 81}, {116, 4, 79}, {120, 4, 78}, {124, 4, 81}};
    for (const Note& n : melody) Lead(g, n.step, n.length, n.note, 0.13f);
    return Finish(g);
}

}  // namespace engine::music
