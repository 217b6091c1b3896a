/*
 * Computes eased progress from normalised time with closed-form curves, and maps curve names to
 * enum values and back and loop names to enum values. No state is kept between calls, so callers
 * may evaluate any t in any order. The three bounce curves share one helper that is mirrored or
 * halved as needed, and both curve name lookups walk one constant table.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the usual overshoot, about 10 %

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct Named {
    const char* name;
    EaseType type;
};
// Searched from the top in both directions, so a new EaseType needs a row here or FromName can't
// find it and Name reports it as "linear".
constexpr Named kNames[] = {
    {"linear", EaseType::Linear},
    {"spring", EaseType::Spring},
    {"easeInQuad", EaseType::EaseInQuad},
    {"easeOutQuad", EaseType::EaseOutQuad},
    {"easeInOutQuad", EaseType::EaseInOutQuad},
    {"easeInCubic", EaseType::EaseInCubic},
    {"easeOutCubic", EaseType::EaseOutCubic},
    {"easeInOutCubic", EaseType::EaseInOutCubic},
    {"easeInSine", EaseType::EaseInSine},
    {"easeOutSine", EaseType::EaseOutSine},
    {"easeInOutSine", EaseType::EaseInOutSine},
    {"easeInExpo", EaseType::EaseInExpo},
    {"easeOutExpo", EaseType::EaseOutExpo},
    {"easeInOutExpo", EaseType::EaseInOutExpo},
    {"easeInCirc", EaseType::EaseInCirc},
    {"easeOutCirc", EaseType::EaseOutCirc},
    {"easeInOutCirc", EaseType::EaseInOutCirc},
    {"easeInBack", EaseType::EaseInBack},
    {"easeOutBack", EaseType::EaseOutBack},
    {"easeInOutBack", EaseType::EaseInOutBack},
    {"easeInBounce", EaseType::EaseInBounce},
    {"easeOutBounce", EaseType::EaseOutBounce},
    {"easeInOutBounce", EaseType::EaseInOutBounce},
};

// The size test must come first: this form of std::equal reads as many characters from b as a has.
// The casts keep negative char values out of std::tolower, where they would be undefined.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
    // The clamp also keeps the square roots and fractional powers below in their domain; a t above
    // 1 would make 1 - t negative and give NaN in Spring.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case EaseType::Linear:
            return t;
        // At t = 0.5 the sine term adds about 0.157 to t and the last factor is 1.6, giving about
        // 1.05, already past the end.
        case EaseType::Spring: {
            // Overshoots early and settles with a few shrinking swings.
            float v =
                (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                (1.0f + 1.2f * (1.0f - t));
            return t >= 1.0f ? 1.0f : v;
        }
        case EaseType::EaseInQuad:
            return t * t;
        case EaseType::EaseOutQuad:
            return t * (2.0f - t);
        // The in-out curves squeeze the ease-in shape into the first half and its mirror into the
        // second, meeting at 0.5. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case EaseType::EaseInOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case EaseType::EaseInCubic:
            return t * t * t;
        case EaseType::EaseOutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case EaseType::EaseInOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case EaseType::EaseInSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseType::EaseOutSine:
            return std::sin(t * kPi / 2.0f);
        case EaseType::EaseInOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // The power alone never reaches the end value: 2^-10 is about 0.001 at t = 0. The explicit
        // end cases in the expo curves remove that small jump.
        case EaseType::EaseInExpo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case EaseType::EaseOutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseType::EaseInOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case EaseType::EaseInCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::EaseOutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::EaseInOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case EaseType::EaseInBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case EaseType::EaseOutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        // u runs from 0 to 2, one unit per half. The overshoot is scaled up by 1.525 because each
        // half is drawn at half height; both branches give 0.5 at u = 1.
        case EaseType::EaseInOutBack: {
            float s = kBack * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case EaseType::EaseInBounce:
            return 1.0f - OutBounce(1.0f - t);
        case EaseType::EaseOutBounce:
            return OutBounce(t);
        // At t = 0.25 the helper is read at 0.5, giving 0.765625, so the result is about 0.117.
        case EaseType::EaseInOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

std::optional<EaseType> Ease::FromName(std::string_view name) {
    for (const auto& n : kNames)
        if (SameName(n.name, name)) return n.type;
    return std::nullopt;
}

const char* Ease::Name(EaseType type) {
    for (const auto& n : kNames)
        if (n.type == type) return n.name;
    return "linear";
}

std::optional<LoopType> Ease::LoopFromName(std::string_view name) {
    if (SameName(name, "none")) return LoopType::None;
    if (SameName(name, "loop")) return LoopType::Loop;
    if (SameName(name, "pingPong")) return LoopType::PingPong;
    return std::nullopt;
}

float Ease::Punch(float t) {
    // Without this the curve would end at about 0.0014 instead of 0 and leave the object slightly
    // displaced.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // Reaches the full amount at the first swing (t = 0.075), each swing smaller after that.
    constexpr float kPeriod = 0.3f;
    // A quarter period is 0.075, where the exponent is 0.75 - 0.75 = 0 and the sine is 1. The next
    // swings are about -0.354 at t = 0.225 and 0.125 at t = 0.375.
    return std::pow(2.0f, 0.75f - 10.0f * t) * std::sin(t * 2.0f * kPi / kPeriod);
}

}  // namespace engine
