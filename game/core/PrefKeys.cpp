/*
 * Lists the saved preference keys with their types and defaults, builds the names that contain a
 * number, prefix or scene, and turns the saved steering text into an enum. The builders don't
 * consult the table, so a new kind of key needs both its row and its builder, spelled alike.
 * Readers pass their own default when they load a key, and it has to agree with the row.
 */
#include "game/core/PrefKeys.h"

namespace game {

// Braces mark a part to be filled in, so a pattern is not itself a saved key: {P}Completed stands
// for DSCompleted, BPCompleted and so on. The default is an int whatever the type, so the 0 in a
// Text row carries no text. The -1 of {P}Completed is repeated as kCompletedDefault, which
// LevelProgress reads; change both together. The last value is false for the mode flow and true
// for the chapter flow.
const std::vector<PrefKeyInfo>& PrefKeys::All() {
    static const std::vector<PrefKeyInfo> keys{
        // Mode menu flow and the modes it loads.
        {"Coins", PrefType::Int, 0, "coin balance", false},
        {"Vehicle{n}", PrefType::Int, 0, "1 when garage vehicle n (1..) is owned", false},
        {"{P}LevelsUnlocked", PrefType::Int, 0, "highest unlocked level index of mode prefix P",
         false},
        {"{P}Completed", PrefType::Int, -1, "highest level completed in an unbroken run from 0",
         false},
        {"Controls", PrefType::Text, 0, "Steering, Tilt or Buttons (anything else: buttons)",
         false},
        {"Sound", PrefType::Int, 0, "0 sound on, 1 off; shared by both flows", false},
        {"ModeSelectionInfo", PrefType::Int, 0, "1 once the mode-selection hint was shown", false},
        {"360", PrefType::Int, 0, "1 once the garage drag hint was shown", false},
        {"OTTut", PrefType::Int, 0, "1 once the one-touch tutorial was shown", false},
        {"Tutorial", PrefType::Int, 0, "1 once the Drawline tutorial was shown", false},
        {"respawnPointer", PrefType::Int, 0, "1 once the Drawline restart hint was shown", false},
        {"DrawlineCoins", PrefType::Int, 0, "coins picked up in Drawline levels", false},
        {"TutorialEP", PrefType::Int, 0, "1 once the Escape tutorial was shown", false},
        {"Money", PrefType::Int, 0, "money of the zigzag runner", false},
        {"{scene}_HighScore", PrefType::Int, 0, "best zigzag score of the scene", false},
        {"CurrentPlayer", PrefType::Int, 0, "chosen zigzag vehicle (default: designer-set)", false},
        {"SoundVolume", PrefType::Float, 1, "zigzag sound switch (default: the source's volume)",
         false},
        {"TimesOfDay", PrefType::Int, 0, "next zigzag scene variant (default: designer-set)",
         false},
        {"Van1Unlock", PrefType::Int, 0, "zigzag shop item lock (key designer-set per item)",
         false},
        // Chapter menu flow.
        {"Score", PrefType::Int, 0, "coin balance of the chapter flow", true},
        {"LicenseScore", PrefType::Int, 0, "accumulated driving-licence score", true},
        {"SelectedCar", PrefType::Int, 0, "vehicle driven in the chapter flow", true},
        {"Car{n}", PrefType::Int, 0, "1 when chapter garage vehicle n (1..11) is owned", true},
        {"Contolls", PrefType::Text, 0, "steer, tilt or buttons", true},
        {"Quality", PrefType::Text, 0, "low, medium or high", true},
        {"GraphicsSettled", PrefType::Int, 0, "1 once the automatic quality was chosen", true},
        {"{chapterLevelKey}", PrefType::Int, 0, "chosen level of the chapter, 1..10", true},
        {"{chapterLevelKey}{i}Stars", PrefType::Int, 0, "best stars of chapter level i + 1", true},
        {"{chapterCompletedKey}", PrefType::Int, 0, "highest level of the chapter completed", true},
        {"dockyardUnlocked", PrefType::Text, 0, "yes opens chapter 2", true},
        {"constructionUnlocked", PrefType::Text, 0, "yes opens chapter 3", true},
        {"Level", PrefType::Int, 0, "chosen level of the 40-level list", true},
        {"LevelCompleted", PrefType::Int, 0, "highest Level completed", true},
        {"Level{n}", PrefType::Text, 0, "Clear once level n of the 40-level list is done", true},
        {"Chapter", PrefType::Int, 0, "page the 40-level list opens", true},
        {"Chapter_2_Coins_Spend", PrefType::Int, 0, "rank badge 2 in the chapter garage", true},
        {"Chapter_3_Coins_Spend", PrefType::Int, 0, "rank badge 3 in the chapter garage", true},
        {"FirstTime", PrefType::Int, 0, "1 once the first-level instruction was offered", true},
        {"HoodCamera", PrefType::Int, 0, "hood view unlocked for good", true},
        {"LeftCam", PrefType::Int, 0, "left view unlocked for good", true},
        {"RightCam", PrefType::Int, 0, "right view unlocked for good", true},
        {"OrbitCamera", PrefType::Int, 0, "orbit view unlocked for good", true},
        {"WheelCamera", PrefType::Int, 0, "a side view unlocked for good", true},
        {"HoodCameraTemp", PrefType::Int, 0, "one-time hood unlock in force", true},
        {"WheelCameraTemp", PrefType::Int, 0, "one-time wheel unlock in force", true},
        {"OrbitCameraTemp", PrefType::Int, 0, "one-time orbit unlock in force", true},
        {"HoodCameraSelected", PrefType::Int, 0, "hood view ticked for play", true},
        {"LeftCamSelect", PrefType::Int, 0, "left view ticked for play", true},
        {"RightCamSelect", PrefType::Int, 0, "right view ticked for play", true},
        {"WheelCameraSelected", PrefType::Int, 0, "wheel view ticked for play", true},
        {"OrbitCameraSelected", PrefType::Int, 0, "orbit view ticked for play", true},
        {"BackCamera", PrefType::Int, 0, "back camera available for good", true},
        {"BackCameraTemp", PrefType::Int, 0, "back camera available once", true},
    };
    return keys;
}

// The number is not checked: 0 would build Vehicle0, which falls outside the documented range.
std::string PrefKeys::Vehicle(int n) { return "Vehicle" + std::to_string(n); }
// LevelsUnlocked("DS") gives DSLevelsUnlocked. After a first win on level 0 it holds 1, while the
// matching Completed key holds 0.
std::string PrefKeys::LevelsUnlocked(const std::string& prefix) {
    return prefix + "LevelsUnlocked";
}
// Level 0 is a real level, so an absent key has to read as -1; a default of 0 would look like a
// win on the first level.
std::string PrefKeys::Completed(const std::string& prefix) { return prefix + "Completed"; }
// The scene name goes in unchanged, spaces included: Zigzag Parking gives Zigzag
// Parking_HighScore. Renaming a scene would therefore lose sight of its saved score.
std::string PrefKeys::HighScore(const std::string& sceneName) { return sceneName + "_HighScore"; }
// Separate from Vehicle: Car3 and Vehicle3 are two keys, one for each flow's garage.
std::string PrefKeys::Car(int n) { return "Car" + std::to_string(n); }
// LevelClear(3) gives Level3, a Text key. The plain Level key is an Int holding the chosen level,
// so the two must not be read alike.
std::string PrefKeys::LevelClear(int n) { return "Level" + std::to_string(n); }
// levelIndex is 0-based while the chapter's level key holds 1 to 10, so callers subtract one:
// level 1 of BasicMode1Level is stored under BasicMode1Level0Stars and level 10 under
// BasicMode1Level9Stars. Passing the 1-based number would touch the next level's stars.
std::string PrefKeys::ChapterStars(const std::string& chapterLevelKey, int levelIndex) {
    return chapterLevelKey + std::to_string(levelIndex) + "Stars";
}

// The match is exact and case-sensitive, so tilt in lower case, like an empty text, gives Buttons.
// That makes it fit for the Controls key only: the chapter flow's Contolls key is listed with
// lower-case words, which would all come out as Buttons.
ControlScheme ParseControls(const std::string& text) {
    if (text == "Steering") return ControlScheme::Steering;
    if (text == "Tilt") return ControlScheme::Tilt;
    return ControlScheme::Buttons;
}

}  // namespace game
