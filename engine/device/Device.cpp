/*
 * Answers the game's questions about the machine and carries out its requests, such as opening a
 * link or vibrating. Everything but the network cache lives in one State object. Network, memory
 * and system name check for an override first and ask the system only when there is none. Link and
 * vibration requests are also recorded, so a test can see what was asked for without a browser or
 * a gamepad.
 */
#include "engine/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine {
namespace {
struct State {
    // An empty optional means that the machine is asked; a filled one is returned as it is.
    std::optional<bool> network;
    std::optional<int> memory;
    std::optional<std::string> os;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool spinner = false;
    bool linksDisabled = false;
    bool headlessScreen = true;
    int width = 1920, height = 1080;
    int vibrations = 0;
    std::vector<std::string> urls;
    std::function<void(int)> vibrate;
};
// Built on first use, so it is ready even for a call made during static initialisation.
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Device::networkReachable() {
    if (S().network) return *S().network;
    // The interfaces are asked at most every half second: callers ask every frame (the ad
    // network does), and the system call costs more than a whole frame of a busy level.
    using Clock = std::chrono::steady_clock;
    // The zero time point means not asked yet, which makes the first call query at once. An
    // override returns before this cache and leaves it unchanged.
    static Clock::time_point asked{};
    static bool seen = false;
    Clock::time_point now = Clock::now();
    if (asked != Clock::time_point{} && now - asked < std::chrono::milliseconds(500)) return seen;
    asked = now;
    ifaddrs* list = nullptr;
    // A failed query is cached as offline as well, so it is not retried until the half second is
    // over.
    if (getifaddrs(&list) != 0) return seen = false;
    bool up = false;
    // An interface may have no address, hence the null test, and loopback says nothing about a
    // network. The result means that some interface is up with an IP address, not that a server
    // can be reached.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK) &&
            (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            up = true;
    freeifaddrs(list);
    return seen = up;
}

int Device::systemMemoryMB() {
    if (S().memory) return *S().memory;
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Each pass reads a label and its number, then drops the unit and the rest of the line. A
    // total of 16384000 kB gives 16000.
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        in.ignore(256, '\n');
    }
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    // Dividing between the factors keeps the product small: 4194304 pages of 4096 bytes give 4096
    // * 4096 / 1024 = 16384 MB.
    return static_cast<int>(pages / 1024 * size / 1024);
}

std::string Device::operatingSystem() {
    if (S().os) return *S().os;
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

ScreenOrientation Device::orientation() { return S().orientation; }

void Device::SetOrientation(ScreenOrientation o) {
    S().orientation = o;
    if (S().headlessScreen) {
        bool portrait = o == ScreenOrientation::Portrait;
        S().width = portrait ? 1080 : 1920;
        S().height = portrait ? 1920 : 1080;
    }
}

const char* Device::OrientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::LandscapeLeft: return "landscape-left";
        case ScreenOrientation::LandscapeRight: return "landscape-right";
        case ScreenOrientation::Portrait: return "portrait";
    }
    return "";
}

void Device::StartSpinner() { S().spinner = true; }
void Device::StopSpinner() { S().spinner = false; }
bool Device::spinnerOn() { return S().spinner; }

bool Device::OpenURL(const std::string& url) {
    // rfind with position 0 tests only the start of the text, and the match is case-sensitive.
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.find_first_of(" \n\r\t") != std::string::npos) {
        Log::Warn("DEVICE", "refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    // Recorded before the start is tried, so the list also holds links that were only logged or
    // whose start failed, but not refused ones.
    S().urls.push_back(url);
    if (S().linksDisabled) {
        Log::Info("DEVICE", "would open " + url);
        return true;
    }
    // The link is one argument of xdg-open: no shell ever sees it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // The error comes back as the return value. Success means that the process was started, not
    // that a page opened.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Log::Warn("DEVICE", "could not start xdg-open for " + url);
        return false;
    }
    // Reap it without blocking the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

const std::vector<std::string>& Device::openedUrls() { return S().urls; }

void Device::Quit() {
    if (auto* rt = Runtime::Current()) rt->RequestQuit();
}

void Device::Vibrate(int ms) {
    S().vibrations++;
    Log::Info("DEVICE", "vibrate " + std::to_string(ms) + " ms");
    if (S().vibrate) S().vibrate(ms);
}
void Device::SetVibrateHandler(std::function<void(int)> h) { S().vibrate = std::move(h); }
int Device::vibrations() { return S().vibrations; }

void Device::OverrideNetwork(std::optional<bool> on) { S().network = on; }
void Device::OverrideMemory(std::optional<int> mb) { S().memory = mb; }
void Device::OverrideOS(std::optional<std::string> t) { S().os = std::move(t); }
void Device::SetLinksDisabled(bool d) { S().linksDisabled = d; }

// A fresh State also clears the recorded links, the vibration count, the spinner, the orientation
// and the screen size. The link switch, headless flag and vibration handler belong to how the
// program was started, so they are carried across.
void Device::ResetOverrides() {
    bool links = S().linksDisabled, headless = S().headlessScreen;
    auto vib = S().vibrate;
    S() = State{};
    S().linksDisabled = links;
    S().headlessScreen = headless;
    S().vibrate = vib;
}

int Device::screenWidth() { return S().width; }
int Device::screenHeight() { return S().height; }
void Device::SetScreenSize(int w, int h) {
    S().width = w;
    S().height = h;
}
void Device::SetHeadlessScreen(bool headless) { S().headlessScreen = headless; }

}  // namespace engine
