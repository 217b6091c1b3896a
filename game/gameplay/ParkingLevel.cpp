/*
 * Turns a level file into live props below the object that carries this component. Awake parses
 * the file, has ToNode describe the props, builds that tree in the template scene and instantiates
 * it here, then poses three marker children from the parsed numbers. On a data error it stops
 * before the markers and data() stays empty.
 */
#include "game/gameplay/ParkingLevel.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

namespace game {

std::string ParkingLevel::PathOf(const std::string& file) {
    return engine::Assets::Path("levels/" + file + ".json");
}

// Matches at position 0 only, so "basic/01" counts and "x/basic/01" does not.
bool ParkingLevel::basic() const { return file.rfind("basic/", 0) == 0; }

void ParkingLevel::Awake() {
    const std::string path = PathOf(file);
    try {
        data_ = ParkingLevelData::Load(path);
        engine::SceneLoader loader(*engine::Runtime::Current());
        // Built once as a template, then copied in, so the props wake like any placed object.
        engine::GameObject* tmpl =
            loader.BuildTree(data_->ToNode(basic(), file.rfind("advanced/", 0) == 0),
                             engine::Runtime::Current()->templateScene(), path);
        engine::Instantiate(tmpl, transform());
        engine::Destroy(tmpl);
    } catch (const engine::DataError& e) {
        // The scene still comes up: an empty lot the player can leave through the pause menu.
        engine::Log::Error("LEVEL", e.what());
        // The error may come from building the tree, after data_ was filled, so it is emptied here
        // to report no level.
        data_.reset();
        return;
    }
    const auto& d = *data_;
    // The look-at point lies one metre ahead of the start: yaw 0 gives +z, yaw 90 gives +x.
    float yaw = glm::radians(d.startYaw);
    PlaceMarker("Start", {d.start.x, 0.05f, d.start.y},
                {d.start.x + std::sin(yaw), 0.05f, d.start.y + std::cos(yaw)});
    glm::vec3 bay{d.bay.x, 0.0f, d.bay.y};
    PlaceMarker("IntroFrom", d.introFrom, bay);
    glm::vec3 car{d.start.x, 1.0f, d.start.y};
    PlaceMarker("IntroTo", d.introTo, car + (bay - car) * 0.35f);
}

void ParkingLevel::PlaceMarker(const char* child, glm::vec3 local, glm::vec3 lookAt) {
    engine::Transform* t = transform()->Find(child);
    if (!t) t = engine::CreateGameObject(child, transform())->transform();
    t->SetLocalPosition(local);
    glm::vec3 dir = lookAt - local;
    if (glm::length(dir) > 1e-3f) {
        // Objects face +z; the up axis stays up.
        float yaw = std::atan2(dir.x, dir.z);
        // A positive turn about +x tips +z downward, hence the minus sign to look up at a higher
        // target.
        float pitch = -std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
        t->SetLocalRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                            glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
    }
}

ENGINE_REFLECT(ParkingLevel, engine::Behaviour) { r.field("file", &ParkingLevel::file); }

}  // namespace game
