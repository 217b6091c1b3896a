#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/modes/drawline/DrawlineLevelData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class DrawlineParking;

// Builds the Drawline levels from their data files when the scene loads: one inactive object
// per level holding its bay, hurdles and coins, plus its restart marker at the car's start,
// made from the scene's templates; and hands them to the level controller.
class DrawlineLevels : public engine::Behaviour {
public:
    // Under the assets folder, in level order: "levels/drawline/01.json", ...
    std::vector<std::string> levelFiles;
    engine::Ref<engine::GameObject> bayTemplate, hurdleTemplate, movingHurdleTemplate, coinTemplate,
        markerTemplate;
    engine::Ref<DrawlineParking> drawlineParking;
    // Shows the played level's title; the flash where the car is put back (shared by the markers).
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::GameObject> restartEffect;

    void Awake() override;
    void Start() override;
    // The data of every level as loaded (a level whose file failed is empty apart from its car
    // and bay at the origin).
    const std::vector<DrawlineLevelData>& data() const { return data_; }
    // The data of the level the first live instance built at `index`, or nullptr.
    static const DrawlineLevelData* Live(int index);

private:
    engine::GameObject* Build(const DrawlineLevelData& d, int index);
    std::vector<DrawlineLevelData> data_;
};

}  // namespace game
