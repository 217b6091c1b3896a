#pragma once
#include <optional>
#include <string>

// What the player or a tool asked for on the command line.
struct CommandLine {
    std::string flow = "mode";
    std::string scene;  // name or index; empty: build index 0
    bool headless = false;
    bool render = false;  // headless but with the offscreen renderer (screenshots)
    bool demo = false;
    std::string script;
    bool console = false;
    std::string prefs;  // empty: the player's data folder
    // The desktop settings file; empty: the player's config folder in a window, none (defaults,
    // kept in memory) headless and in the demo.
    std::optional<std::string> settings;
    std::string analyticsLog;
    std::string ads = "house";  // the ad network: house, none, flaky or slow
    double adsSlowSeconds = 5.0;
    std::optional<uint64_t> seed;
    bool offline = false;
    std::optional<int> ram;
    std::optional<std::string> os;
    std::optional<bool> fullscreen;
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size was on the command line (else the saved window size holds)
    int frames = -1;         // headless without a script: how many frames to run
    std::optional<int> fps;  // window frame cap; 0 uncapped; unset: the "FrameRateCap" setting
    // A mode and 0-based level chosen as the menu would choose them (measuring a level).
    std::optional<std::string> mode;
    int level = 0;
    bool version = false, help = false;

    // Returns an error message for a bad option or value, empty when all is well.
    std::string Parse(int argc, char** argv);
    static const char* Usage();
};
