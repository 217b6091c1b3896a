#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

// What the game asks of the machine. Every answer can be overridden (command line, console)
// so that tests can play offline or on a small device.
class Device {
public:
    static bool networkReachable();
    static int systemMemoryMB();
    static std::string operatingSystem();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static bool isPortrait() { return orientation() == ScreenOrientation::Portrait; }
    static const char* OrientationName(ScreenOrientation o);

    static void StartSpinner();
    static void StopSpinner();
    static bool spinnerOn();

    // Opens http and https links in the desktop's browser, without a shell; refuses the rest.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void Quit();
    // Logged here; the window backend rumbles a gamepad.
    static void Vibrate(int milliseconds);
    static void SetVibrateHandler(std::function<void(int)> handler);
    static int vibrations();

    static void OverrideNetwork(std::optional<bool> on);
    static void OverrideMemory(std::optional<int> mb);
    static void OverrideOS(std::optional<std::string> text);
    // Headless runs and tests: never start a browser.
    static void SetLinksDisabled(bool disabled);
    static void ResetOverrides();

    // Screen size in pixels; the backend sets it from the window, headless runs from the
    // orientation (1920x1080 or 1080x1920).
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int w, int h);
    static void SetHeadlessScreen(bool headless);
};

using Screen = Device;

}  // namespace engine
