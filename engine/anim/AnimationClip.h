#pragma once
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace engine {

class GameObject;

// What a state does at the end of its clip.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

}  // namespace engine

ENGINE_ENUM(engine::WrapMode, {"Once", engine::WrapMode::Once}, {"Loop", engine::WrapMode::Loop},
            {"PingPong", engine::WrapMode::PingPong},
            {"ClampForever", engine::WrapMode::ClampForever})

namespace engine {

// One keyframed property of the clip's object or of a child below it.
//   path: child path from the animated object ("" = the object itself)
//   property: "position", "rotation" (Euler degrees), "scale" (all local), "active",
//             "color" (every colour target on that object: material, image, text), or
//             "Type.field" for any reflected number, flag, vector or colour field
//   keys: [[time, v...], ...] sorted by time; one value for numbers and flags, three for
//         vectors, four for colours
//   interpolation: "linear", "step" or "smooth" ("active" always steps)
struct AnimationTrack {
    std::string path;
    std::string property;
    std::vector<std::vector<float>> keys;
    std::string interpolation = "linear";

    static void Reflect(RecordReflect<AnimationTrack>& r) {
        r.field("path", &AnimationTrack::path)
            .field("property", &AnimationTrack::property)
            .field("keys", &AnimationTrack::keys)
            .field("interpolation", &AnimationTrack::interpolation);
    }
};

// Calls an operation by name on the animated object when playback passes `time`. A numeric
// parameter is sent as a number, other text as text, none when empty.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::string parameter;

    static void Reflect(RecordReflect<AnimationEvent>& r) {
        r.field("time", &AnimationEvent::time)
            .field("function", &AnimationEvent::function)
            .field("parameter", &AnimationEvent::parameter);
    }
};

// A named clip of keyframed tracks and timed events, written in scene or prefab data.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; 0 = the time of the last key or event
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    static void Reflect(RecordReflect<AnimationClip>& r) {
        r.field("name", &AnimationClip::name)
            .field("length", &AnimationClip::length)
            .field("wrapMode", &AnimationClip::wrapMode)
            .field("tracks", &AnimationClip::tracks)
            .field("events", &AnimationClip::events);
    }

    float Duration() const;
    // Puts every track's value at `time` (clamped to the clip) onto `root` and its children.
    void Sample(GameObject* root, float time) const;
    // Calls the events passed when playback went from `from` to `to` (either direction):
    // times in (from, to] forward, [to, from) backward.
    void FireEvents(GameObject* root, float from, float to) const;
};

}  // namespace engine
