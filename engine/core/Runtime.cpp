/*
 * Drives the engine: owns the scenes, the systems, the routines and the queues behind starting,
 * invoking and destroying, and advances them once per Step. A step runs the due fixed steps first,
 * then Update, routines, invokes and LateUpdate, and frees destroyed objects last. Wake and Sleep
 * turn changes of the active flags into Awake, OnEnable and OnDisable, and maintain the callback
 * lists that RunList walks. Destroy only marks and queues; FlushDestroyed later runs the callbacks
 * and frees the memory. This deferral lets callbacks create, disable and destroy objects in the
 * middle of a walk.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

SystemRegistration::SystemRegistration(const char* name, Factory factory) {
    all().push_back({name, nullptr, std::move(factory)});
}
SystemRegistration::SystemRegistration(const char* name, const char* after, Factory factory) {
    all().push_back({name, after, std::move(factory)});
}
std::vector<SystemRegistration::Entry>& SystemRegistration::all() {
    // A local static is built on first use, so registrations made by static initialisers in other
    // source files find the list ready whatever order they run in.
    static std::vector<Entry> list;
    return list;
}

std::vector<const SystemRegistration::Entry*> SystemRegistration::Ordered() {
    std::vector<const Entry*> out;
    std::vector<bool> placed(all().size(), false);
    // A system, then whatever registered after it, depth first.
    std::function<void(size_t)> place = [&](size_t i) {
        out.push_back(&all()[i]);
        placed[i] = true;
        for (size_t j = 0; j < all().size(); ++j)
            if (!placed[j] && all()[j].after && std::string_view(all()[j].after) == all()[i].name)
                place(j);
    };
    // kEngineSystems fixes the order of the systems that name no predecessor. If it lists A then
    // B, and C registers after A, the result is A, C, B.
    for (std::string_view system : kEngineSystems)
        for (size_t i = 0; i < all().size(); ++i)
            if (!placed[i] && !all()[i].after && all()[i].name == system) place(i);
    // Leftovers are logged yet still placed, so every registration appears in the result exactly
    // once.
    for (size_t i = 0; i < all().size(); ++i)
        if (!placed[i]) {
            const Entry& e = all()[i];
            Log::Error("SYSTEM",
                       std::string(e.name) +
                           (e.after ? " registers after unknown system " + std::string(e.after)
                                    : " is not in kEngineSystems") +
                           "; it runs last");
            place(i);
        }
    return out;
}

Runtime::Runtime() {
    // Set before any system is made, so code run by the factories below can already reach
    // Current().
    g_current = this;
    TypeRegistry::Get().CaptureStatics();
    Time::Reset();
    active_ = std::make_unique<Scene>("", -1);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
    templates_ = std::make_unique<Scene>("Templates", -1);
    for (const SystemRegistration::Entry* e : SystemRegistration::Ordered()) {
        systems_.push_back(e->make());
        systemNames_.push_back(e->name);
    }
    static uint64_t lastSerial = 0;
    // Each runtime in the process gets a new nonzero serial, so an answer cached under an earlier
    // runtime can be told apart; 0 is kept for teardown.
    systemsSerial_ = ++lastSerial;
}

Runtime::~Runtime() {
    // Routines are stopped before the scenes go, and the scenes go before the systems, because
    // TearDown still notifies the systems about each object. g_current stays set until the end so
    // that callbacks can reach this runtime.
    routines_.Clear();
    TearDown(active_.get());
    TearDown(persistent_.get());
    active_.reset();
    persistent_.reset();
    templates_.reset();
    systemsSerial_ = 0;  // never a cached answer: the systems go one by one
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() { return g_current; }

// ---------------------------------------------------------------- the frame

void Runtime::Step(double realSeconds) {
    // Only the deltas are capped; real time takes the full value. With a cap of 0.1, a 2 second
    // hitch moves real time by 2 but gives an unscaled delta of 0.1.
    float unscaled = static_cast<float>(std::min<double>(realSeconds, Time::maxDelta_));
    Time::frame_++;
    Time::realTime_ += realSeconds;
    Time::unscaledDelta_ = unscaled;
    Time::delta_ = unscaled * Time::scale_;

    for (auto& s : systems_) s->BeginFrame();

    // Fixed steps catch game time up; none run while the time scale is 0.
    accumulator_ += Time::delta_;
    float frameDelta = Time::delta_;
    // With a fixed step of 0.02 and a delta of 0.05, two steps run and 0.01 stays in the
    // accumulator for the next frame. The 1e-7 lets a step run when rounding leaves the sum just
    // short.
    while (accumulator_ >= Time::fixedDelta_ - 1e-7) {
        accumulator_ -= Time::fixedDelta_;
        Time::inFixed_ = true;
        Time::delta_ = Time::fixedDelta_;
        Time::fixedSteps_++;
        RunPendingStarts();
        RunList(0, &Behaviour::FixedUpdate);
        for (auto& s : systems_) s->FixedStep(Time::fixedDelta_);
        routines_.ResumeDue(RoutineScheduler::Phase::Fixed);
        Time::inFixed_ = false;
    }
    Time::delta_ = frameDelta;
    // Advanced before Update, so routines and invokes test their due times against this frame's
    // game time.
    Time::gameTime_ += frameDelta;

    RunPendingStarts();
    RunList(1, &Behaviour::Update);
    routines_.ResumeDue(RoutineScheduler::Phase::Frame);
    RunInvokes();
    for (auto& s : systems_) s->AfterUpdate(Time::delta_);
    RunList(2, &Behaviour::LateUpdate);
    for (auto& s : systems_) s->AfterLateUpdate(Time::delta_);

    CompactLive();
    FlushDestroyed();
    for (auto& s : systems_) s->EndFrame();
    FlushDestroyed();
}

void Runtime::RunPendingStarts() {
    // Start may wake further objects; they start in the same pass.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Behaviour* b = r.get();
            // An entry that is disabled by now is dropped, not kept: started_ stays false, so the
            // next Wake that enables it queues it again. A duplicate entry fails the started_
            // test.
            if (!b || b->started_ || !b->alive() || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void Runtime::RunInvokes() {
    double now = Time::time();
    // Invokes added by an operation lie past n and wait for the next frame, even with zero delay.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
        Behaviour* b = invokes_[i].target.get();
        if (!b || !b->alive()) {
            invokes_[i].cancelled = true;
            continue;
        }
        // Copied, and the entry updated before the call, because the operation may add invokes and
        // move the vector, or cancel this very entry.
        std::string op = invokes_[i].op;
        if (invokes_[i].rate >= 0)
            invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
        else
            invokes_[i].cancelled = true;
        CallOp(b, op, {});
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---------------------------------------------------------------- activation

void Runtime::RunList(int list, void (Behaviour::*call)()) {
    // Index loop: a callback may enable behaviours (appended) or disable them (slot emptied).
    ++iterating_;
    auto& l = lists_[list];
    // The size is read anew each turn, so appended behaviours are reached in this walk, but
    // started_ holds back those whose Start has not run.
    for (size_t i = 0; i < l.size(); ++i)
        if (Behaviour* b = l[i]; b && b->started_ && b->alive()) (b->*call)();
    --iterating_;
}

void Runtime::AddLive(Behaviour* b) {
    if (b->live_) return;
    b->live_ = true;
    ++liveCount_;
    // Types the registry does not know join every list, as they may override any callback.
    unsigned calls = b->type() ? b->type()->frameCalls : kAllFrameCalls;
    // Bit 0 is FixedUpdate, bit 1 Update and bit 2 LateUpdate, matching the list numbers used in
    // Step. A mask of 6 joins lists 1 and 2, and each stored index lets RemoveLive empty the slot
    // without a search.
    for (int l = 0; l < 3; ++l)
        if (calls & (1u << l)) {
            b->listIndex_[l] = static_cast<int>(lists_[l].size());
            lists_[l].push_back(b);
        }
}

void Runtime::RemoveLive(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    --liveCount_;
    bool crowded = false;
    for (int l = 0; l < 3; ++l)
        if (b->listIndex_[l] >= 0) {
            lists_[l][b->listIndex_[l]] = nullptr;
            b->listIndex_[l] = -1;
            // With 10 slots, the sixth hole makes 12 > 10 and marks the list crowded; five holes
            // do not.
            crowded |= ++holes_[l] * 2 > lists_[l].size();
        }
    // Holes are skipped by the walks and closed at the end of the frame; a mass disable (a
    // scene torn down) closes them sooner so the lists never grow without bound.
    if (crowded && !iterating_) CompactLive();
}

void Runtime::CompactLive() {
    // Closing gaps during a walk would shift entries under RunList's index and make it skip some.
    if (iterating_) return;
    for (int l = 0; l < 3; ++l) {
        auto& list = lists_[l];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (Behaviour* b = list[r]) {
                b->listIndex_[l] = static_cast<int>(w);
                list[w++] = b;
            }
        list.resize(w);
        holes_[l] = 0;
    }
}

size_t Runtime::liveBehaviourCount() const { return liveCount_; }

size_t Runtime::frameListSize(unsigned call) const {
    size_t n = 0;
    for (int l = 0; l < 3; ++l)
        if (call == (1u << l))
            for (Behaviour* b : lists_[l]) n += b != nullptr;
    return n;
}

void Runtime::Wake(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !b->alive()) return;
    // Awake is called once, even on a behaviour that is not enabled. It may destroy or disable the
    // behaviour, which is why the state is tested again below.
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    if (b->alive() && b->enabled_ && !b->onEnabledCalled_ && b->gameObject()->activeInHierarchy()) {
        b->onEnabledCalled_ = true;
        // Listed before OnEnable, so that a callback which disables the behaviour again finds it
        // in the lists to remove. The walks pass over it until started_ is set.
        AddLive(b);
        b->OnEnable();
        if (!b->started_) pendingStart_.push_back(b);
    }
}

void Runtime::Sleep(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    // Deactivating the object ends the behaviour's routines, unlike clearing enabled_, which
    // OnEnabledChanged handles and which leaves them running. The flag below pairs each OnDisable
    // with an earlier OnEnable.
    routines_.StopOwner(b);
    if (b->onEnabledCalled_) {
        b->onEnabledCalled_ = false;
        RemoveLive(b);
        b->OnDisable();
    }
}

void Runtime::RefreshActive(GameObject* go) {
    if (!go || !go->scene_) return;
    Transform* parent = go->transform_->parent();
    // A root takes its scene's live_ flag as its parent state, so objects in a scene whose live_
    // is false stay asleep.
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : go->scene_->live_;
    bool now = go->activeSelf_ && parentActive && !go->destroyPending_;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // A callback that toggles the object re-enters this method and handles the components
            // itself, so the outer pass must not undo that.
            if (go->activeInHierarchy_ != now) break;  // a callback changed it again
            if (now)
                Wake(c);
            else
                Sleep(c);
        }
    }
    // A copy, since callbacks may reparent children; the parent test below drops those that have
    // moved away.
    auto children = go->transform_->children();
    for (Transform* t : children)
        if (t->parent() == go->transform_) RefreshActive(t->gameObject());
}

void Runtime::OnParentChanged(GameObject* go, bool wasActive) {
    // Moving between scenes follows the root: a child lives in its parent's scene.
    Transform* parent = go->transform_->parent();
    if (parent && parent->gameObject()->scene_ != go->scene_) {
        Scene* from = go->scene_;
        Scene* to = parent->gameObject()->scene_;
        std::vector<GameObject*> subtree;
        std::vector<Transform*> stack{go->transform_};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            subtree.push_back(t->gameObject());
            for (Transform* c : t->children()) stack.push_back(c);
        }
        for (GameObject* o : subtree) {
            auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                                   [o](auto& p) { return p.get() == o; });
            if (it != from->objects_.end()) {
                to->objects_.push_back(std::move(*it));
                from->objects_.erase(it);
            }
            o->scene_ = to;
        }
    }
    RefreshActive(go);
}

void Runtime::OnEnabledChanged(Behaviour* b) {
    if (!b->gameObject()->activeInHierarchy() || !b->alive()) return;
    if (b->enabled_) {
        Wake(b);
    } else if (b->onEnabledCalled_) {
        // Disabling a behaviour silences its callbacks but lets its routines run on.
        b->onEnabledCalled_ = false;
        RemoveLive(b);
        b->OnDisable();
    }
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::NewObject(const std::string& name, Scene* scene, Transform* parent,
                               bool wake) {
    if (!scene) scene = parent ? parent->gameObject()->scene_ : active_.get();
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    go->scene_ = scene;
    scene->objects_.push_back(std::move(owned));
    auto t = std::unique_ptr<Component>(new Transform());
    t->owner_ = go;
    t->type_ = TypeRegistry::Get().Find(typeid(Transform));
    go->transform_ = static_cast<Transform*>(t.get());
    IndexComponent(t.get());
    go->components_.push_back(std::move(t));
    if (parent) go->transform_->SetParent(parent, false);
    if (wake) RefreshActive(go);
    return go;
}

Component* Runtime::AttachComponent(GameObject* go, std::unique_ptr<Component> c, bool wake) {
    Component* raw = c.get();
    raw->owner_ = go;
    raw->type_ = TypeRegistry::Get().Find(typeid(*raw));
    // Must follow the type_ assignment, since indexing files the component under that type and its
    // bases.
    IndexComponent(raw);
    go->components_.push_back(std::move(c));
    if (wake && go->activeInHierarchy()) Wake(raw);
    return raw;
}

void Runtime::MarkPending(GameObject* go) {
    // The whole subtree is marked and its routines stopped at once, while OnDisable, OnDestroy and
    // the freeing wait for the flush.
    go->destroyPending_ = true;
    for (auto& c : go->components_) {
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopOwner(b);
    }
    for (Transform* t : go->transform_->children()) MarkPending(t->gameObject());
}

void Runtime::Destroy(Object* target, float delay) {
    // A second Destroy is ignored once the target is pending. A positive delay marks nothing yet,
    // so the target lives on as normal until a flush finds it due.
    if (!target || target->destroyPending_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({target->slot(), Time::time() + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        MarkPending(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warn("OBJECT", "a Transform cannot be destroyed; destroy its object instead");
            return;
        }
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.StopOwner(b);
    }
    destroyQueue_.push_back(target->slot());
}

void Runtime::FlushDestroyed() {
    double now = Time::time();
    for (auto& d : delayedDestroys_)
        if (d.target && d.target->ptr && d.due <= now + 1e-9) {
            // Dropping the slot lets the erase below remove this entry. Destroy then queues the
            // object for the loop that follows, so it goes in this same flush.
            Object* o = d.target->ptr;
            d.target.reset();
            Destroy(o);
        }
    std::erase_if(delayedDestroys_,
                  [](const DelayedDestroy& d) { return !d.target || !d.target->ptr; });

    // OnDestroy may destroy more objects, so the queue is drained until it stays empty. A null ptr
    // means the object has already gone, for example with its parent.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& slot : batch) {
            Object* o = slot->ptr;
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->onEnabledCalled_) {
            b->onEnabledCalled_ = false;
            RemoveLive(b);
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        CancelInvoke(b, nullptr);
    }
    for (auto& s : systems_) s->OnComponentDestroyed(c);
    std::erase_if(go->components_, [c](auto& p) { return p.get() == c; });
}

namespace {
std::vector<GameObject*> Subtree(GameObject* go) {
    std::vector<GameObject*> out;
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    return out;
}
}  // namespace

void Runtime::RunDestroyCallbacks(const std::vector<GameObject*>& objects) {
    // Every OnDisable before any OnDestroy, so a dying object still sees its siblings.
    for (GameObject* o : objects) {
        o->destroyPending_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                routines_.StopOwner(b);
                if (b->onEnabledCalled_) {
                    b->onEnabledCalled_ = false;
                    RemoveLive(b);
                    b->OnDisable();
                }
            }
        }
        o->activeInHierarchy_ = false;
    }
    for (GameObject* o : objects)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                if (b->awoken_) {
                    b->awoken_ = false;
                    b->OnDestroy();
                }
                CancelInvoke(b, nullptr);
            }
    // Systems are told only after the callbacks of all these objects have run, while the objects
    // still exist and can be inspected.
    for (GameObject* o : objects) {
        for (auto& c : o->components_)
            for (auto& s : systems_) s->OnComponentDestroyed(c.get());
        for (auto& s : systems_) s->OnObjectDestroyed(o);
    }
}

void Runtime::DestroyNow(GameObject* go) {
    std::vector<GameObject*> subtree = Subtree(go);
    RunDestroyCallbacks(subtree);
    // Unhooked from its parent before it is freed, or the surviving parent would keep a dangling
    // child pointer.
    if (Transform* p = go->transform_->parent()) {
        auto& siblings = p->children_;
        std::erase(siblings, go->transform_);
    }
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    for (GameObject* o : subtree) o->transform_->children_.clear();
    std::vector<Scene*> scenes;
    for (GameObject* o : subtree)
        if (std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end())
            scenes.push_back(o->scene_);
    for (Scene* s : scenes)
        std::erase_if(s->objects_, [&](auto& p) { return doomed.count(p.get()) != 0; });
}

void Runtime::MoveToPersistent(GameObject* go) {
    // The whole tree moves, starting at the root, even when go is a deep child, because a child
    // lives in its parent's scene.
    Transform* root = go->transform_->root();
    GameObject* r = root->gameObject();
    if (r->scene_ == persistent_.get() || r->scene_ == templates_.get()) return;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    Scene* from = r->scene_;
    for (GameObject* o : subtree) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [o](auto& p) { return p.get() == o; });
        if (it == from->objects_.end()) continue;
        persistent_->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        o->scene_ = persistent_.get();
        o->dontDestroy_ = true;
    }
}

// ---------------------------------------------------------------- per-type live sets

void Runtime::IndexComponent(Component* c) {
    if (c->indexedBy_) return;
    c->indexedBy_ = this;
    if (!c->type_) {
        ++unregistered_;
        return;
    }
    uint64_t id = c->instanceId();
    for (const TypeInfo* t = c->type_; t; t = t->base()) {
        auto& items = byType_[t].items;
        // Nearly always the newest component; one made earlier and attached late is sorted in.
        if (items.empty() || items.back().first < id) {
            items.emplace_back(id, c);
        } else {
            // With ids 5 and 9 listed, id 7 goes in before 9, which keeps the order that the
            // binary search in ForgetComponent needs.
            auto at = std::lower_bound(items.begin(), items.end(), id,
                                       [](const auto& e, uint64_t v) { return e.first < v; });
            items.insert(at, {id, c});
        }
    }
}

void Runtime::ForgetComponent(Component* c) {
    c->indexedBy_ = nullptr;
    if (!c->type_) {
        --unregistered_;
        return;
    }
    uint64_t id = c->instanceId();
    for (const TypeInfo* t = c->type_; t; t = t->base()) {
        auto it = byType_.find(t);
        if (it == byType_.end()) continue;
        TypeSet& set = it->second;
        auto at = std::lower_bound(set.items.begin(), set.items.end(), id,
                                   [](const auto& e, uint64_t v) { return e.first < v; });
        if (at == set.items.end() || at->second != c) continue;
        // Nulled rather than erased, which keeps the ids sorted without shifting entries;
        // ComponentsOfType skips the holes. They are dropped once they pass half the entries: at 3
        // of 4, not at 2 of 4.
        at->second = nullptr;
        if (++set.holes * 2 > set.items.size()) {
            std::erase_if(set.items, [](const auto& e) { return e.second == nullptr; });
            set.holes = 0;
        }
    }
}

std::vector<Component*> Runtime::ComponentsOfType(const TypeInfo* type,
                                                  bool includeInactive) const {
    std::vector<Component*> out;
    auto it = type ? byType_.find(type) : byType_.end();
    if (it == byType_.end()) return out;
    // The active scene comes first, then the persistent one, each in ascending id order.
    // Components in templates, or in a scene not yet activated, are not returned.
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& [id, c] : it->second.items) {
            if (!c || !c->alive()) continue;
            GameObject* go = c->owner_;
            if (go->scene_ != scene || !go->alive()) continue;
            if (includeInactive || go->activeInHierarchy()) out.push_back(c);
        }
    return out;
}

// ---------------------------------------------------------------- scenes

std::unique_ptr<Scene> Runtime::NewScene(const std::string& name, int buildIndex) {
    return std::make_unique<Scene>(name, buildIndex);
}

void Runtime::TearDown(Scene* scene) {
    if (!scene) return;
    std::vector<GameObject*> all;
    for (auto& o : scene->objects_) all.push_back(o.get());
    RunDestroyCallbacks(all);
    // Callbacks may have made objects elsewhere; only this scene's own go.
    for (auto& o : scene->objects_) o->transform_->children_.clear();
    scene->objects_.clear();
}

void Runtime::ActivateScene(std::unique_ptr<Scene> scene) {
    FlushDestroyed();
    TearDown(active_.get());
    active_ = std::move(scene);
    active_->live_ = true;
    // Everything is built before anything wakes, so Awake sees the whole scene.
    for (GameObject* root : active_->roots()) RefreshActive(root);
}

void Runtime::DiscardScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Drops a scene without activating it, so no OnDisable or OnDestroy is called here. The child
    // lists are emptied first so that none points at a freed Transform while the objects go one by
    // one.
    for (auto& o : scene->objects_) o->transform_->children_.clear();
    scene->objects_.clear();
}

void Runtime::Restart() {
    routines_.Clear();
    // Work queued so far is dropped without running. pendingStart_ is cleared after the teardown
    // instead, since callbacks there may still wake objects.
    invokes_.clear();
    delayedDestroys_.clear();
    destroyQueue_.clear();
    TearDown(active_.get());
    TearDown(persistent_.get());
    pendingStart_.clear();
    CompactLive();
    active_ = std::make_unique<Scene>("", -1);
    active_->live_ = true;
    TypeRegistry::Get().ResetStatics();
    Time::Reset();
    accumulator_ = 0.0;
    quit_ = false;
    // The systems are kept, not remade, and hear of the restart last, when the empty scene and the
    // clock are ready.
    for (auto& s : systems_) s->OnRestart();
}

// ---------------------------------------------------------------- operations by name

bool Runtime::CallOp(Component* target, const std::string& op, const OpArg& arg,
                     std::string* error) {
    std::string err;
    const TypeInfo* type = target ? target->type() : nullptr;
    const OpInfo* info = type ? type->FindOp(op) : nullptr;
    // A null target, an unregistered type and an unknown name all fail here; the reason goes to
    // error if given, else to the log.
    if (!info) {
        err = "no operation " + op + (type ? " on " + type->name : std::string());
    } else if (info->call(target, arg, err)) {
        return true;
    }
    if (error)
        *error = err;
    else
        Log::Warn("CALL", err);
    return false;
}

bool Runtime::SendMessage(GameObject* go, const std::string& op, const OpArg& arg) {
    if (!go) return false;
    bool any = false;
    std::vector<Component*> targets;
    for (auto& c : go->components_)
        if (c->type() && c->type()->FindOp(op)) targets.push_back(c.get());
    for (Component* c : targets) any |= CallOp(c, op, arg);
    if (!any) Log::Warn("CALL", "no receiver of " + op + " on \"" + go->name + "\"");
    return any;
}

void Runtime::Invoke(Behaviour* b, const std::string& op, float delay, float rate) {
    // A negative rate means a single call; zero or more repeats. A negative delay counts as zero.
    invokes_.push_back({b, op, Time::time() + std::max(0.0f, delay), rate});
}

void Runtime::CancelInvoke(const Behaviour* b, const std::string* op) {
    // Entries are only flagged, since this may run inside RunInvokes, which erases them after its
    // loop. A null op matches every operation.
    for (auto& e : invokes_)
        if (e.target.get() == b && (!op || e.op == *op)) e.cancelled = true;
}

bool Runtime::IsInvoking(const Behaviour* b, const std::string* op) const {
    // A one-shot entry is flagged before its operation is called, so asking from inside that call
    // does not count it.
    for (const auto& e : invokes_)
        if (!e.cancelled && e.target.get() == b && (!op || e.op == *op)) return true;
    return false;
}

}  // namespace engine
