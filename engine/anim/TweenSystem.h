#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "engine/anim/ColorTargets.h"
#include "engine/anim/Tween.h"
#include "engine/core/EngineSystem.h"

namespace engine {

enum class TweenKind {
    MoveTo,
    MoveFrom,
    MoveBy,
    RotateTo,
    RotateBy,
    ScaleTo,
    ScaleFrom,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    ColorTo,
    FadeTo,
    Value,
};

// Runs the tweens of one runtime after LateUpdate; Tween's static calls land here.
class TweenSystem : public EngineSystem {
public:
    struct Request {
        TweenKind kind = TweenKind::MoveTo;
        GameObject* target = nullptr;
        glm::vec3 value{0.0f};
        Color color;
        float from = 0.0f, to = 0.0f;
        float time = 1.0f;
        std::function<void(float)> onUpdate;
        TweenOptions options;
    };

    static TweenSystem* Get();
    TweenId Add(Request request);
    void Stop(GameObject* go);
    void Stop(TweenId id);
    void StopAll();
    bool IsRunning(TweenId id) const;
    int Count(GameObject* go) const;

    void AfterLateUpdate(float dt) override;
    void OnRestart() override { StopAll(); }

private:
    enum class Channel { Position, Rotation, Scale, Color, None };
    struct Active {
        TweenId id = 0;
        Ref<GameObject> target;
        Request req;
        Channel channel = Channel::None;
        bool started = false;
        bool done = false;
        float delayLeft = 0.0f;
        float elapsed = 0.0f;
        bool backwards = false;  // the return stroke of a ping-pong
        glm::vec3 start{0.0f}, end{0.0f};
        glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<ColorTargets::Slot> slots;
        std::vector<Color> startColors, endColors;
    };

    static Channel ChannelOf(TweenKind kind);
    void Begin(Active& t);
    void Apply(Active& t, float progress);
    // Puts punch and shake tweens back where they began before another takes their channel.
    void Restore(Active& t);
    glm::vec3 Jitter(const glm::vec3& amount);

    std::vector<Active> tweens_;
    std::vector<Active> pending_;  // added while the list is being walked
    bool iterating_ = false;
    TweenId nextId_ = 1;
    std::mt19937 rng_{20240601u};  // own stream: shakes do not disturb the game's random draws
};

}  // namespace engine
