#pragma once
#include <string>
#include <vector>

namespace game {

enum class PrefType { Int, Float, Text };

// One saved key: its name (built keys show their parts in braces), type, the default every
// reader uses when it is absent, and the flow that owns it. Saved progress is an external
// interface: what one version writes the next must read, so names never change.
struct PrefKeyInfo {
    const char* pattern;
    PrefType type;
    int intDefault;
    const char* meaning;
    bool chapterFlow;
};

// The one table of preference keys, and the builders for the keys made of parts.
class PrefKeys {
public:
    static const std::vector<PrefKeyInfo>& All();

    // Mode menu flow.
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Controls = "Controls";  // "Steering", "Tilt", else arrow buttons
    static constexpr const char* Sound = "Sound";        // 0 on, 1 off; shared by both flows
    static constexpr const char* ModeSelectionInfo = "ModeSelectionInfo";
    static constexpr const char* Info360 = "360";
    static constexpr const char* OTTut = "OTTut";
    static constexpr const char* Tutorial = "Tutorial";
    static constexpr const char* respawnPointer = "respawnPointer";
    static constexpr const char* DrawlineCoins = "DrawlineCoins";
    static constexpr const char* TutorialEP = "TutorialEP";
    static constexpr const char* Money = "Money";
    static constexpr const char* CurrentPlayer = "CurrentPlayer";
    static constexpr const char* SoundVolume = "SoundVolume";
    static constexpr const char* TimesOfDay = "TimesOfDay";
    static constexpr const char* ZigzagShopItemDefault = "Van1Unlock";
    // Chapter menu flow.
    static constexpr const char* Score = "Score";
    static constexpr const char* LicenseScore = "LicenseScore";
    static constexpr const char* SelectedCar = "SelectedCar";
    static constexpr const char* Contolls = "Contolls";  // the chapter flow's own spelling
    static constexpr const char* Quality = "Quality";
    static constexpr const char* GraphicsSettled = "GraphicsSettled";
    static constexpr const char* Level = "Level";
    static constexpr const char* LevelCompleted = "LevelCompleted";
    static constexpr const char* Chapter = "Chapter";
    static constexpr const char* FirstTime = "FirstTime";

    static constexpr int kCompletedDefault = -1;  // P + "Completed" before any win

    // "Vehicle" + n, n >= 1 (vehicle 0 is always owned and has no key).
    static std::string Vehicle(int n);
    // P + "LevelsUnlocked" / P + "Completed" for a progress prefix ("DS", "BP", ...).
    static std::string LevelsUnlocked(const std::string& prefix);
    static std::string Completed(const std::string& prefix);
    // Active scene name + "_HighScore".
    static std::string HighScore(const std::string& sceneName);
    // Chapter flow: "Car" + n, the 40-level list's "Level" + n, and a chapter level's stars.
    static std::string Car(int n);
    static std::string LevelClear(int n);
    static std::string ChapterStars(const std::string& chapterLevelKey, int levelIndex);
};

// The steering choice held in "Controls"; any unexpected text means arrow buttons.
enum class ControlScheme { Steering, Tilt, Buttons };
ControlScheme ParseControls(const std::string& text);

}  // namespace game
