/*
 * Front end for starting, stopping and querying tweens; the animation itself is left to
 * TweenSystem. By-name calls turn their arguments into a value, a time and options, then call the
 * typed overload, which packs a request and hands it to the system. Starting calls return 0 when
 * there is no system or no object, and stops and queries then do nothing or report none. The only
 * state touched here is the object's current transform, read to fill in axes the caller left out.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Kind = TweenKind;

// Shared by the tweens whose value is a vector; its meaning (a target, an offset, degrees or a
// scale) depends on kind alone. Colour, fade and number tweens fill other request fields and so
// build their own.
TweenId Start(Kind kind, GameObject* go, const glm::vec3& value, float time,
              const TweenOptions& o) {
    TweenSystem* sys = TweenSystem::Get();
    if (!sys || !go) return 0;
    TweenSystem::Request r;
    r.kind = kind;
    r.target = go;
    r.value = value;
    r.time = time;
    r.options = o;
    return sys->Add(std::move(r));
}

// The vector a by-name call names: one of `keys`, else per-axis "x", "y", "z" over `base`.
glm::vec3 VectorArg(const TweenArgs& args, std::initializer_list<const char*> keys,
                    const glm::vec3& base, const char* call) {
    // The first key that converts to a vector wins, and any axis entries are then ignored. A plain
    // number counts as a vector with equal components, so "scale" = 2 gives (2, 2, 2). A value of
    // an unusable type falls through to the axes.
    for (const char* k : keys)
        if (const TweenValue* v = args.Find(k))
            if (auto vec = v->vec3()) return *vec;
    // Axes not named keep their base value: with base (1, 2, 3) and only "y" = 5 the result is (1,
    // 5, 3).
    glm::vec3 out = base;
    bool any = false;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        if (const TweenValue* v = args.Find(axes[i]); v && v->number()) {
            out[i] = *v->number();
            any = true;
        }
    // Only a warning: base is still returned and the tween still starts, towards the current value
    // or with a zero amount. The message reads the first key, so keys must not be empty.
    if (!any)
        Log::Warn("TWEEN", std::string(call) + ": no target value given; add \"" + *keys.begin() +
                               "\" or \"x\"/\"y\"/\"z\"");
    return out;
}

// One second when "time" is absent or not a number.
float TimeArg(const TweenArgs& args) { return args.Number("time", 1.0f); }

}  // namespace

TweenId Tween::MoveTo(GameObject* go, const glm::vec3& p, float time, const TweenOptions& o) {
    return Start(Kind::MoveTo, go, p, time, o);
}
TweenId Tween::MoveFrom(GameObject* go, const glm::vec3& p, float time, const TweenOptions& o) {
    return Start(Kind::MoveFrom, go, p, time, o);
}
TweenId Tween::MoveBy(GameObject* go, const glm::vec3& a, float time, const TweenOptions& o) {
    return Start(Kind::MoveBy, go, a, time, o);
}
TweenId Tween::RotateTo(GameObject* go, const glm::vec3& e, float time, const TweenOptions& o) {
    return Start(Kind::RotateTo, go, e, time, o);
}
TweenId Tween::RotateBy(GameObject* go, const glm::vec3& d, float time, const TweenOptions& o) {
    return Start(Kind::RotateBy, go, d, time, o);
}
TweenId Tween::ScaleTo(GameObject* go, const glm::vec3& s, float time, const TweenOptions& o) {
    return Start(Kind::ScaleTo, go, s, time, o);
}
TweenId Tween::ScaleFrom(GameObject* go, const glm::vec3& s, float time, const TweenOptions& o) {
    return Start(Kind::ScaleFrom, go, s, time, o);
}
TweenId Tween::PunchPosition(GameObject* go, const glm::vec3& a, float time,
                             const TweenOptions& o) {
    return Start(Kind::PunchPosition, go, a, time, o);
}
TweenId Tween::PunchRotation(GameObject* go, const glm::vec3& d, float time,
                             const TweenOptions& o) {
    return Start(Kind::PunchRotation, go, d, time, o);
}
TweenId Tween::PunchScale(GameObject* go, const glm::vec3& a, float time, const TweenOptions& o) {
    return Start(Kind::PunchScale, go, a, time, o);
}
TweenId Tween::ShakePosition(GameObject* go, const glm::vec3& a, float time,
                             const TweenOptions& o) {
    return Start(Kind::ShakePosition, go, a, time, o);
}
TweenId Tween::ShakeRotation(GameObject* go, const glm::vec3& d, float time,
                             const TweenOptions& o) {
    return Start(Kind::ShakeRotation, go, d, time, o);
}
TweenId Tween::ShakeScale(GameObject* go, const glm::vec3& a, float time, const TweenOptions& o) {
    return Start(Kind::ShakeScale, go, a, time, o);
}

TweenId Tween::ColorTo(GameObject* go, const Color& color, float time, const TweenOptions& o) {
    TweenSystem* sys = TweenSystem::Get();
    if (!sys || !go) return 0;
    TweenSystem::Request r;
    r.kind = Kind::ColorTo;
    r.target = go;
    r.color = color;
    r.time = time;
    r.options = o;
    return sys->Add(std::move(r));
}

// The alpha travels in the request's `to` field, which ValueTo also uses for its end value;
// `color` stays at its default.
TweenId Tween::FadeTo(GameObject* go, float alpha, float time, const TweenOptions& o) {
    TweenSystem* sys = TweenSystem::Get();
    if (!sys || !go) return 0;
    TweenSystem::Request r;
    r.kind = Kind::FadeTo;
    r.target = go;
    r.to = alpha;
    r.time = time;
    r.options = o;
    return sys->Add(std::move(r));
}

// The owner is stored as the request's target, although no property of it is named here; the
// changing number goes to onUpdate.
TweenId Tween::ValueTo(GameObject* owner, float from, float to, float time,
                       std::function<void(float)> onUpdate, const TweenOptions& o) {
    TweenSystem* sys = TweenSystem::Get();
    if (!sys || !owner) return 0;
    TweenSystem::Request r;
    r.kind = Kind::Value;
    r.target = owner;
    r.from = from;
    r.to = to;
    r.time = time;
    r.onUpdate = std::move(onUpdate);
    r.options = o;
    return sys->Add(std::move(r));
}

// Starts from the TweenOptions defaults and overrides what the arguments supply. A bad value
// doesn't cancel the tween: an unknown curve leaves EaseOutExpo in place and an unknown loop mode
// leaves None, each with a warning.
TweenOptions Tween::OptionsFrom(const TweenArgs& args) {
    TweenOptions o;
    o.delay = args.Number("delay", 0.0f);
    if (const TweenValue* v = args.Find("easetype")) {
        if (auto e = v->ease())
            o.ease = *e;
        else
            Log::Warn("TWEEN", "unknown easetype; using the default curve");
    }
    if (const TweenValue* v = args.Find("looptype")) {
        if (auto l = v->loop())
            o.loop = *l;
        else
            Log::Warn("TWEEN", "unknown looptype; use none, loop or pingPong");
    }
    o.isLocal = args.Flag("islocal", false);
    o.ignoreTimeScale = args.Flag("ignoretimescale", false);
    o.includeChildren = args.Flag("includechildren", true);
    // A callable is stored as the callback and text as an operation name, so at most one of the
    // two is set. Any other type is ignored without a warning.
    if (const TweenValue* v = args.Find("oncomplete")) {
        if (auto* cb = v->callback())
            o.onComplete = *cb;
        else if (auto* name = v->text())
            o.onCompleteOp = *name;
    }
    // Accepts an object or a transform; other types give null.
    if (const TweenValue* v = args.Find("oncompletetarget")) o.onCompleteTarget = v->object();
    return o;
}

// The options are read first because isLocal decides which position fills the missing axes; base
// and target must be in the same space. The position is taken at the time of this call, not after
// the delay. For an object at (1, 2, 3), "x" = 4 gives the target (4, 2, 3).
TweenId Tween::MoveTo(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    TweenOptions o = OptionsFrom(a);
    glm::vec3 base = o.isLocal ? go->transform()->localPosition() : go->transform()->position();
    return MoveTo(go, VectorArg(a, {"position"}, base, "MoveTo"), TimeArg(a), o);
}
TweenId Tween::MoveFrom(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    TweenOptions o = OptionsFrom(a);
    glm::vec3 base = o.isLocal ? go->transform()->localPosition() : go->transform()->position();
    return MoveFrom(go, VectorArg(a, {"position"}, base, "MoveFrom"), TimeArg(a), o);
}
// The value is an offset, so missing axes are 0 rather than the current position: "y" = 2 moves by
// (0, 2, 0).
TweenId Tween::MoveBy(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    return MoveBy(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "MoveBy"), TimeArg(a),
                  OptionsFrom(a));
}
// Missing axes keep the current Euler angle, local or world to match isLocal.
TweenId Tween::RotateTo(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    TweenOptions o = OptionsFrom(a);
    glm::vec3 base =
        o.isLocal ? go->transform()->localEulerAngles() : go->transform()->eulerAngles();
    return RotateTo(go, VectorArg(a, {"rotation"}, base, "RotateTo"), TimeArg(a), o);
}
TweenId Tween::RotateBy(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    return RotateBy(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "RotateBy"), TimeArg(a),
                    OptionsFrom(a));
}
// The base is the local scale whatever "islocal" says. The null check has to come before it, since
// the transform is read while the arguments are built.
TweenId Tween::ScaleTo(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    return ScaleTo(go, VectorArg(a, {"scale"}, go->transform()->localScale(), "ScaleTo"),
                   TimeArg(a), OptionsFrom(a));
}
TweenId Tween::ScaleFrom(GameObject* go, const TweenArgs& a) {
    if (!go) return 0;
    return ScaleFrom(go, VectorArg(a, {"scale"}, go->transform()->localScale(), "ScaleFrom"),
                     TimeArg(a), OptionsFrom(a));
}
// The punch and shake forms need no null check of their own: their base is a constant zero, so go
// isn't dereferenced before the typed overload returns 0 for null. Their arguments are still
// parsed, so warnings can appear even then.
TweenId Tween::PunchPosition(GameObject* go, const TweenArgs& a) {
    return PunchPosition(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "PunchPosition"), TimeArg(a),
                         OptionsFrom(a));
}
TweenId Tween::PunchRotation(GameObject* go, const TweenArgs& a) {
    return PunchRotation(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "PunchRotation"), TimeArg(a),
                         OptionsFrom(a));
}
TweenId Tween::PunchScale(GameObject* go, const TweenArgs& a) {
    return PunchScale(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "PunchScale"), TimeArg(a),
                      OptionsFrom(a));
}
TweenId Tween::ShakePosition(GameObject* go, const TweenArgs& a) {
    return ShakePosition(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "ShakePosition"), TimeArg(a),
                         OptionsFrom(a));
}
TweenId Tween::ShakeRotation(GameObject* go, const TweenArgs& a) {
    return ShakeRotation(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "ShakeRotation"), TimeArg(a),
                         OptionsFrom(a));
}
TweenId Tween::ShakeScale(GameObject* go, const TweenArgs& a) {
    return ShakeScale(go, VectorArg(a, {"amount"}, glm::vec3(0.0f), "ShakeScale"), TimeArg(a),
                      OptionsFrom(a));
}
// Unlike a missing vector, a missing colour has no base to fall back on, so nothing starts and 0
// is returned. Only a Color value is accepted; text or a vector counts as missing.
TweenId Tween::ColorTo(GameObject* go, const TweenArgs& a) {
    const TweenValue* v = a.Find("color");
    if (!v || !v->color()) {
        Log::Warn("TWEEN", "ColorTo: no \"color\" given");
        return 0;
    }
    return ColorTo(go, *v->color(), TimeArg(a), OptionsFrom(a));
}
// Without "alpha" the target is 0, so a bare call fades the object out.
TweenId Tween::FadeTo(GameObject* go, const TweenArgs& a) {
    return FadeTo(go, a.Number("alpha", 0.0f), TimeArg(a), OptionsFrom(a));
}

void Tween::Stop(GameObject* go) {
    if (auto* s = TweenSystem::Get()) s->Stop(go);
}
void Tween::Stop(TweenId id) {
    if (auto* s = TweenSystem::Get()) s->Stop(id);
}
void Tween::StopAll() {
    if (auto* s = TweenSystem::Get()) s->StopAll();
}
// Goes through Count, so tweens still waiting out their delay count too, and a null go asks about
// all objects.
bool Tween::IsTweening(GameObject* go) { return Count(go) > 0; }
bool Tween::IsRunning(TweenId id) {
    auto* s = TweenSystem::Get();
    return s && s->IsRunning(id);
}
int Tween::Count(GameObject* go) {
    auto* s = TweenSystem::Get();
    return s ? s->Count(go) : 0;
}

}  // namespace engine
