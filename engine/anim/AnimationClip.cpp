/*
 * Turns a clip's keyframes into values on a game object and sends the clip's timed events. Sample
 * finds each track's target, has Evaluate work out the value at the clamped time, then writes it
 * through a transform, active or colour setter, or through ApplyField, which goes by reflection.
 * FireEvents is independent of Sample and remembers nothing between calls, so the caller must pass
 * the exact stretch of time that playback covered.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/ColorTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// Each key holds its time first and its values after it. An empty result tells Sample to leave the
// property alone.
std::vector<float> Evaluate(const AnimationTrack& track, float t, bool step) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    auto valuesOf = [](const std::vector<float>& k) {
        return std::vector<float>(k.begin() + 1, k.end());
    };
    if (keys.front().empty()) return {};
    if (t <= keys.front()[0]) return valuesOf(keys.front());
    if (t >= keys.back()[0]) return valuesOf(keys.back());
    // The two tests above leave t strictly between the first and last key, so the search stops at
    // the first key not earlier than t.
    size_t hi = 1;
    while (hi < keys.size() && keys[hi][0] < t) ++hi;
    const auto& a = keys[hi - 1];
    const auto& b = keys[hi];
    if (step || track.interpolation == "step") return valuesOf(a);
    float span = b[0] - a[0];
    // With keys at 1 and 3, t = 1.5 gives f = 0.25, which "smooth" eases to 0.15625. Keys sharing
    // a time have no span to divide by, hence the test.
    float f = span > 0.0f ? (t - a[0]) / span : 1.0f;
    if (track.interpolation == "smooth") f = f * f * (3.0f - 2.0f * f);
    // Both sizes count the leading time, hence the minus one; a longer key's extra values are
    // dropped.
    std::vector<float> out(std::min(a.size(), b.size()) - 1);
    for (size_t i = 0; i < out.size(); ++i) out[i] = a[i + 1] + (b[i + 1] - a[i + 1]) * f;
    return out;
}

// A single value fills all three axes, so a scale key of [0, 2] means (2, 2, 2).
glm::vec3 Vec3(const std::vector<float>& v) {
    if (v.size() >= 3) return {v[0], v[1], v[2]};
    if (v.size() == 1) return glm::vec3(v[0]);
    return glm::vec3(0.0f);
}

// Three values make an opaque colour; fewer fall back to white.
Color ColorOf(const std::vector<float>& v) {
    if (v.size() >= 4) return {v[0], v[1], v[2], v[3]};
    if (v.size() == 3) return {v[0], v[1], v[2], 1.0f};
    return Color::White();
}

void ApplyField(GameObject* go, const std::string& property, const std::vector<float>& v) {
    // Splits at the first dot. Without one, both the type and the field lookup get the whole
    // string, because npos + 1 wraps to 0.
    size_t dot = property.find('.');
    const TypeInfo* type = TypeRegistry::Get().Find(property.substr(0, dot));
    if (!type) {
        Log::Warn("ANIM", "track property \"" + property + "\": no component type by that name");
        return;
    }
    Component* c = go->GetComponent(type);
    if (!c) return;  // the object lacks it; animation data may be shared by several objects
    std::string field = property.substr(dot + 1);
    const FieldInfo* info = type->FindField(field);
    if (!info) {
        Log::Warn("ANIM", "track property \"" + property + "\": " + type->name +
                              " has no field \"" + field + "\"");
        return;
    }
    Value value;
    // The field's type decides how a lone number is sent: flags switch above 0.5 and integers
    // round to nearest, so 2.6 becomes 3.
    if (v.size() == 1) {
        if (info->typeName == "bool")
            value = v[0] > 0.5f;
        else if (info->typeName == "int" || info->typeName == "int64")
            value = std::lround(v[0]);
        else
            value = v[0];
    } else {
        value = Value::array();
        for (float f : v) value.push_back(f);
    }
    // A value the field rejects is logged here, so the clip's remaining tracks still apply.
    try {
        type->SetField(c, field, value);
    } catch (const DataError& e) {
        Log::Warn("ANIM", "track property \"" + property + "\": " + e.what());
    }
}

}  // namespace

// A positive length wins even when keys lie beyond it. Otherwise the latest time counts: a last
// key at 2 and an event at 2.5 give 2.5.
float AnimationClip::Duration() const {
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const auto& t : tracks)
        if (!t.keys.empty() && !t.keys.back().empty()) end = std::max(end, t.keys.back()[0]);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    time = std::clamp(time, 0.0f, Duration());
    for (const auto& track : tracks) {
        GameObject* go = root;
        if (!track.path.empty()) {
            Transform* t = root->transform()->Find(track.path);
            if (!t) continue;
            go = t->gameObject();
        }
        const std::string& p = track.property;
        const bool isActive = p == "active";
        std::vector<float> v = Evaluate(track, time, isActive);
        if (v.empty()) continue;
        Transform* tr = go->transform();
        if (p == "position" || p == "localPosition")
            tr->SetLocalPosition(Vec3(v));
        else if (p == "rotation" || p == "localEulerAngles")
            tr->SetLocalRotation(math::FromEuler(Vec3(v)));
        else if (p == "scale" || p == "localScale")
            tr->SetLocalScale(Vec3(v));
        else if (isActive) {
            // Compares first, so that sampling every frame calls SetActive only on a change.
            if (go->activeSelf() != (v[0] > 0.5f)) go->SetActive(v[0] > 0.5f);
        } else if (p == "color") {
            for (const auto& slot : ColorTargets::Collect(go, false))
                ColorTargets::Set(slot, ColorOf(v));
        } else
            ApplyField(go, p, v);
    }
}

void AnimationClip::FireEvents(GameObject* root, float from, float to) const {
    if (!root || events.empty() || from == to) return;
    std::vector<const AnimationEvent*> due;
    for (const auto& e : events) {
        // One end is left out so that adjoining calls don't repeat an event: going 0 to 1 and then
        // 1 to 2, an event at 1 fires in the first call only.
        bool passed = from < to ? (e.time > from && e.time <= to) : (e.time >= to && e.time < from);
        if (passed) due.push_back(&e);
    }
    // Events may be listed in any order; those with equal times keep their list order.
    std::stable_sort(due.begin(), due.end(), [&](auto* a, auto* b) {
        return from < to ? a->time < b->time : a->time > b->time;
    });
    // An event's handler may destroy the object, so the reference is tested before each send.
    Ref<GameObject> keep(root);
    for (const AnimationEvent* e : due) {
        if (!keep) return;
        OpArg arg;
        if (!e->parameter.empty()) {
            char* end = nullptr;
            double d = std::strtod(e->parameter.c_str(), &end);
            // Only text that strtod consumes entirely counts as a number: "12" is sent as 12,
            // "12px" as text.
            if (end && *end == '\0')
                arg = d;
            else
                arg = e->parameter;
        }
        if (!Runtime::Current()->SendMessage(keep.get(), e->function, arg))
            Log::Warn("ANIM", "event \"" + e->function + "\" of clip \"" + name +
                                  "\": no component on \"" + keep->name + "\" has that operation");
    }
}

}  // namespace engine
