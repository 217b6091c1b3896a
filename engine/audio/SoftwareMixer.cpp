/*
 * Submit matches the held playheads to the wanted voices, and MixInto sums them into the output.
 * Voices last between calls, found again by id, while one-shots are queued once and leave when
 * finished. Neither method locks the lists they share, so the calls must not overlap.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <utility>

namespace engine {

void SoftwareMixer::Submit(const Mixdown& mix) {
    std::vector<Slot> next;
    next.reserve(mix.voices.size());
    for (const Voice& v : mix.voices) {
        if (!v.playing || !v.clip) continue;  // stopped: its playhead is dropped
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Slot& s) { return s.id == v.id; });
        Slot slot;
        slot.id = v.id;
        // Muting only zeroes the gain, so the voice keeps its slot and playhead.
        const float gain = v.mute ? 0.0f : v.volume;
        // A new id, a different clip object or a restart request begins a fresh playhead.
        if (it != voices_.end() && it->head.Clip() == v.clip.get() && !v.restart) {
            slot.head = std::move(it->head);  // carries on where it was, finished or not
            slot.head.SetGain(gain);
            slot.head.SetPitch(v.pitch);
            slot.head.SetLoop(v.loop);
        } else {
            slot.head.Start(v.clip, gain, v.pitch, v.loop);
        }
        next.push_back(std::move(slot));
    }
    // Voices missing from this mix go with the old list.
    voices_ = std::move(next);

    for (const OneShot& s : mix.oneShots) {
        if (!s.clip) continue;
        ClipPlayhead head;
        head.Start(s.clip, s.volume, 1.0f, false);
        oneShots_.push_back(std::move(head));
    }
}

void SoftwareMixer::MixInto(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    for (Slot& s : voices_) s.head.MixInto(out, frames, kChannels, sampleRate_);
    for (ClipPlayhead& h : oneShots_) h.MixInto(out, frames, kChannels, sampleRate_);
    // Finished voices stay in their slots, or the next Submit would start them again.
    std::erase_if(oneShots_, [](const ClipPlayhead& h) { return !h.Active(); });
    // Clamped after summing: 0.8 + 0.7 gives 1.0.
    for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int SoftwareMixer::SoundingVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Slot& s) { return s.head.Active(); }));
}

int SoftwareMixer::SoundingOneShots() const {
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [](const ClipPlayhead& h) { return h.Active(); }));
}

}  // namespace engine
