/*
 * Stores named tween parameters of mixed types and converts them on reading. Each reader accepts
 * the stored types that make sense for it and gives an empty or null result for the rest, which
 * lets callers fall back or warn. Names are lowercased both when stored and when looked up.
 */
#include "engine/anim/TweenArgs.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Integers and floats are stored as double, so one check covers them. A bool isn't treated as a
// number, though flag() does accept numbers.
std::optional<float> TweenValue::number() const {
    if (auto* d = std::get_if<double>(&v_)) return static_cast<float>(*d);
    return std::nullopt;
}

std::optional<bool> TweenValue::flag() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* d = std::get_if<double>(&v_)) return *d != 0.0;
    return std::nullopt;
}

// A transform gives its world position as of this call, and a number fills all three components. A
// null transform matches no case and gives an empty result.
std::optional<glm::vec3> TweenValue::vec3() const {
    if (auto* v = std::get_if<glm::vec3>(&v_)) return *v;
    if (auto* t = std::get_if<Transform*>(&v_); t && *t) return (*t)->position();
    if (auto* d = std::get_if<double>(&v_)) return glm::vec3(static_cast<float>(*d));
    return std::nullopt;
}

std::optional<Color> TweenValue::color() const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return std::nullopt;
}

// An unknown name and an unsuitable type both come back empty, so callers can't tell them apart.
std::optional<EaseType> TweenValue::ease() const {
    if (auto* e = std::get_if<EaseType>(&v_)) return *e;
    if (auto* s = std::get_if<std::string>(&v_)) return Ease::FromName(*s);
    return std::nullopt;
}

std::optional<LoopType> TweenValue::loop() const {
    if (auto* l = std::get_if<LoopType>(&v_)) return *l;
    if (auto* s = std::get_if<std::string>(&v_)) return Ease::LoopFromName(*s);
    return std::nullopt;
}

GameObject* TweenValue::object() const {
    if (auto* g = std::get_if<GameObject*>(&v_)) return *g;
    if (auto* t = std::get_if<Transform*>(&v_); t && *t) return (*t)->gameObject();
    return nullptr;
}

Transform* TweenValue::transform() const {
    if (auto* t = std::get_if<Transform*>(&v_)) return *t;
    if (auto* g = std::get_if<GameObject*>(&v_); g && *g) return (*g)->transform();
    return nullptr;
}

// Goes through Set so that repeated names collapse and the last one wins: "time" = 1 then "Time" =
// 2 leaves one entry holding 2.
TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string, TweenValue>> entries) {
    for (const auto& [name, value] : entries) Set(name, value);
}

void TweenArgs::Set(const std::string& name, TweenValue value) {
    std::string key = Lower(name);
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

// Returns a pointer into the vector, so a later Set that adds an entry may invalidate it.
const TweenValue* TweenArgs::Find(const std::string& name) const {
    std::string key = Lower(name);
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

// The fallback covers a wrong type as well as a missing name: text "2" isn't parsed.
float TweenArgs::Number(const std::string& name, float fallback) const {
    const TweenValue* v = Find(name);
    return v && v->number() ? *v->number() : fallback;
}

bool TweenArgs::Flag(const std::string& name, bool fallback) const {
    const TweenValue* v = Find(name);
    return v && v->flag() ? *v->flag() : fallback;
}

}  // namespace engine
