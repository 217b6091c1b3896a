/*
 * Stores only the local pose and works out world values on each call by walking up the parents, so
 * nothing cached can go stale. World setters convert into the parent's space and end in the local
 * setters, which flag the whole subtree as changed. Reparenting updates both child lists,
 * optionally restores the world pose, and then tells the runtime, since activity may differ under
 * the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"

namespace engine {

void Transform::MarkChanged() {
    hasChanged = true;
    // A child's world pose follows its ancestors, so each write costs a walk over the subtree.
    for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalising here keeps repeated small turns from drifting away from unit length.
    localRotation_ = glm::normalize(q);
    MarkChanged();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkChanged();
}
glm::vec3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(math::FromEuler(d)); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: with position (1,0,0), scale 2 and no
    // rotation, the local point (1,0,0) lands at (3,0,0) in the parent.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // An object's own rotation and scale don't move its origin, so the parent's matrix is enough.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}
glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
glm::vec3 Transform::lossyScale() const {
    // A per-axis product that ignores rotation, so below a rotated, unevenly scaled parent it only
    // approximates the real shape.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    // Undoes the parent's rotation, so that rotation() multiplies back to q.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}
glm::vec3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(math::FromEuler(d)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Only rotation applies: position and scale have no effect, and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // A Self delta is turned but not scaled, so it still moves in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}
void Transform::Rotate(const glm::vec3& euler, Space space) {
    glm::quat q = math::FromEuler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat q = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = math::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object itself by the same amount: at (2,0,0), half
    // a turn about the y axis through (1,0,0) ends at the origin.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - position();
    // A target at the object's own position gives no direction to face, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the walks up the parents
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values and activity depend on the parent, so they are read before it changes.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 becomes local scale 3; the floor avoids dividing
        // by zero under a flattened parent.
        SetLocalScale(ws / glm::max(ps, glm::vec3(1e-6f)));
    }
    // Needed even when the local pose was left alone, because the new parent changes the world
    // pose.
    MarkChanged();
    if (auto* rt = Runtime::Current()) rt->OnParentChanged(gameObject(), wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name is taken for good: if the rest of the path fails below it,
        // a later sibling of the same name isn't tried.
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after removal, so the index counts the other siblings: moving a to 2 in a, b, c
    // gives b, c, a.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so each one counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

std::string Transform::path() const {
    std::string p = gameObject()->name;
    // Names are put in front while climbing, which leaves the root first, the form Scene::Find
    // takes.
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
    return p;
}

}  // namespace engine
