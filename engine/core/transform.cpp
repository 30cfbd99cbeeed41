/*
 * Keeps each object's pose as position, rotation and scale relative to its parent, and derives
 * world values by walking up the parent chain. Nothing is cached, so each world read costs time in
 * proportion to the depth. World setters convert their argument into the parent's space and store
 * the local result. Changes of parent go through the world, which owns the hierarchy bookkeeping;
 * lookups by name walk down through the children.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// The stamp counts changes made to this transform itself; moving a parent does not raise it on the
// children, even though their world pose changes.
void Transform::Touch() {
    ++stamp_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Normalized on every write so that repeated rotations do not drift away from unit length.
    localRotation_ = math::Normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}
Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(Vector3 d) {
    SetLocalRotation(math::Euler(d));
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The parent's matrix is enough, since an object's own rotation and scale do not move its
    // origin.
    return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

Quaternion Transform::rotation() const {
    return parent_ ? math::Normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it only approximates what the matrix does.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = parent_ ? math::Normalize(math::Inverse(parent_->rotation()) * q) : math::Normalize(q);
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(Vector3 d) {
    SetRotation(math::Euler(d));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
// Applies rotation only, so the length of d is kept whatever the scale.
Vector3 Transform::TransformDirection(Vector3 d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return math::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(Vector3 v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = math::Euler(e);
    // Order decides the axes: q on the left turns about the world's axes, q on the right about the
    // object's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::Rotate(Vector3 axis, float degrees, bool worldSpace) {
    Quaternion q = math::AngleAxis(degrees, axis);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Compares the squared distance, so a target closer than about 1e-6 leaves the rotation alone:
    // it gives no usable direction.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    // The world pose has to be read before Reparent, because afterwards the same calls would go
    // through the new parent.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    gameObject_->world()->Reparent(gameObject_, newParent);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes
            // 3. An axis where the parent is 0 keeps the world value, which avoids dividing by
            // zero.
            localScale_ = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                  ps.z != 0 ? s.z / ps.z : s.z);
        } else {
            localScale_ = s;
        }
    }
    Touch();
    NotifyParentChanged();
}

// Tells the whole subtree, inactive objects included, because a new parent changes the ancestors
// of every descendant too.
void Transform::NotifyParentChanged() {
    for (auto& c : gameObject_->components()) c->OnTransformParentChanged();
    for (Transform* child : children_) child->NotifyParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the erase, when the list is one shorter. With three children, index 9 becomes
    // 2, which puts this one last.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    gameObject_->world()->OnHierarchyChanged();
}

// A transform counts as its own child, so SetParent's loop check also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Follows the path one level per part: "A/B" takes the first live child named A, then looks for B
// only under it. It does not go back to try a second A. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject_->name() == part && !c->gameObject_->IsPendingDestroy()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// Searches depth first, so a match deep under an earlier child wins over a later direct child.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject_->name() == name && !c->gameObject_->IsPendingDestroy()) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// Builds from the leaf upwards, putting each ancestor's name in front, so the root comes first.
std::string Transform::GetPath() const {
    std::string path = gameObject_->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject_->name() + "/" + path;
    return path;
}

}  // namespace engine
