#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenArgs.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

using TweenId = uint64_t;

// How a tween runs besides its target and duration.
struct TweenOptions {
    float delay = 0.0f;                     // seconds before it starts (once, not per loop)
    EaseType ease = EaseType::EaseOutExpo;  // ignored by punch and shake
    LoopType loop = LoopType::None;         // looping tweens never complete
    bool ignoreTimeScale = false;           // real time: runs on while the game is paused
    bool isLocal = false;                   // move and rotate in the parent's space
    bool includeChildren = true;            // colour and fade tweens
    std::function<void()> onComplete;
    std::string onCompleteOp;  // operation sent to onCompleteTarget (or the object)
    Ref<GameObject> onCompleteTarget;
};

// Value animation of objects over time. Tweens advance after LateUpdate, on game time unless
// asked for real time, pause while their object is inactive and die with it. A new tween of a
// channel (position, rotation, scale, colour) replaces the running one on that object once it
// starts. Times are seconds; rotations are Euler degrees.
class Tween {
public:
    static TweenId MoveTo(GameObject* go, const glm::vec3& position, float time,
                          const TweenOptions& o = {});
    // Jumps to `position` and comes back to where the object stood.
    static TweenId MoveFrom(GameObject* go, const glm::vec3& position, float time,
                            const TweenOptions& o = {});
    static TweenId MoveBy(GameObject* go, const glm::vec3& amount, float time,
                          const TweenOptions& o = {});
    static TweenId RotateTo(GameObject* go, const glm::vec3& euler, float time,
                            const TweenOptions& o = {});
    static TweenId RotateBy(GameObject* go, const glm::vec3& degrees, float time,
                            const TweenOptions& o = {});
    static TweenId ScaleTo(GameObject* go, const glm::vec3& scale, float time,
                           const TweenOptions& o = {});
    static TweenId ScaleFrom(GameObject* go, const glm::vec3& scale, float time,
                             const TweenOptions& o = {});
    // Punch: a decaying wobble by `amount` (local space) that ends exactly where it began.
    static TweenId PunchPosition(GameObject* go, const glm::vec3& amount, float time,
                                 const TweenOptions& o = {});
    static TweenId PunchRotation(GameObject* go, const glm::vec3& degrees, float time,
                                 const TweenOptions& o = {});
    static TweenId PunchScale(GameObject* go, const glm::vec3& amount, float time,
                              const TweenOptions& o = {});
    // Shake: random offsets up to `amount` (local space), fading out, ending where it began.
    static TweenId ShakePosition(GameObject* go, const glm::vec3& amount, float time,
                                 const TweenOptions& o = {});
    static TweenId ShakeRotation(GameObject* go, const glm::vec3& degrees, float time,
                                 const TweenOptions& o = {});
    static TweenId ShakeScale(GameObject* go, const glm::vec3& amount, float time,
                              const TweenOptions& o = {});
    // Colour of every registered coloured component (ColorTargets) on the object.
    static TweenId ColorTo(GameObject* go, const Color& color, float time,
                           const TweenOptions& o = {});
    // Alpha only; each component keeps its own colour.
    static TweenId FadeTo(GameObject* go, float alpha, float time, const TweenOptions& o = {});
    // Any number, handed to `onUpdate` each frame; lives as long as `owner`.
    static TweenId ValueTo(GameObject* owner, float from, float to, float time,
                           std::function<void(float)> onUpdate, const TweenOptions& o = {});

    // Parameters by name: "position"/"scale"/"rotation"/"amount"/"color"/"alpha" (or "x", "y",
    // "z"), "time", "delay", "easetype", "looptype", "oncomplete" (callback or operation name),
    // "oncompletetarget", "islocal", "ignoretimescale", "includechildren".
    static TweenId MoveTo(GameObject* go, const TweenArgs& args);
    static TweenId MoveFrom(GameObject* go, const TweenArgs& args);
    static TweenId MoveBy(GameObject* go, const TweenArgs& args);
    static TweenId RotateTo(GameObject* go, const TweenArgs& args);
    static TweenId RotateBy(GameObject* go, const TweenArgs& args);
    static TweenId ScaleTo(GameObject* go, const TweenArgs& args);
    static TweenId ScaleFrom(GameObject* go, const TweenArgs& args);
    static TweenId PunchPosition(GameObject* go, const TweenArgs& args);
    static TweenId PunchRotation(GameObject* go, const TweenArgs& args);
    static TweenId PunchScale(GameObject* go, const TweenArgs& args);
    static TweenId ShakePosition(GameObject* go, const TweenArgs& args);
    static TweenId ShakeRotation(GameObject* go, const TweenArgs& args);
    static TweenId ShakeScale(GameObject* go, const TweenArgs& args);
    static TweenId ColorTo(GameObject* go, const TweenArgs& args);
    static TweenId FadeTo(GameObject* go, const TweenArgs& args);
    static TweenOptions OptionsFrom(const TweenArgs& args);

    // Stops without completing: the object stays where the tween left it.
    static void Stop(GameObject* go);
    static void Stop(TweenId id);
    static void StopAll();
    static bool IsTweening(GameObject* go);
    static bool IsRunning(TweenId id);
    // Tweens alive (waiting or running), on one object or on all when go is null.
    static int Count(GameObject* go = nullptr);
};

}  // namespace engine
