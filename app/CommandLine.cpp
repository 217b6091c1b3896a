/*
 * Turns the argument list into the settings the program starts from, and holds the help text.
 * Parse walks the arguments once, left to right, through a chain of option names; an option that
 * takes a value pulls it from the list itself. Whole numbers go through ParseInt, while the slow
 * ad network's seconds may have a fraction. The first bad option or value ends the walk with a
 * message, and fields set by then stay set, so the result counts only when the message is empty.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/NumberText.h"

namespace {
// The whole value, a whole number in [lo, hi]: "1e10", "12abc" and values that would wrap fail.
bool ParseInt(const char* s, long long& out, long long lo = 0,
              long long hi = std::numeric_limits<int>::max()) {
    const auto n = engine::ParseWhole(s, lo, hi);
    // On failure out keeps what the caller put there.
    if (n) out = *n;
    return n.has_value();
}
}  // namespace

// Written by hand apart from the chain in Parse, so an option added or changed there needs its
// synopsis and its description changed here too.
const char* CommandLine::Usage() {
    return "usage: curbside [--flow mode|chapter] [--scene NAME|INDEX] [--headless] [--script "
           "FILE]\n"
           "                [--console] [--prefs PATH] [--settings PATH] [--seed N] [--offline]\n"
           "                [--ram MB] [--os TEXT]\n"
           "                [--windowed|--fullscreen] [--size WxH] [--version] [--help]\n"
           "                [--render] [--frames N] [--analytics-log PATH] [--demo] [--fps N]\n"
           "                [--ads house|none|flaky|slow SECONDS] [--level MODE N]\n"
           "\n"
           "  --flow F            front end: mode (main menu, seven modes) or chapter (five "
           "chapters)\n"
           "  --scene S           start in scene S (a name, or an index of the flow's build list)\n"
           "  --headless          no window, no sound; frames advance exactly 1/60 s\n"
           "  --script FILE       run an automation script (headless), then exit with its status\n"
           "  --console           read automation commands from standard input\n"
           "  --prefs PATH        preference store file; :memory: keeps nothing\n"
           "  --settings PATH     desktop settings file (volumes, keys, window); headless runs\n"
           "                      use the defaults and save nothing without it\n"
           "  --seed N            random seed (headless runs default to 1)\n"
           "  --offline           report no network\n"
           "  --ram MB, --os TEXT report this memory size and operating system\n"
           "  --windowed, --fullscreen, --size WxH   window mode and size (default 1280x720)\n"
           "  --render            headless with the offscreen renderer, for screenshots\n"
           "  --frames N          headless without a script: run N frames, then exit\n"
           "  --analytics-log P   where design events are appended as JSON lines\n"
           "  --demo              play the attract demo (used when there is no display)\n"
           "  --fps N             cap the window at N frames a second; 0 uncapped (for "
           "measuring)\n"
           "  --ads NETWORK       house ads: house (always fill, the default), none (never fill),\n"
           "                      flaky (fill at random, seeded by --seed), slow SECONDS (fill "
           "late)\n"
           "  --level MODE N      choose mode MODE and its level N (from 0) as the menu would,\n"
           "                      for --scene to start in (\"Advanced Parking\" 19)\n";
}

std::string CommandLine::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, so "--scene --headless" names a scene.
        // It returns null when the list has ended.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            // Moving i here makes the loop's own step land after the value, which is then not read
            // as an option.
            return argv[++i];
        };
        auto missing = [&](const std::string& opt) { return opt + " needs a value"; };
        long long n = 0;
        if (a == "--flow") {
            const char* v = value("flow");
            if (!v) return missing(a);
            flow = v;
            if (flow != "mode" && flow != "chapter")
                return "--flow must be mode or chapter, not " + flow;
        } else if (a == "--scene") {
            const char* v = value("scene");
            if (!v) return missing(a);
            scene = v;
            long long index = 0;
            // Only a scene made wholly of digits is an index: "12" passes, "3000000000" is past
            // the int range and refused, and "Level12" skips the check as a name. The parsed
            // number is dropped, since scene stays text and App converts it again when it loads.
            const bool digits =
                !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
            if (digits && !ParseInt(v, index))
                return "--scene index " + scene + " is past any build list";
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--render") {
            // Rendering implies headless, so App opens no window and makes an offscreen view
            // instead.
            headless = render = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--script") {
            const char* v = value("file");
            if (!v) return missing(a);
            script = v;
            headless = true;
        } else if (a == "--console") {
            console = true;
            // With both a script and the console asked for, App::RunHeadless reads standard input
            // and leaves the script alone.
            headless = true;
        } else if (a == "--prefs") {
            const char* v = value("path");
            if (!v) return missing(a);
            prefs = v;
        } else if (a == "--settings") {
            const char* v = value("path");
            if (!v) return missing(a);
            settings = v;
        } else if (a == "--analytics-log") {
            const char* v = value("path");
            if (!v) return missing(a);
            analyticsLog = v;
        } else if (a == "--ads") {
            const char* v = value("network");
            if (!v) return missing(a);
            ads = v;
            if (ads != "house" && ads != "none" && ads != "flaky" && ads != "slow")
                return "--ads must be house, none, flaky or slow, not " + ads;
            if (ads == "slow") {
                const char* secs = value("seconds");
                char* end = nullptr;
                // A missing value becomes -1, which the range test refuses.
                adsSlowSeconds = secs ? std::strtod(secs, &end) : -1.0;
                // The end pointer must have moved and reached the terminator, so "2.5" passes
                // while "2.5s" and an empty value fail. Writing the lower bound as a negated >=
                // also refuses "nan", for which every ordered comparison is false.
                if (!secs || !end || *end != '\0' || end == secs || !(adsSlowSeconds >= 0.0) ||
                    adsSlowSeconds > 3600.0)
                    return "--ads slow needs SECONDS (0 to 3600)";
            }
        } else if (a == "--seed") {
            const char* v = value("n");
            if (!v) return missing(a);
            // The range stops at the signed maximum, so the cast to unsigned below keeps the
            // value.
            if (!ParseInt(v, n, 0, std::numeric_limits<long long>::max()))
                return std::string("--seed needs a whole number, not ") + v;
            seed = static_cast<uint64_t>(n);
        } else if (a == "--offline") {
            offline = true;
        } else if (a == "--ram") {
            const char* v = value("mb");
            if (!v) return missing(a);
            if (!ParseInt(v, n, 0, 1 << 24)) return std::string("--ram needs megabytes, not ") + v;
            ram = static_cast<int>(n);
        } else if (a == "--os") {
            const char* v = value("text");
            if (!v) return missing(a);
            os = v;
        } else if (a == "--windowed") {
            // Being optional, this overrides the saved window mode only when given; of --windowed
            // and --fullscreen the later one wins.
            fullscreen = false;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return missing(a);
            const std::string wxh = v;
            const size_t x = wxh.find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at position 4 into "1280" and "720". The split is at the first x,
            // so "800x600x2" leaves "600x2", which is no whole number. The npos test must come
            // first, as the substr calls rely on a found x.
            if (x == std::string::npos || !ParseInt(wxh.substr(0, x).c_str(), w, 160, 16384) ||
                !ParseInt(wxh.substr(x + 1).c_str(), h, 120, 16384))
                return std::string("--size needs WIDTHxHEIGHT from 160x120 to 16384x16384, not ") +
                       v;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            sizeGiven = true;
        } else if (a == "--frames") {
            const char* v = value("n");
            if (!v) return missing(a);
            // Zero is accepted and runs no frames; the field's default of -1 is what makes App
            // choose 600.
            if (!ParseInt(v, n)) return std::string("--frames needs a whole number, not ") + v;
            frames = static_cast<int>(n);
        } else if (a == "--fps") {
            const char* v = value("n");
            if (!v) return missing(a);
            if (!ParseInt(v, n, 0, 1000)) return std::string("--fps needs 0 to 1000, not ") + v;
            fps = static_cast<int>(n);
        } else if (a == "--level") {
            // The two values must be pulled in this order, mode then number. A mode name with a
            // space has to arrive as one quoted argument.
            const char* m = value("mode");
            if (!m) return missing(a);
            const char* v = value("n");
            // Whether the mode exists and has this level is checked later, in App::Start, which
            // knows the mode table.
            if (!v || !ParseInt(v, n) || n < 0 || n > 9999)
                return "--level needs a mode name and a level number from 0";
            mode = m;
            level = static_cast<int>(n);
        } else if (a == "--version") {
            version = true;
        } else if (a == "--help" || a == "-h") {
            // The walk goes on after this, so a bad option later in the list still returns its
            // message.
            help = true;
        } else {
            // Bare words end here too, since no argument is accepted without an option before it.
            return "unknown option " + a + " (see --help)";
        }
    }
    return "";
}
