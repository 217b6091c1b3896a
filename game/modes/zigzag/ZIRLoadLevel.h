#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The runner's scene buttons: load a named scene, play this one again, or open a link, each
// after a click sound, an optional transition and `loadDelay` seconds, at normal game speed.
class ZIRLoadLevel : public engine::Behaviour {
public:
    float loadDelay = 1.0f;  // seconds of game time
    std::string urlName, levelName;
    std::string soundLoad;  // clip name
    std::string soundSourceTag = "GameController";
    engine::Ref<engine::GameObject> soundSource;
    engine::Ref<engine::GameObject> transition;  // template spawned when loading

    void Start() override;
    void LoadLevel();
    void RestartLevel();
    void LoadURL();
    void ExecuteLoadLevel();
    void ExecuteRestartLevel();
    void ExecuteLoadURL();

private:
    void Begin(bool spawnTransition, const char* then);
};

}  // namespace game
