#include "engine/audio/SynthScore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

#include "engine/audio/SynthVoice.h"

namespace engine {
namespace {

// Frames mixed at a time: a small float buffer per playing stream.
constexpr int kBlock = 256;

struct ScoreData {
    int frames = 0;
    bool loop = false;
    std::vector<SynthScore::Event> events;
    std::vector<int> byStart;  // event indices in order of their first frame
    float drive = 0.0f, norm = 1.0f;
    std::vector<synth::Biquad> filters;  // at rest, as each playing starts them
    int fadeFrames = 0;
    size_t mostVoices = 0;  // notes sounding at once, at most
    bool scaled = false;
    float scale = 1.0f;

    // The level of frame `frame` (mixed and filtered to `x`) as ClipSynth's Saturate and
    // FadeOut leave it.
    float Shaped(float x, int64_t frame) const {
        float s = drive > 0.0f ? synth::Saturated(x, drive, norm) : x;
        const int64_t fromEnd = frames - 1 - frame;
        if (fromEnd < fadeFrames) s *= synth::FadeGain(fromEnd, fadeFrames);
        return s;
    }
    // ... and Normalize after them.
    int16_t Finished(float x, int64_t frame) const {
        float s = Shaped(x, frame);
        if (scaled) s *= scale;
        return AudioClip::ToSample(s);
    }
};

// A note sounding in the stream.
struct Live {
    int event = 0;
    int delay = 0;  // frames into the current block before its first sample
    int left = 0;   // samples still to come
    std::variant<synth::ToneVoice, synth::NoiseVoice> voice;
};

Live StartVoice(const SynthScore::Event& e, int index, int delay) {
    auto make = [&]() -> decltype(Live::voice) {
        if (const auto* tone = std::get_if<ToneDef>(&e.def)) return synth::ToneVoice(*tone);
        return synth::NoiseVoice(std::get<NoiseDef>(e.def), e.rng);
    };
    return Live{index, delay, e.count, make()};
}

// Mixes the notes of a score block by block, following them round the loop. Each frame's
// notes are added in the order the recipe wrote them, as ClipSynth adds them, so the float
// sums, and so the samples, are exactly the whole clip's.
class ScoreMixer {
public:
    // Room for every note that sounds at once is made here, so the device's thread does not
    // allocate while it mixes.
    ScoreMixer(std::shared_ptr<const ScoreData> data, std::vector<Live> ringing)
        : data_(std::move(data)), live_(std::move(ringing)) {
        live_.reserve(data_->mostVoices);
    }

    // Raw mix of frames [pos, pos + n); n never crosses the end of the clip.
    void Mix(float* out, int n) {
        const ScoreData& d = *data_;
        while (next_ < d.byStart.size() && d.events[d.byStart[next_]].start < pos_ + n) {
            const int index = d.byStart[next_++];
            const SynthScore::Event& e = d.events[index];
            Live l = StartVoice(e, index, static_cast<int>(e.start - pos_));
            // A one-shot's note that starts before the clip: its early samples are not heard.
            for (; l.delay < 0 && l.left > 0; ++l.delay, --l.left)
                std::visit([](auto& v) { v.Next(); }, l.voice);
            l.delay = std::max(l.delay, 0);
            auto at = std::upper_bound(live_.begin(), live_.end(), index,
                                       [](int i, const Live& v) { return i < v.event; });
            live_.insert(at, std::move(l));
        }
        mostVoices_ = std::max(mostVoices_, live_.size());
        std::fill(out, out + n, 0.0f);
        for (Live& l : live_) {
            const int k = std::min(n - l.delay, l.left);
            float* o = out + l.delay;
            std::visit(
                [&](auto& v) {
                    for (int j = 0; j < k; ++j) o[j] += v.Next();
                },
                l.voice);
            l.left -= k;
            l.delay = 0;
        }
        std::erase_if(live_, [](const Live& l) { return l.left <= 0; });
        pos_ += n;
        if (pos_ == d.frames) {
            pos_ = 0;
            next_ = 0;
            // A loop's tails ring on into its start; a one-shot played again starts silent.
            if (!d.loop) live_.clear();
        }
    }

    int64_t Position() const { return pos_; }
    const std::vector<Live>& Ringing() const { return live_; }
    size_t MostVoices() const { return mostVoices_; }

private:
    std::shared_ptr<const ScoreData> data_;
    std::vector<Live> live_;
    size_t mostVoices_ = 0;
    size_t next_ = 0;
    int64_t pos_ = 0;
};

class ScoreStream final : public ClipStream {
public:
    ScoreStream(std::shared_ptr<const ScoreData> data, std::vector<Live> ringing)
        : data_(data), mixer_(std::move(data), std::move(ringing)), filters_(data_->filters) {}

    void Read(int16_t* out, int frames) override {
        const ScoreData& d = *data_;
        while (frames > 0) {
            const int64_t left = d.frames - mixer_.Position();
            const int n = static_cast<int>(std::min<int64_t>({frames, kBlock, left}));
            const int64_t at = mixer_.Position();
            if (at == 0) filters_ = d.filters;  // a one-shot played again starts them at rest
            mixer_.Mix(block_, n);
            for (int i = 0; i < n; ++i) {
                float x = block_[i];
                for (synth::Biquad& f : filters_) x = f.Process(x);
                out[i] = d.Finished(x, at + i);
            }
            out += n;
            frames -= n;
        }
    }

private:
    std::shared_ptr<const ScoreData> data_;
    ScoreMixer mixer_;
    std::vector<synth::Biquad> filters_;
    float block_[kBlock];
};

class ScoreSource final : public ClipStreamSource {
public:
    ScoreSource(std::shared_ptr<const ScoreData> data, std::vector<Live> ringing)
        : data_(std::move(data)), ringing_(std::move(ringing)) {}
    std::unique_ptr<ClipStream> Open() const override {
        return std::make_unique<ScoreStream>(data_, ringing_);
    }

private:
    std::shared_ptr<const ScoreData> data_;
    std::vector<Live> ringing_;  // the notes of a loop's end still sounding at its first frame
};

}  // namespace

SynthScore::SynthScore(int frames, bool loop, uint32_t seed)
    : frames_(std::max(frames, 1)), loop_(loop), seed_(seed), rng_(seed ? seed : 1u) {}

SynthScore::SynthScore(float seconds, bool loop, uint32_t seed)
    : SynthScore(static_cast<int>(std::lround(seconds * ClipSynth::Rate())), loop, seed) {}

void SynthScore::Tone(const ToneDef& def) {
    events_.push_back(
        {def, synth::StartFrame(def.start), synth::ToneVoice(def).Count(), 0, draws_});
    draws_ = 0;
}

void SynthScore::Noise(const NoiseDef& def) {
    const int count = synth::NoiseVoice(def, rng_).Count();
    events_.push_back({def, synth::StartFrame(def.start), count, rng_, draws_});
    draws_ = 0;
    // The next burst draws on where this one leaves the generator, as in ClipSynth.
    for (int i = 0; i < count; ++i) synth::Random(rng_);
}

float SynthScore::Random() {
    ++draws_;
    return synth::Random(rng_);
}

AudioClip SynthScore::Whole(std::string name) const {
    ClipSynth synth(frames_, loop_, seed_);
    for (const Event& e : events_) {
        for (int i = 0; i < e.draws; ++i) synth.Random();
        if (const auto* tone = std::get_if<ToneDef>(&e.def))
            synth.Tone(*tone);
        else
            synth.Noise(std::get<NoiseDef>(e.def));
    }
    for (const MixFilter& f : filters_) synth.Filter(f.kind, f.cutoff, f.q);
    if (drive_ > 0.0f) synth.Saturate(drive_);
    if (fade_ > 0.0f) synth.FadeOut(fade_);
    if (peak_ > 0.0f) synth.Normalize(peak_);
    return synth.Finish(std::move(name));
}

AudioClip SynthScore::Streamed(std::string name) const {
    if (loop_ && !filters_.empty()) return Whole(std::move(name));
    auto data = std::make_shared<ScoreData>();
    for (const MixFilter& f : filters_) {
        data->filters.emplace_back();
        data->filters.back().Set(f.kind, f.cutoff, f.q);
    }
    data->frames = frames_;
    data->loop = loop_;
    data->drive = drive_;
    if (drive_ > 0.0f) data->norm = 1.0f / std::tanh(drive_);
    if (fade_ > 0.0f)
        data->fadeFrames = std::min(frames_, static_cast<int>(fade_ * ClipSynth::Rate()));
    // How far into the clip the notes wrapped round from its end reach.
    int64_t tailEnd = 0;
    for (const Event& e : events_) {
        if (e.count <= 0) continue;
        Event kept = e;
        if (loop_) {
            if (e.count > frames_) return Whole(std::move(name));
            kept.start = ((e.start % frames_) + frames_) % frames_;
            tailEnd = std::max(tailEnd, kept.start + e.count - frames_);
        } else if (e.start >= frames_ || e.start + e.count <= 0) {
            continue;  // wholly outside the clip
        }
        data->byStart.push_back(static_cast<int>(data->events.size()));
        data->events.push_back(std::move(kept));
    }
    std::stable_sort(data->byStart.begin(), data->byStart.end(),
                     [&](int a, int b) { return data->events[a].start < data->events[b].start; });

    // One pass from silence: it ends with the notes ringing where the loop starts again, and
    // holds the mix of every frame past the wrapped tails; the frames under them come after.
    float loudest = 0.0f;
    std::vector<float> block(kBlock);
    auto measure = [&](ScoreMixer& mixer, int64_t upTo, int64_t countFrom) {
        std::vector<synth::Biquad> filters = data->filters;
        for (int64_t at = 0; at < upTo;) {
            const int n = static_cast<int>(std::min<int64_t>(kBlock, upTo - at));
            mixer.Mix(block.data(), n);
            for (int i = 0; i < n; ++i) {
                float x = block[i];
                for (synth::Biquad& f : filters) x = f.Process(x);
                if (at + i >= countFrom)
                    loudest = std::max(loudest, std::fabs(data->Shaped(x, at + i)));
            }
            at += n;
        }
    };
    ScoreMixer first(data, {});
    measure(first, frames_, tailEnd);
    std::vector<Live> ringing = loop_ ? first.Ringing() : std::vector<Live>{};
    data->mostVoices = first.MostVoices();
    if (tailEnd > 0) {
        ScoreMixer wrapped(data, ringing);
        measure(wrapped, tailEnd, 0);
        data->mostVoices = std::max(data->mostVoices, wrapped.MostVoices());
    }
    if (peak_ > 0.0f && loudest > 0.0f) {
        data->scaled = true;
        data->scale = peak_ / loudest;
    }
    auto source = std::make_shared<ScoreSource>(std::move(data), std::move(ringing));
    return AudioClip(std::move(name), ClipSynth::Rate(), 1, frames_, std::move(source));
}

}  // namespace engine
