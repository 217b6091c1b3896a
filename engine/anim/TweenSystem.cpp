/*
 * Moves, turns, scales, shakes and recolours objects over time, or feeds a changing number to a
 * callback. Add only stores a request; AfterLateUpdate waits out its delay, has Begin capture the
 * starting state, then calls Apply with a progress between 0 and 1. That walk can run caller code
 * through onUpdate, so while iterating_ is set tweens_ neither grows nor shrinks: new tweens wait
 * in pending_ and stopped ones are only marked done. Completion callbacks are copied out and run
 * last, once both lists are settled.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// After the physics and input systems, before anything that reads the final poses.
static SystemRegistration g_tweens("TweenSystem", [] { return std::make_unique<TweenSystem>(); });

TweenSystem* TweenSystem::Get() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->system<TweenSystem>() : nullptr;
}

// Tweens compete only when they share both target and channel: a ShakePosition and a MoveTo
// displace each other in Begin, while a MoveTo and a ScaleTo run side by side.
TweenSystem::Channel TweenSystem::ChannelOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveFrom:
        case TweenKind::MoveBy:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            return Channel::Position;
        case TweenKind::RotateTo:
        case TweenKind::RotateBy:
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            return Channel::Rotation;
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            return Channel::Scale;
        case TweenKind::ColorTo:
        case TweenKind::FadeTo:
            return Channel::Color;
        // Value tweens write to no property of the object, so several can run on one target at
        // once.
        case TweenKind::Value:
            return Channel::None;
    }
    return Channel::None;
}

// Returns 0 for a null target; ids count up from 1, so 0 can stand for no tween. Nothing moves
// until AfterLateUpdate next walks the list, even without a delay.
TweenId TweenSystem::Add(Request request) {
    if (!request.target) return 0;
    Active t;
    t.id = nextId_++;
    t.target = request.target;
    t.channel = ChannelOf(request.kind);
    t.delayLeft = std::max(0.0f, request.options.delay);
    // Moved last, since the lines above still read the request. During a walk the push goes to
    // pending_, because growing tweens_ could move its elements from under the loop.
    t.req = std::move(request);
    (iterating_ ? pending_ : tweens_).push_back(std::move(t));
    return nextId_ - 1;
}

// Marking instead of erasing lets this be called from an onUpdate inside the walk; AfterLateUpdate
// drops the marked tweens afterwards. The object keeps whatever pose it had reached, as Restore is
// not called here.
void TweenSystem::Stop(GameObject* go) {
    for (auto& t : tweens_)
        if (t.target.get() == go) t.done = true;
    for (auto& t : pending_)
        if (t.target.get() == go) t.done = true;
    if (!iterating_) std::erase_if(tweens_, [](const Active& t) { return t.done; });
}

void TweenSystem::Stop(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.done = true;
    for (auto& t : pending_)
        if (t.id == id) t.done = true;
    if (!iterating_) std::erase_if(tweens_, [](const Active& t) { return t.done; });
}

void TweenSystem::StopAll() {
    for (auto& t : tweens_) t.done = true;
    // Can be emptied even during a walk, because onUpdate is called from the loop over tweens_,
    // not from one over this list.
    pending_.clear();
    if (!iterating_) tweens_.clear();
}

// A tween waiting out its delay, or held because its object is inactive, still counts as running.
bool TweenSystem::IsRunning(TweenId id) const {
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list)
            if (t.id == id && !t.done && t.target) return true;
    return false;
}

// A null object counts the live tweens of all targets.
int TweenSystem::Count(GameObject* go) const {
    int n = 0;
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list)
            if (!t.done && t.target && (!go || t.target.get() == go)) ++n;
    return n;
}

glm::vec3 TweenSystem::Jitter(const glm::vec3& amount) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    // Separate initialisers fix the draw order as x, y, z, so a given seed repeats the same shake;
    // as arguments of one call the order would be unspecified.
    float x = d(rng_), y = d(rng_), z = d(rng_);
    return amount * glm::vec3(x, y, z);
}

// Only punches and shakes are undone, since their offset is temporary. Other kinds leave the
// object where it got to, and the next tween carries on from there. Before the start there is no
// captured pose to go back to.
void TweenSystem::Restore(Active& t) {
    if (!t.started) return;
    Transform* tr = t.target ? t.target->transform() : nullptr;
    if (!tr) return;
    switch (t.req.kind) {
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            tr->SetLocalPosition(t.start);
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            tr->SetLocalRotation(t.startRotation);
            break;
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            tr->SetLocalScale(t.start);
            break;
        default:
            break;
    }
}

void TweenSystem::Begin(Active& t) {
    t.started = true;
    GameObject* go = t.target.get();
    Transform* tr = go->transform();
    // The newcomer takes the channel over from tweens that have started. One still in its delay is
    // left alone, so a MoveTo delayed by 2 seconds lets an earlier one run until its own turn
    // comes. A tween ended this way gets no completion callback.
    if (t.channel != Channel::None) {
        for (auto* list : {&tweens_, &pending_})
            for (auto& other : *list)
                if (&other != &t && !other.done && other.started && other.channel == t.channel &&
                    other.target.get() == go) {
                    // Has to come before the start pose is read below. If an object resting at x =
                    // 0 is punched out to 0.3, a MoveBy of 1 then runs from 0 to 1; without this
                    // it would run from 0.3 to 1.3 and keep the offset.
                    Restore(other);
                    other.done = true;
                }
    }
    const bool local = t.req.options.isLocal;
    const glm::vec3 v = t.req.value;
    switch (t.req.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveFrom:
        case TweenKind::MoveBy: {
            glm::vec3 here = local ? tr->localPosition() : tr->position();
            t.start = here;
            t.end = t.req.kind == TweenKind::MoveBy ? here + v : v;
            // After the swap the tween runs from the given point to where the object stood when
            // its delay ended.
            if (t.req.kind == TweenKind::MoveFrom) std::swap(t.start, t.end);
            break;
        }
        case TweenKind::RotateTo:
        case TweenKind::RotateBy: {
            // Start and end are kept as angles, not quaternions, and the end may pass a full turn:
            // going from 350 to 10 degrees, a difference of 20 gives an end of 370.
            glm::vec3 here = local ? tr->localEulerAngles() : tr->eulerAngles();
            t.start = here;
            if (t.req.kind == TweenKind::RotateBy) {
                // Not wrapped, so turning by 720 degrees makes two full turns.
                t.end = here + v;
            } else {
                // The short way round on each axis.
                t.end =
                    here + glm::vec3(math::DeltaAngle(here.x, v.x), math::DeltaAngle(here.y, v.y),
                                     math::DeltaAngle(here.z, v.z));
            }
            break;
        }
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
            t.start = tr->localScale();
            t.end = v;
            if (t.req.kind == TweenKind::ScaleFrom) std::swap(t.start, t.end);
            break;
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            // Punches and shakes use local space whatever isLocal says; Apply and Restore write
            // the local pose to match.
            t.start = tr->localPosition();
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            t.startRotation = tr->localRotation();
            break;
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            t.start = tr->localScale();
            break;
        case TweenKind::ColorTo:
        case TweenKind::FadeTo:
            // Collected once, at the start. The slots and both colour lists run in parallel, and
            // Apply pairs them by index.
            t.slots = ColorTargets::Collect(go, t.req.options.includeChildren);
            for (const auto& s : t.slots) {
                Color c = ColorTargets::Get(s);
                t.startColors.push_back(c);
                Color e = t.req.color;
                // A fade changes alpha alone, so each slot keeps its own red, green and blue.
                if (t.req.kind == TweenKind::FadeTo) e = Color(c.r, c.g, c.b, t.req.to);
                t.endColors.push_back(e);
            }
            break;
        case TweenKind::Value:
            break;
    }
}

// Takes the raw progress p. Moves, turns, scales, colours and values follow the eased e, while
// punches and shakes work from p itself and ignore the ease option.
void TweenSystem::Apply(Active& t, float p) {
    Transform* tr = t.target->transform();
    const float e = Ease::Evaluate(t.req.options.ease, p);
    const bool local = t.req.options.isLocal;
    const float fade = 1.0f - p;  // shakes die down towards the end
    // At either end a shake writes exactly the captured pose, so a finished one leaves no random
    // offset behind.
    const bool atRest = p <= 0.0f || p >= 1.0f;
    switch (t.req.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveFrom:
        case TweenKind::MoveBy: {
            glm::vec3 pos = t.start + (t.end - t.start) * e;
            if (local)
                tr->SetLocalPosition(pos);
            else
                tr->SetPosition(pos);
            break;
        }
        case TweenKind::RotateTo:
        case TweenKind::RotateBy: {
            glm::quat q = math::FromEuler(t.start + (t.end - t.start) * e);
            if (local)
                tr->SetLocalRotation(q);
            else
                tr->SetRotation(q);
            break;
        }
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
            tr->SetLocalScale(t.start + (t.end - t.start) * e);
            break;
        case TweenKind::PunchPosition:
            tr->SetLocalPosition(t.start + t.req.value * Ease::Punch(p));
            break;
        case TweenKind::PunchRotation:
            // Multiplying on the right applies the punch about the object's own axes as they stood
            // at the start.
            tr->SetLocalRotation(t.startRotation * math::FromEuler(t.req.value * Ease::Punch(p)));
            break;
        case TweenKind::PunchScale:
            tr->SetLocalScale(t.start + t.req.value * Ease::Punch(p));
            break;
        case TweenKind::ShakePosition:
            tr->SetLocalPosition(atRest ? t.start : t.start + Jitter(t.req.value) * fade);
            break;
        case TweenKind::ShakeRotation:
            tr->SetLocalRotation(atRest ? t.startRotation
                                        : t.startRotation *
                                              math::FromEuler(Jitter(t.req.value) * fade));
            break;
        case TweenKind::ShakeScale:
            tr->SetLocalScale(atRest ? t.start : t.start + Jitter(t.req.value) * fade);
            break;
        case TweenKind::ColorTo:
        case TweenKind::FadeTo:
            for (size_t i = 0; i < t.slots.size(); ++i)
                ColorTargets::Set(t.slots[i], Color::Lerp(t.startColors[i], t.endColors[i], e));
            break;
        case TweenKind::Value:
            // Caller code runs here, in the middle of the walk, which is why Add and the Stop
            // methods check iterating_.
            if (t.req.onUpdate) t.req.onUpdate(t.req.from + (t.req.to - t.req.from) * e);
            break;
    }
}

void TweenSystem::AfterLateUpdate(float dt) {
    std::vector<Active*> finished;
    iterating_ = true;
    for (auto& t : tweens_) {
        if (t.done) continue;
        GameObject* go = t.target.get();
        if (!go || !go->alive()) {
            t.done = true;  // its object is gone: no callback, nothing to restore
            continue;
        }
        // An inactive object freezes its tweens, delay included; they go on from the same point
        // when it is active again.
        if (!go->activeInHierarchy()) continue;
        float step = t.req.options.ignoreTimeScale ? Time::unscaledDeltaTime() : dt;
        if (!t.started) {
            if (t.delayLeft > step) {
                t.delayLeft -= step;
                continue;
            }
            // The part of the frame left after the delay counts towards the tween: with 0.01 s of
            // delay left and a 0.016 s step, it starts 0.006 s in.
            step -= t.delayLeft;
            t.delayLeft = 0.0f;
            Begin(t);
            if (t.req.kind == TweenKind::MoveFrom || t.req.kind == TweenKind::ScaleFrom)
                Apply(t, 0.0f);
        }
        const float length = t.req.time;
        // Jumps to the end and completes at once, even when set to loop, and keeps the division by
        // length below away from zero.
        if (length <= 0.0f) {
            Apply(t, 1.0f);
            t.done = true;
            finished.push_back(&t);
            continue;
        }
        t.elapsed += step;
        // Frame times summed in floats fall a hair short: 60 frames of 1/60 s make a second.
        const float due = length - 1e-4f;
        while (t.elapsed >= due && t.req.options.loop != LoopType::None) {
            // The remainder carries over, so loops do not drift: at length 0.5, an elapsed 1.2
            // passes twice and leaves 0.2, with a ping-pong flipped twice and so facing forwards
            // again. The max is needed because due lies just under length, which could make the
            // difference slightly negative.
            t.elapsed = std::max(0.0f, t.elapsed - length);
            if (t.req.options.loop == LoopType::PingPong) t.backwards = !t.backwards;
        }
        // Looping tweens leave the loop above below due, so only those without a loop finish here.
        if (t.elapsed >= due) {
            Apply(t, 1.0f);
            t.done = true;
            finished.push_back(&t);
            continue;
        }
        float p = t.elapsed / length;
        // The return stroke mirrors progress before easing, so it retraces the same curve: 0.2 of
        // the way back is applied as 0.8.
        Apply(t, t.backwards ? 1.0f - p : p);
    }
    iterating_ = false;

    // Callbacks run once the walk is over, so they may start, stop or destroy freely.
    std::vector<std::pair<std::function<void()>, std::pair<Ref<GameObject>, std::string>>> calls;
    // Copies out what the callbacks need while the pointers in finished still hold; the erase
    // below shifts the elements they point to.
    for (Active* t : finished) {
        Ref<GameObject> receiver =
            t->req.options.onCompleteTarget ? t->req.options.onCompleteTarget : t->target;
        calls.push_back({t->req.options.onComplete, {receiver, t->req.options.onCompleteOp}});
    }
    std::erase_if(tweens_, [](const Active& t) { return t.done; });
    // Tweens added during the walk join now and take their first step in the next one.
    for (auto& p : pending_)
        if (!p.done) tweens_.push_back(std::move(p));
    pending_.clear();
    for (auto& [fn, op] : calls) {
        if (fn) fn();
        if (!op.second.empty() && op.first)
            Runtime::Current()->SendMessage(op.first.get(), op.second);
    }
}

}  // namespace engine
