// Writes what the software mixer makes of a fixed run of the game's sounds to a WAV file, so
// two builds can be compared by ear or byte for byte: music across its loop points and a
// restart, the engine loop gliding in pitch, one-shots over them, a mute and a volume change.
//   curbside_mixwav OUT.wav [SECONDS]   (default 20 s, 32-bit float stereo, 44.1 kHz)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoftwareMixer.h"

namespace {

using engine::ClipLibrary;
using engine::Mixdown;
using engine::OneShot;
using engine::SoftwareMixer;
using engine::Voice;

constexpr int kRate = 44100;
constexpr int kFramesPerTick = kRate / 60;  // one game frame's worth

void Put(std::FILE* f, const void* p, size_t n) { std::fwrite(p, 1, n, f); }
void Put32(std::FILE* f, uint32_t v) { Put(f, &v, 4); }
void Put16(std::FILE* f, uint16_t v) { Put(f, &v, 2); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.wav [SECONDS]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
    const int ticks = static_cast<int>(seconds * 60.0);

    SoftwareMixer mixer(kRate);
    std::vector<float> pcm;
    std::vector<float> block(static_cast<size_t>(kFramesPerTick) * SoftwareMixer::kChannels);
    const auto menu = ClipLibrary::Get("menu_music");
    const auto game = ClipLibrary::Get("game_music");
    const auto engineLoop = ClipLibrary::Get("engine");
    for (int tick = 0; tick < ticks; ++tick) {
        const double t = tick / 60.0;
        Mixdown mix;
        // Menu music over its 10 s loop point, then gone.
        if (t < 12.0) {
            Voice v{.id = 1, .clip = menu, .volume = 0.8f, .loop = true, .playing = true};
            v.mute = t >= 4.0 && t < 5.0;
            mix.voices.push_back(v);
        }
        // Game music a little fast, so it passes its 16 s loop point, restarted at 16 s.
        if (t >= 1.0) {
            Voice v{.id = 2,
                    .clip = game,
                    .volume = t < 9.0 ? 0.3f : 0.7f,
                    .pitch = 1.25f,
                    .loop = true,
                    .playing = true};
            v.restart = tick == 16 * 60;
            mix.voices.push_back(v);
        }
        // The engine revving up and down.
        if (t >= 2.0 && t < 15.0) {
            const float rev = static_cast<float>((t - 2.0) / 13.0);
            Voice v{.id = 3,
                    .clip = engineLoop,
                    .volume = 0.4f,
                    .pitch = 0.8f + 1.6f * rev * (1.0f - rev) * 4.0f,
                    .loop = true,
                    .playing = true};
            mix.voices.push_back(v);
        }
        const struct {
            int tick;
            const char* clip;
        } shots[] = {{150, "horn"},    {300, "coin"},  {420, "countdown"}, {700, "crash"},
                     {840, "success"}, {1000, "fail"}, {1100, "click"}};
        for (const auto& s : shots)
            if (tick == s.tick) mix.oneShots.push_back(OneShot{ClipLibrary::Get(s.clip), 0.9f});
        mixer.Submit(mix);
        mixer.MixInto(block.data(), kFramesPerTick);
        pcm.insert(pcm.end(), block.begin(), block.end());
    }

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * sizeof(float));
    Put(f, "RIFF", 4);
    Put32(f, 36 + bytes);
    Put(f, "WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 3);  // IEEE float
    Put16(f, SoftwareMixer::kChannels);
    Put32(f, kRate);
    Put32(f, kRate * SoftwareMixer::kChannels * 4);
    Put16(f, SoftwareMixer::kChannels * 4);
    Put16(f, 32);
    Put(f, "data", 4);
    Put32(f, bytes);
    Put(f, pcm.data(), bytes);
    std::fclose(f);
    std::printf("%s: %.1f s, %zu frames\n", argv[1], seconds, pcm.size() / 2);
    return 0;
}
