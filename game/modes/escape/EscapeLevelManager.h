#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/modes/escape/EscapeLot.h"
#include "game/modes/escape/EscapeSolver.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class CarEscapeAdManager;
class EscapeMoveHistory;

// The level manager's share of the escape scene: builds and turns on the lot of the session
// level from its level file, frames the camera on it, reports the launch, and serves the
// scene's reload and leave buttons (replay event, an interstitial on every second reload).
class EscapeLevelManager : public engine::Behaviour {
public:
    // Level files under assets/levels/, one per level index ("escape/00" ...).
    std::vector<std::string> levelsEP;
    engine::Ref<CarEscapeAdManager> carEscapeAdManager;
    engine::Ref<EscapeMoveHistory> moveHistory;
    engine::Ref<engine::GameObject> levelCompleteText, nextBtn;
    // The HUD title: names the level, so a player knows which lot the Next button brought.
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::GameObject> levelLayout;  // the lot that was built
    int par = 0;
    int statesExplored = 0;
    bool loading = false;  // a reload or the menu was asked for; the scene is on its way out

    static inline engine::Ref<EscapeLevelManager> instance;
    static constexpr float kLoadDelay = 1.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LoadLevel(const std::string& levelName);
    engine::Routine loadScene(std::string sceneName);

    const EscapeLot& lot() const { return lot_; }
    // Reads and checks a level file; throws engine::DataError naming the file.
    static EscapeLot ReadLot(const std::string& levelFile);

private:
    void Build(int level);
    void FrameCamera();
    EscapeLot lot_;
    float framedAspect_ = 0.0f;
};

}  // namespace game
