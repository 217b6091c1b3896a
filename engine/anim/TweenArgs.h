#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"

namespace engine {

class GameObject;
class Transform;

// One named tween parameter: a number, flag, text, vector, colour, curve, loop mode, object,
// transform or callback, as callers write them inline.
class TweenValue {
public:
    using Callback = std::function<void()>;
    TweenValue(bool v) : v_(v) {}
    TweenValue(int v) : v_(static_cast<double>(v)) {}
    TweenValue(float v) : v_(static_cast<double>(v)) {}
    TweenValue(double v) : v_(v) {}
    TweenValue(const char* v) : v_(std::string(v)) {}
    TweenValue(std::string v) : v_(std::move(v)) {}
    TweenValue(const glm::vec3& v) : v_(v) {}
    TweenValue(const Color& v) : v_(v) {}
    TweenValue(EaseType v) : v_(v) {}
    TweenValue(LoopType v) : v_(v) {}
    TweenValue(GameObject* v) : v_(v) {}
    TweenValue(Transform* v) : v_(v) {}
    template <class F>
    requires(std::is_invocable_v<F> && !std::is_pointer_v<std::decay_t<F>>) TweenValue(F f)
        : v_(Callback(std::move(f))) {}

    std::optional<float> number() const;
    std::optional<bool> flag() const;
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    // A vector, or the local/world position of a transform given in its place.
    std::optional<glm::vec3> vec3() const;
    std::optional<Color> color() const;
    std::optional<EaseType> ease() const;
    std::optional<LoopType> loop() const;
    GameObject* object() const;
    Transform* transform() const;
    const Callback* callback() const { return std::get_if<Callback>(&v_); }

private:
    std::variant<bool, double, std::string, glm::vec3, Color, EaseType, LoopType, GameObject*,
                 Transform*, Callback>
        v_;
};

// Tween parameters by name ("scale", "time", "easetype", "looptype", "delay", "oncomplete"...);
// names are matched without regard to case.
class TweenArgs {
public:
    TweenArgs() = default;
    TweenArgs(std::initializer_list<std::pair<std::string, TweenValue>> entries);
    void Set(const std::string& name, TweenValue value);
    const TweenValue* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

    float Number(const std::string& name, float fallback) const;
    bool Flag(const std::string& name, bool fallback) const;

private:
    std::vector<std::pair<std::string, TweenValue>> entries_;
};

}  // namespace engine
