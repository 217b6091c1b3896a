#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The shapes a tween can follow from start (0) to end (1).
enum class EaseType {
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
};

// How a tween carries on after reaching its end.
enum class LoopType { None, Loop, PingPong };

class Ease {
public:
    // Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1, overshooting curves leave [0, 1]
    // in between.
    static float Evaluate(EaseType type, float t);
    // "linear", "spring", "easeOutBack", ... (case does not matter); empty for unknown names.
    static std::optional<EaseType> FromName(std::string_view name);
    static const char* Name(EaseType type);
    static std::optional<LoopType> LoopFromName(std::string_view name);
    // A decaying wobble that starts and ends at 0: the offset curve of punch tweens.
    static float Punch(float t);
};

}  // namespace engine
