#pragma once
// Placement of a game object in its parent's space, and the parent/child tree.
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);

    Vector3 right() const { return rotation() * math::Right(); }
    Vector3 up() const { return rotation() * math::Up(); }
    Vector3 forward() const { return rotation() * math::Forward(); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;  // rotation and scale

    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void Rotate(Vector3 axis, float degrees, bool worldSpace = false);
    void Translate(Vector3 delta, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose by default, like a designer dragging an object in the tree.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // "a/b/c" below this transform; first match by name at each level.
    Transform* Find(std::string_view path) const;
    Transform* FindDeep(std::string_view name) const;
    // Path from the scene root, names joined by "/".
    std::string GetPath() const;

    // Bumped on every change of this transform's own placement or parent.
    uint64_t changeStamp() const { return stamp_; }

private:
    friend class GameObject;
    friend class World;
    void Touch();
    void NotifyParentChanged();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    uint64_t stamp_ = 0;
};

}  // namespace engine
