#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the hierarchy.
class Transform : public Component {
public:
    Transform() = default;
    // Copies the local pose; the hierarchy is rebuilt by whoever copies.
    Transform(const Transform& other);
    ~Transform() override;

    // Local pose.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }
    void SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), right)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // A descendant by a path of child names ("Pivot/Frame"); inactive children count.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* parent) const;
    void DetachChildren();

protected:
    // Hooks for kinds of transform that lay themselves out (rect transforms).
    virtual void WhenParentChanged() {}
    virtual void WhenChildrenChanged() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    void AttachChild(Transform* child, int index);
    void DetachFromParent();
    // The world pose of this transform (and so of its descendants) is no longer what is kept.
    void WorldChanged();
    // Only the descendants' (a transform taking over another's children).
    void WorldChangedBelow();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    // The world pose as last computed, each part kept until a local pose at or above here
    // changes. A child keeps a part only while its parent keeps the same part, so a transform
    // keeping nothing has descendants keeping nothing, and a change stops walking down there.
    enum WorldPart : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8 };
    mutable uint8_t _worldKept = 0;
    mutable Matrix4x4 _localToWorld;
    mutable Matrix4x4 _worldToLocal;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale;
};

}  // namespace engine
