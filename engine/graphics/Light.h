#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Color.h"

namespace engine {

enum class LightKind { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

}  // namespace engine

ENGINE_ENUM(engine::LightKind, {"Directional", engine::LightKind::Directional},
            {"Point", engine::LightKind::Point}, {"Spot", engine::LightKind::Spot})
ENGINE_ENUM(engine::LightShadows, {"None", engine::LightShadows::None},
            {"Hard", engine::LightShadows::Hard}, {"Soft", engine::LightShadows::Soft})

namespace engine {

// A light in the scene. A directional light shines along its object's forward (+z); the
// renderer takes the first enabled one as the sun.
class Light : public Behaviour {
public:
    LightKind lightType = LightKind::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // metres, point and spot lights
    float spotAngle = 30.0f;  // degrees, spot lights
    LightShadows shadows = LightShadows::Soft;

    // Where the light travels, in world space.
    glm::vec3 direction() const;
    // The first enabled directional light of the loaded scenes, or nullptr.
    static Light* Sun();
};

}  // namespace engine
