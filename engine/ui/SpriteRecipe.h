#pragma once
#include <glm/vec4.hpp>

namespace engine::ui {

// The shapes and icons sprites are drawn from.
enum class SpriteShape {
    RoundRect,
    Circle,
    Ring,
    Gradient,
    Frame,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Star,
    Lock,
    Tick,
    Cross,
    Coin,
    Gear,
    SoundOn,
    SoundOff,
    SteeringWheel,
    Pedal,
    Home,
    Pause,
    Play,
    Restart,
    Next,
    Cart,
    Car,
    Camera,
    Video,
    Hand,
    Trophy,
    LevelBadge
};

// A small vector description of a sprite: what to draw and in which colours.
struct SpriteRecipe {
    SpriteShape shape = SpriteShape::RoundRect;
    glm::vec4 color{1.0f};
    glm::vec4 color2{1.0f};  // gradient end (bottom) or the icon's second colour
    float radius = 0.0f;     // corner radius, 0..0.5 of the smaller side
    float thickness = 0.1f;  // rings, frames and strokes, 0..1 of the size
    int number = 0;          // level badges
};

}  // namespace engine::ui
