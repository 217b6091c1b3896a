#pragma once
#include <array>

namespace engine {

// The engine's systems in the order they are built and called each frame (and told of a
// restart), written once. Each system registers under its name here; a package above the
// engine (vehicles, SDK stand-ins, game services) registers after a named one instead.
inline constexpr std::array kEngineSystems = {
    "PointerRouter",             // input: presses and releases reach colliders and widgets
    "EventSystem",               // widgets: hover, press, click, keyboard navigation
    "GraphicsSystem",            // materials, quality and render settings
    "PrefabLibrary",             // templates, before anything that registers or places one
    "PhysicsWorld",              // fixed step: simulation, trigger and collision callbacks
    "ColliderPointerRaycaster",  // casts into the world built just before it
    "TweenSystem",               // after LateUpdate
    "AnimationSystem",           // after Update and the routines
    "AudioSystem",               // late: tween and animation events may play sounds
    "SceneManager",              // end of frame: scene loads that are due
};

}  // namespace engine
