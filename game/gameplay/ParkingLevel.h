#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/gameplay/ParkingLevelData.h"

namespace game {

// One parking level of the driving scene: names its file under assets/levels/ and, the first
// time the level manager turns it on, reads the file and builds its props as children. It also
// places its "Start", "IntroFrom" and "IntroTo" children, which the level manager and the intro
// camera use as the start pose and the flight ends.
class ParkingLevel : public engine::Behaviour {
public:
    std::string file;  // "basic/01", relative to assets/levels, without ".json"

    // The level as read, or nothing when its file is missing or broken (logged once).
    const std::optional<ParkingLevelData>& data() const { return data_; }
    bool basic() const;
    static std::string PathOf(const std::string& file);

    void Awake() override;

private:
    void PlaceMarker(const char* child, glm::vec3 local, glm::vec3 lookAt);
    std::optional<ParkingLevelData> data_;
};

}  // namespace game
