#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sound/SoundOutput.h"

namespace engine {
namespace {

// A clip that holds one level throughout, so what reaches the device reads back as a level.
std::shared_ptr<const AudioClip> Level(float level) {
    return std::make_shared<const AudioClip>("level", AudioClip::kDefaultRate, 1,
                                             std::vector<float>(AudioClip::kDefaultRate, level));
}

// SDL's "disk" driver writes what the device plays into a file instead of a sound card.
class SoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Per process: two suites may run at once on one machine.
        path_ = ::testing::TempDir() + "curbside_sound_output_" + std::to_string(getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // a block a millisecond: no need to wait long
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::remove(path_.c_str());
    }

    // Plays each frame's mixdown for a while and returns the loudest sample of each channel.
    std::pair<float, float> Peaks(const std::vector<Mixdown>& frames) {
        {
            SoundOutput out;
            EXPECT_FALSE(out.IsSilent());
            EXPECT_EQ(out.DeviceRate(), AudioClip::kDefaultRate);
            for (const Mixdown& mix : frames) {
                out.Update(mix);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        }
        std::ifstream in(path_, std::ios::binary);
        std::vector<float> samples;
        float s[2];
        while (in.read(reinterpret_cast<char*>(s), sizeof(s)))
            samples.insert(samples.end(), s, s + 2);
        EXPECT_GT(samples.size(), 20000u) << "the device played for 150 ms";
        std::pair<float, float> peak{0.0f, 0.0f};
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            peak.first = std::max(peak.first, std::abs(samples[i]));
            peak.second = std::max(peak.second, std::abs(samples[i + 1]));
        }
        return peak;
    }

    std::string path_;
};

Voice Looping(VoiceId id, const std::shared_ptr<const AudioClip>& clip, float volume) {
    Voice v;
    v.id = id;
    v.clip = clip;
    v.volume = volume;
    v.loop = true;
    v.playing = true;
    return v;
}

TEST_F(SoundOutputTest, TheDevicePlaysTheMixWithinItsChannels) {
    const struct {
        const char* what;
        int voices;    // looping voices, each `level` at `volume`
        int oneShots;  // one-shots started in the same frame, each `level` at `volume`
        float level, volume;
        bool mute;
        float peak;  // what both speakers get
    } cases[] = {
        {"a voice at half volume", 1, 0, 0.8f, 0.5f, false, 0.4f},
        {"a muted voice", 1, 0, 0.8f, 1.0f, true, 0.0f},
        {"a voice above full volume", 1, 0, 0.3f, 3.0f, false, 0.3f},
        {"more voices than channels: the extra wait", 20, 0, 0.04f, 1.0f, false, 0.64f},
        {"a one-shot", 0, 1, 0.6f, 0.5f, false, 0.3f},
        {"more one-shots than channels: the extra are dropped", 0, 20, 0.05f, 1.0f, false, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto clip = Level(c.level);
        Mixdown mix;
        for (int i = 0; i < c.voices; ++i) {
            mix.voices.push_back(Looping(static_cast<VoiceId>(i + 1), clip, c.volume));
            mix.voices.back().mute = c.mute;
        }
        for (int i = 0; i < c.oneShots; ++i) mix.oneShots.push_back({clip, c.volume});
        const auto [left, right] = Peaks({mix});
        EXPECT_NEAR(left, c.peak, 0.01f);
        EXPECT_NEAR(right, c.peak, 0.01f);
    }
}

// A source that starts while every voice channel is taken waits: the voices already heard keep
// their channels even when the newcomer comes first in the frame's list.
TEST_F(SoundOutputTest, VoicesHeardKeepTheirChannelsOverANewcomer) {
    const auto quiet = Level(0.04f), loud = Level(0.3f);
    Mixdown full;
    for (int i = 1; i <= SoundOutput::kVoiceChannels; ++i)
        full.voices.push_back(Looping(static_cast<VoiceId>(i), quiet, 1.0f));
    Mixdown crowded = full;
    crowded.voices.insert(crowded.voices.begin(), Looping(100, loud, 1.0f));
    const auto [left, right] = Peaks({full, crowded});
    EXPECT_NEAR(left, 0.04f * SoundOutput::kVoiceChannels, 0.01f) << "the loud newcomer waits";
    EXPECT_NEAR(right, 0.04f * SoundOutput::kVoiceChannels, 0.01f);
}

}  // namespace
}  // namespace engine
