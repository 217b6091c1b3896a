#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/NativeBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

static SystemRegistration g_physics("PhysicsWorld",
                                    [] { return std::make_unique<PhysicsWorld>(); });

// One native collision object: a body with its solid colliders, a static collider or a trigger.
struct PhysicsRecord {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* rb = nullptr;       // the body, or the body a trigger moves with
    Collider* single = nullptr;    // a static collider or trigger
    std::vector<Collider*> parts;  // a body's solid colliders, by compound child index
    std::unique_ptr<btCollisionObject> obj;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    bool compound = false;
    bool dirty = true;
    bool movedByCall = false;  // MovePosition this step: the transform follows the body
    int layer = 0;
    size_t order = 0;  // its place in the body order (PhysicsWorld::Impl::bodyOrder)
    glm::vec3 preVelocity{0.0f};
    btTransform prePose;

    bool dynamic() const { return kind == Kind::Body && !rb->isKinematic(); }
    btRigidBody* body() const { return static_cast<btRigidBody*>(obj.get()); }
    Collider* ColliderAt(int index) const {
        if (kind != Kind::Body) return single;
        if (parts.empty()) return nullptr;
        if (compound && index >= 0 && index < static_cast<int>(parts.size())) return parts[index];
        return parts[0];
    }
};

namespace {
using Rec = PhysicsRecord;
btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion Bt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::vec3 Glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
btTransform PoseOf(const Transform* t) { return btTransform(Bt(t->rotation()), Bt(t->position())); }

void ClearChanged(Transform* t) {
    t->hasChanged = false;
    for (Transform* c : t->children()) ClearChanged(c);
}

// Resting contacts hover within a few millimetres; triggers want real overlap.
constexpr float kTouchSlop = 0.005f;
constexpr float kRestSeconds = 1.0f;

Rec* RecOf(const btCollisionObject* o) {
    return o ? static_cast<Rec*>(o->getUserPointer()) : nullptr;
}

// Which pairs the simulation looks at: at least one side has a body, never two parts of one
// body, solid pairs only where something is dynamic, and the layer table agrees.
bool Pairs(const Rec& a, const Rec& b) {
    if (!a.rb && !b.rb) return false;
    if (a.rb == b.rb) return false;
    bool trigger = a.kind == Rec::Kind::Trigger || b.kind == Rec::Kind::Trigger;
    if (!trigger && !a.dynamic() && !b.dynamic()) return false;
    return Layers::Collides(a.layer, b.layer);
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Rec* a = RecOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Rec* b = RecOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (a && b) return Pairs(*a, *b);
        // Objects other packages added straight to the world use the library's own groups.
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    }
};

// The library predicts a pose for every body in every step, asleep or not, with two powers
// for the damping each; a sleeping body has no speed, so its pose is where it already is.
struct World : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The library finds a leaving body by a linear search of every moving body, which made
    // tearing down a big scene quadratic. Each body remembers its place instead (user index 3,
    // which nothing else uses); the list changes exactly as the library changes it.
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        RememberPlace(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        RememberPlace(body);
    }
    void removeRigidBody(btRigidBody* body) override {
        const int i = body->getUserIndex3();
        const int last = m_nonStaticRigidBodies.size() - 1;
        if (i < 0 || i > last || m_nonStaticRigidBodies[i] != body) {
            btDiscreteDynamicsWorld::removeRigidBody(body);
            return;
        }
        m_nonStaticRigidBodies.swap(i, last);
        m_nonStaticRigidBodies[i]->setUserIndex3(i);
        m_nonStaticRigidBodies.pop_back();
        body->setUserIndex3(-1);
        btCollisionWorld::removeCollisionObject(body);
    }
    void RememberPlace(btRigidBody* body) {
        const int last = m_nonStaticRigidBodies.size() - 1;
        body->setUserIndex3(last >= 0 && m_nonStaticRigidBodies[last] == body ? last : -1);
    }

    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            if (!body->isActive()) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
                continue;
            }
            body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }

    // Nothing awake and nothing stepped from outside: a step would change nothing.
    bool Quiet() const {
        if (m_actions.size() > 0 || m_constraints.size() > 0) return false;
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (m_collisionObjects[i]->isActive()) return false;
        return true;
    }
};

struct ColState {
    Rec* rec = nullptr;
    std::unique_ptr<Rec> own;  // its own static or trigger object
    Rigidbody* owner = nullptr;
    bool trigger = false;
    bool placed = false;
    int layer = 0;
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    size_t order = 0;  // its place in the collider order
};

struct RayHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    uint32_t mask = 0;
    bool triggers = true;
    bool all = false;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Rec* rec = RecOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!rec) return false;
        if (rec->kind == Rec::Kind::Trigger && !triggers) return false;
        return rec->kind == Rec::Kind::Body || ((mask >> rec->layer) & 1u);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Rec* rec = RecOf(r.m_collisionObject);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = rec ? rec->ColliderAt(child) : nullptr;
        if (!c || !((mask >> c->gameObject()->layer) & 1u)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back({c, static_cast<float>(r.m_hitFraction), n});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        hits = {{c, static_cast<float>(r.m_hitFraction), n}};
        return r.m_hitFraction;
    }
};

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, 4.4 MB written
// up front; a level touches a few hundred pairs at most, and past the pool Bullet allocates
// from the heap, so a smaller pool changes nothing but the memory held.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    ContactTracker tracker;

    // Lookup by pointer, iteration in the order things appeared so runs repeat exactly.
    std::unordered_map<Collider*, ColState> colliders;
    std::vector<std::pair<Collider*, ColState*>> colliderOrder;
    std::unordered_map<Rigidbody*, std::unique_ptr<Rec>> bodies;
    std::vector<std::pair<Rigidbody*, Rec*>> bodyOrder;
    // Removal leaves a hole (null) in the orders, closed before the next walk: removing
    // thousands of things at once stays linear.
    bool holes = false;
    // The colliders each body owns, so a body leaves without a look at every collider.
    std::unordered_map<Rigidbody*, std::unordered_set<Collider*>> owned;
    bool structureDirty = true;
    glm::vec3 appliedGravity{NAN};
    std::vector<ContactTracker::Report> found;  // one manifold's pairs, kept for its capacity

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects only get new boxes when we move them.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_splitImpulse = true;
        // A body sleeps after this long under the sleep speeds; the library's two seconds
        // keep a settled pile awake, and paying for it, long after anyone can see it move.
        gDeactivationTime = kRestSeconds;
    }
    ~Impl() {
        for (auto& [c, st] : colliders) Unplace(c, st);
        for (auto& [rb, rec] : bodies) {
            rb->body_ = nullptr;
            RemoveFromWorld(*rec);
        }
    }

    void AddToWorld(Rec& r) {
        if (!r.obj || r.obj->getBroadphaseHandle()) return;
        if (r.kind == Rec::Kind::Body)
            world.addRigidBody(r.body(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        else
            world.addCollisionObject(r.obj.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
        world.updateSingleAabb(r.obj.get());
    }
    void RemoveFromWorld(Rec& r) {
        if (!r.obj || !r.obj->getBroadphaseHandle()) return;
        if (r.kind == Rec::Kind::Body)
            world.removeRigidBody(r.body());
        else
            world.removeCollisionObject(r.obj.get());
    }
    // Dropping and re-adding clears the object's pairs, so the filter judges them afresh.
    void Readd(Rec& r) {
        RemoveFromWorld(r);
        AddToWorld(r);
    }

    Rigidbody* OwnerOf(Collider* c) const {
        for (Transform* t = c->transform(); t; t = t->parent())
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && bodies.count(rb))
                return rb;
        return nullptr;
    }

    void Unplace(Collider* c, ColState& st) {
        c->record_ = nullptr;
        if (st.own) {
            RemoveFromWorld(*st.own);
            st.own.reset();
        } else if (st.rec) {
            st.rec->dirty = true;
        }
        st.rec = nullptr;
        st.placed = false;
    }

    // A static collider or trigger sits where its collider is, centre offset included.
    btTransform ColliderPose(Collider* c, const ShapeDesc& d) const {
        Transform* t = c->transform();
        return btTransform(Bt(t->rotation()), Bt(t->TransformPoint(d.center)));
    }

    void Place(Collider* c, ColState& st) {
        // Parts of a body leave it before it is rebuilt.
        if (st.rec && !st.own) std::erase(st.rec->parts, c);
        Unplace(c, st);
        st.placed = true;
        if (st.trigger || !st.owner) {
            auto r = std::make_unique<Rec>();
            r->kind = st.trigger ? Rec::Kind::Trigger : Rec::Kind::Static;
            r->rb = st.owner;
            r->single = c;
            r->layer = st.layer;
            r->shape = PhysicsShapes::Make(st.desc, st.scale);
            r->obj = std::make_unique<btCollisionObject>();
            r->obj->setCollisionShape(r->shape.get());
            r->obj->setUserPointer(r.get());
            r->obj->setWorldTransform(ColliderPose(c, st.desc));
            r->obj->setFriction(c->friction);
            r->obj->setRestitution(c->bounciness);
            if (st.trigger) {
                r->obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                          (st.owner ? 0 : btCollisionObject::CF_STATIC_OBJECT));
                // A trigger riding on a body moves with it and must look every step; a fixed one
                // only needs looking at by bodies that are awake.
                r->obj->setActivationState(st.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            } else {
                r->obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                r->obj->setActivationState(ISLAND_SLEEPING);
            }
            r->dirty = false;
            st.rec = r.get();
            c->record_ = r.get();
            st.own = std::move(r);
            AddToWorld(*st.rec);
        } else {
            Rec& body = *bodies.at(st.owner);
            body.parts.push_back(c);
            body.dirty = true;
            st.rec = &body;
        }
    }

    // Checks each collider against what was built for it; rebuilds what changed.
    void RefreshColliders() {
        for (auto [c, state] : colliderOrder) {
            ColState& st = *state;
            Transform* t = c->transform();
            bool full = structureDirty || t->hasChanged || !st.placed;
            ShapeDesc desc = c->shape();
            int layer = c->gameObject()->layer;
            bool same =
                st.placed && desc == st.desc && c->isTrigger == st.trigger && layer == st.layer;
            Rigidbody* owner = st.owner;
            glm::vec3 scale = st.scale;
            if (full) {
                owner = OwnerOf(c);
                scale = t->lossyScale();
                same = same && owner == st.owner && scale == st.scale;
            }
            if (!same) {
                bool triggerChanged = st.placed && c->isTrigger != st.trigger;
                st.desc = desc;
                st.trigger = c->isTrigger;
                st.layer = layer;
                SetOwner(c, st, owner);
                st.scale = scale;
                if (triggerChanged) tracker.Drop(c);
                Place(c, st);
                continue;
            }
            if (st.own && (t->hasChanged || st.own->rb)) {
                st.own->obj->setWorldTransform(ColliderPose(c, desc));
                world.updateSingleAabb(st.own->obj.get());
            } else if (!st.own && st.rec && t->hasChanged &&
                       c->gameObject() != st.owner->gameObject()) {
                st.rec->dirty = true;  // a part moved within its body
            }
        }
        structureDirty = false;
    }

    btTransform PartPose(const Rec& body, Collider* part) const {
        Transform* root = body.rb->transform();
        Transform* t = part->transform();
        glm::quat inv = glm::inverse(root->rotation());
        glm::vec3 centre = t->TransformPoint(part->shape().center);
        return btTransform(Bt(inv * t->rotation()), Bt(inv * (centre - root->position())));
    }

    void RebuildBody(Rec& r) {
        Rigidbody* rb = r.rb;
        RemoveFromWorld(r);
        std::unique_ptr<btCollisionShape> old = std::move(r.shape);
        auto oldChildren = std::move(r.childShapes);
        r.childShapes.clear();
        r.layer = rb->gameObject()->layer;
        Collider* first = r.parts.empty() ? nullptr : r.parts[0];
        r.compound =
            r.parts.size() > 1 || (first && (first->gameObject() != rb->gameObject() ||
                                             colliders.at(first).desc.center != glm::vec3(0.0f)));
        rb->noColliders_ = !first;
        if (!first) {
            // A body with no colliders still falls; a small sphere that touches nothing.
            r.shape = std::make_unique<btSphereShape>(0.01f);
        } else if (!r.compound) {
            const ColState& st = colliders.at(first);
            r.shape = PhysicsShapes::Make(st.desc, st.scale);
        } else {
            auto compound =
                std::make_unique<btCompoundShape>(true, static_cast<int>(r.parts.size()));
            for (Collider* part : r.parts) {
                const ColState& st = colliders.at(part);
                r.childShapes.push_back(PhysicsShapes::Make(st.desc, st.scale));
                compound->addChildShape(PartPose(r, part), r.childShapes.back().get());
            }
            r.shape = std::move(compound);
        }
        if (!r.obj) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, r.shape.get());
            auto body = std::make_unique<NativeBody>(info);
            body->setUserPointer(&r);
            body->setWorldTransform(PoseOf(rb->transform()));
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->setSleepingThresholds(0.1f, 0.1f);
            rb->body_ = body.get();
            r.obj = std::move(body);
            rb->appliedMass_ = -1.0f;
            rb->ApplyMaterial();
            rb->SetVelocity(rb->velocity_);
            rb->SetAngularVelocity(rb->angularVelocity_);
        } else {
            r.body()->setCollisionShape(r.shape.get());
        }
        if (first) {
            r.obj->setFriction(first->friction);
            r.obj->setRestitution(first->bounciness);
        }
        r.obj->setCollisionFlags(
            r.parts.empty()
                ? r.obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE
                : r.obj->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Fast bodies sweep a sphere ahead so that they cannot skip through thin things.
        btVector3 lo, hi;
        r.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float thinnest = std::min({half.x(), half.y(), half.z()});
        if (!r.parts.empty() && thinnest > 0.0f) {
            r.obj->setCcdMotionThreshold(thinnest * 0.5f);
            r.obj->setCcdSweptSphereRadius(thinnest * 0.8f);
        }
        for (Collider* part : r.parts) part->record_ = &r;
        rb->appliedMass_ = -1.0f;  // the inertia follows the new shape
        rb->ApplyMaterial();
        r.dirty = false;
        AddToWorld(r);
        r.obj->activate(true);
    }

    void RefreshBodies() {
        for (auto [rb, rec] : bodyOrder) {
            Rec& r = *rec;
            if (r.dirty) RebuildBody(r);
            if (r.layer != rb->gameObject()->layer) {
                r.layer = rb->gameObject()->layer;
                Readd(r);
            }
            Transform* t = rb->transform();
            if (t->hasChanged) {
                btTransform pose = PoseOf(t);
                btRigidBody* body = r.body();
                body->setWorldTransform(pose);
                // A kinematic body keeps its previous pose so that the step sees it sweep
                // and pushes what is in the way.
                if (!rb->isKinematic()) {
                    body->setInterpolationWorldTransform(pose);
                    body->activate(true);
                }
                world.updateSingleAabb(body);
            }
        }
    }

    void ClearAllChanged() {
        for (auto [c, st] : colliderOrder) c->transform()->hasChanged = false;
        for (auto [rb, r] : bodyOrder) rb->transform()->hasChanged = false;
    }

    void CloseHoles() {
        if (!holes) return;
        std::erase_if(colliderOrder, [](const auto& e) { return e.first == nullptr; });
        std::erase_if(bodyOrder, [](const auto& e) { return e.first == nullptr; });
        for (size_t i = 0; i < colliderOrder.size(); ++i) colliderOrder[i].second->order = i;
        for (size_t i = 0; i < bodyOrder.size(); ++i) bodyOrder[i].second->order = i;
        holes = false;
    }

    void SetOwner(Collider* c, ColState& st, Rigidbody* owner) {
        if (st.owner == owner) return;
        if (st.owner)
            if (auto it = owned.find(st.owner); it != owned.end()) {
                it->second.erase(c);
                if (it->second.empty()) owned.erase(it);
            }
        st.owner = owner;
        if (owner) owned[owner].insert(c);
    }

    void Sync() {
        CloseHoles();
        if (appliedGravity != Physics::gravity) {
            appliedGravity = Physics::gravity;
            world.setGravity(Bt(Physics::gravity));
        }
        RefreshColliders();
        RefreshBodies();
        ClearAllChanged();
    }

    void Step(float dt) {
        Sync();
        for (auto [rb, rec] : bodyOrder) {
            Rec& r = *rec;
            rb->ApplyMaterial();
            r.movedByCall = rb->FlushPending();
            r.prePose = r.body()->getWorldTransform();
            r.preVelocity = Glm(r.body()->getLinearVelocity());
        }
        // A level at rest costs only the look that tells it is at rest.
        if (!world.Quiet()) {
            world.stepSimulation(dt, 0, dt);
            WriteBack();
        }
        GatherContacts();
        tracker.Finish([](Collider* c) { return c->record_ && !c->record_->obj->isActive(); });
        tracker.Deliver([](Collider* c) { return c->registered_; });
    }

    void WriteBack() {
        for (auto [rb, rec] : bodyOrder) {
            Rec& r = *rec;
            btRigidBody* body = r.body();
            bool moves = r.dynamic() ? body->isActive() : r.movedByCall;
            if (!moves) continue;
            btTransform pose = body->getWorldTransform();
            RigidbodyConstraints c = rb->constraints();
            if (r.dynamic() && c != RigidbodyConstraints::None) {
                // The solver's position fixes can creep along locked axes; pin them exactly.
                btVector3 p = pose.getOrigin(), was = r.prePose.getOrigin();
                if (HasAll(c, RigidbodyConstraints::FreezePositionX)) p.setX(was.x());
                if (HasAll(c, RigidbodyConstraints::FreezePositionY)) p.setY(was.y());
                if (HasAll(c, RigidbodyConstraints::FreezePositionZ)) p.setZ(was.z());
                pose.setOrigin(p);
                if (HasAll(c, RigidbodyConstraints::FreezeRotation))
                    pose.setBasis(r.prePose.getBasis());
                body->setWorldTransform(pose);
                body->setInterpolationWorldTransform(pose);
                rb->MaskVelocities();
            }
            Transform* t = rb->transform();
            t->SetPositionAndRotation(Glm(pose.getOrigin()),
                                      glm::normalize(Glm(pose.getRotation())));
            ClearChanged(t);
        }
    }

    glm::vec3 VelocityOf(const Rec& r) const {
        if (r.kind != Rec::Kind::Body) return glm::vec3(0.0f);
        return r.dynamic() ? r.preVelocity : Glm(r.body()->getLinearVelocity());
    }

    void GatherContacts() {
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // Nothing awake on either side: the pair still touches but has nothing new to say.
            bool resting = !m->getBody0()->isActive() && !m->getBody1()->isActive();
            if (resting || m->getNumContacts() == 0) continue;  // Finish keeps resting pairs
            Rec* a = RecOf(m->getBody0());
            Rec* b = RecOf(m->getBody1());
            if (!a || !b || !Pairs(*a, *b)) continue;
            bool trigger = a->kind == Rec::Kind::Trigger || b->kind == Rec::Kind::Trigger;
            found.clear();
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
                Collider* ca = a->ColliderAt(pt.m_index0);
                Collider* cb = b->ColliderAt(pt.m_index1);
                if (!ca || !cb) continue;
                auto it = std::find_if(found.begin(), found.end(),
                                       [&](auto& r) { return r.a == ca && r.b == cb; });
                if (it == found.end()) {
                    ContactTracker::Report r;
                    r.a = ca;
                    r.b = cb;
                    r.rbA = a->rb;
                    r.rbB = b->rb;
                    r.trigger = trigger;
                    r.velocityA = VelocityOf(*a);
                    r.velocityB = VelocityOf(*b);
                    found.push_back(std::move(r));
                    it = found.end() - 1;
                }
                ContactPoint cp;
                cp.point = Glm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = Glm(pt.m_normalWorldOnB);  // from b toward a
                cp.separation = pt.getDistance();
                cp.thisCollider = ca;
                cp.otherCollider = cb;
                it->contacts.push_back(cp);
            }
            for (auto& r : found) tracker.Touch(std::move(r));
        }
    }

    bool Cast(const Ray& ray, float maxDistance, uint32_t mask, bool triggers, bool all,
              RayHits& cb) {
        Sync();
        float length = std::isfinite(maxDistance) ? maxDistance : 1.0e5f;
        if (length <= 0.0f) return false;
        btVector3 from = Bt(ray.origin), to = Bt(ray.origin + ray.direction * length);
        cb.mask = mask;
        cb.triggers = triggers;
        cb.all = all;
        world.rayTest(from, to, cb);
        for (auto& h : cb.hits) h.fraction *= length;  // now a distance
        return !cb.hits.empty();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { Physics::ResetSettings(); }
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    auto* rt = Runtime::Current();
    return rt ? rt->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::OnComponentDestroyed(Component* c) {
    if (auto* col = dynamic_cast<Collider*>(c))
        RemoveCollider(col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c))
        RemoveBody(rb);
}

void PhysicsWorld::OnRestart() {
    impl_->tracker.Clear();
    Physics::ResetSettings();
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (impl_->colliders.count(c)) return;
    impl_->CloseHoles();  // the new one's place must be its index
    auto [it, added] = impl_->colliders.try_emplace(c);
    it->second.order = impl_->colliderOrder.size();
    impl_->colliderOrder.emplace_back(c, &it->second);
    c->registered_ = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    auto it = impl_->colliders.find(c);
    if (it == impl_->colliders.end()) return;
    ColState& st = it->second;
    if (st.rec && !st.own) std::erase(st.rec->parts, c);
    impl_->Unplace(c, st);
    impl_->tracker.Drop(c);
    impl_->SetOwner(c, st, nullptr);
    impl_->colliderOrder[st.order] = {nullptr, nullptr};
    impl_->holes = true;
    impl_->colliders.erase(it);
    c->registered_ = false;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (impl_->bodies.count(rb)) return;
    auto rec = std::make_unique<Rec>();
    rec->kind = Rec::Kind::Body;
    rec->rb = rb;
    impl_->CloseHoles();
    rec->order = impl_->bodyOrder.size();
    impl_->bodyOrder.emplace_back(rb, rec.get());
    impl_->bodies.emplace(rb, std::move(rec));
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto it = impl_->bodies.find(rb);
    if (it == impl_->bodies.end()) return;
    Rec* rec = it->second.get();
    // Its colliders find a new home at the next sync; their contacts end quietly.
    if (auto own = impl_->owned.find(rb); own != impl_->owned.end()) {
        const std::unordered_set<Collider*> parts = std::move(own->second);
        impl_->owned.erase(own);
        for (Collider* c : parts) {
            ColState& st = impl_->colliders.at(c);
            if (st.rec == rec) st.rec = nullptr;
            impl_->Unplace(c, st);
            impl_->tracker.Drop(c);
            st.owner = nullptr;
        }
    }
    if (rb->body_) {
        rb->velocity_ = Glm(rb->body_->getLinearVelocity());
        rb->angularVelocity_ = Glm(rb->body_->getAngularVelocity());
    }
    rb->body_ = nullptr;
    impl_->RemoveFromWorld(*rec);
    impl_->bodyOrder[rec->order] = {nullptr, nullptr};
    impl_->holes = true;
    impl_->bodies.erase(it);
    impl_->structureDirty = true;
}

void PhysicsWorld::OnBodyModeChanged(Rigidbody* rb) {
    auto it = impl_->bodies.find(rb);
    if (it == impl_->bodies.end() || !it->second->obj) return;
    Rec& r = *it->second;
    rb->appliedMass_ = -1.0f;
    rb->ApplyMaterial();
    r.body()->setInterpolationWorldTransform(r.body()->getWorldTransform());
    if (!rb->isKinematic()) r.body()->activate(true);
    impl_->Readd(r);
    // Triggers riding on the body pair differently too.
    for (auto& [c, st] : impl_->colliders)
        if (st.own && st.owner == rb) impl_->Readd(*st.own);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers,
                           RaycastHit* hit) {
    RayHits cb;
    if (!impl_->Cast(ray, maxDistance, layerMask, hitTriggers, false, cb)) return false;
    if (hit) {
        const auto& h = cb.hits.front();
        hit->collider = h.collider;
        hit->distance = h.fraction;
        hit->point = ray.GetPoint(h.fraction);
        hit->normal = glm::normalize(Glm(h.normal));
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    RayHits cb;
    std::vector<RaycastHit> out;
    if (!impl_->Cast(ray, maxDistance, layerMask, hitTriggers, true, cb)) return out;
    for (const auto& h : cb.hits) {
        RaycastHit r;
        r.collider = h.collider;
        r.distance = h.fraction;
        r.point = ray.GetPoint(h.fraction);
        r.normal = glm::normalize(Glm(h.normal));
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](auto& a, auto& b) { return a.distance < b.distance; });
    return out;
}

size_t PhysicsWorld::contactPairCount() const { return impl_->tracker.pairCount(); }

}  // namespace engine
