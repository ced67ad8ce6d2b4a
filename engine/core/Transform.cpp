/*
 * Keeps a local pose per transform and derives world values from it on demand, walking up the
 * parents and caching each kind of result under a bit in _worldKept. Setters write the local
 * fields and call WorldChanged, which drops the cached values here and below. The hierarchy is
 * held as a parent pointer plus the parent's child list, while parentless objects sit in their
 * scene's root list. SetParent moves a transform between those lists and, when asked, recomputes
 * the local pose so that the world pose stays.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneEdits.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Copies the local pose but not the parent, the children or the cached world values; cloning links
// the copy into its own tree afterwards.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

Transform::~Transform() = default;

void Transform::WorldChanged() {
    detail::SceneEdited();
    // Computing a world value also caches the same kind on every ancestor, so a transform with no
    // bits set has no descendant with any, and the walk can stop here. Moving a parent twice
    // without a read in between visits its children at most once. Code that changes _parent must
    // call WorldChanged to keep this true.
    if (_worldKept == 0) return;
    _worldKept = 0;
    WorldChangedBelow();
}

void Transform::WorldChangedBelow() {
    for (Transform* child : _children) child->WorldChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    WorldChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing on every store keeps rounding errors from building up over repeated Rotate
    // calls.
    _localRotation = q.Normalized();
    WorldChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    WorldChanged();
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (!(_worldKept & kMatrix)) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The local matrix is on the right, so it applies to a point before the parent's.
        _localToWorld = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _worldKept |= kMatrix;
    }
    return _localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    if (!(_worldKept & kInverse)) {
        _worldToLocal = LocalToWorldMatrix().Inverse();
        _worldKept |= kInverse;
    }
    return _worldToLocal;
}

Vector3 Transform::Position() const {
    // A transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough. With an unrotated parent at x = 10 and scale 2, local x = 3 gives 16; SetPosition
    // runs the same sum backwards.
    return _parent ? _parent->LocalToWorldMatrix().MultiplyPoint3x4(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->WorldToLocalMatrix().MultiplyPoint3x4(p) : p;
    WorldChanged();
}

Quaternion Transform::Rotation() const {
    if (!(_worldKept & kRotation)) {
        // Built from rotations alone rather than taken from the matrix, so scale cannot distort
        // it.
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _worldKept |= kRotation;
    }
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    _localRotation = (_parent ? Quaternion::Inverse(_parent->Rotation()) * q : q).Normalized();
    WorldChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    if (!(_worldKept & kScale)) {
        // Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
        // hierarchy it only approximates the real world scale.
        _lossyScale = _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
        _worldKept |= kScale;
    }
    return _lossyScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    // Uses rotation only, so neither position nor scale affects the result.
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return LocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return WorldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& t, Space relativeTo) {
    // A Self offset is turned by the rotation but not scaled, so its length counts in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * r);
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        // Because world is parent * local, multiplying on the right here amounts to local * r, the
        // same rule as the Euler overload.
        SetRotation(Rotation() * r);
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same rotation. Half a turn
    // about the y axis through the origin takes (2, 0, 0) to (-2, 0, 0).
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.Position(), worldUp);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// Walks down one name per segment, so "arm/hand" looks for a child "arm" and then its child
// "hand". The first match at each level is final: a second "arm" is not tried if the first has no
// "hand". Empty segments are skipped, and a path made only of them gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->_children) {
            if (c->GetSceneObject()->Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which SetParent relies on to refuse self-parenting; a
// null parent gives false.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    auto* data = Engine::Current().Scenes().Data(GetSceneObject()->SceneHandle());
    if (!data) return 0;
    auto it = std::find(data->roots.begin(), data->roots.end(), GetSceneObject());
    return static_cast<int>(it - data->roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The item is already removed, so the index is its final place: in [a, b, c], moving a to
        // 1 gives [b, a, c], and moving it to 5 clamps to 2, giving [b, c, a].
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (_parent) {
        move(_parent->_children, this);
        _parent->WhenChildrenChanged();
    } else if (auto* data = Engine::Current().Scenes().Data(GetSceneObject()->SceneHandle())) {
        move(data->roots, GetSceneObject());
    }
}

void Transform::SetAsLastSibling() {
    // Any index beyond the list is clamped to its end.
    SetSiblingIndex(1 << 30);
}

// Afterwards the transform is in neither a child list nor the root list, so the caller must follow
// with AttachChild or AddRoot.
void Transform::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        Transform* old = _parent;
        _parent = nullptr;
        WorldChanged();
        old->WhenChildrenChanged();
    } else {
        Engine::Current().Scenes().RemoveRoot(GetSceneObject());
    }
}

// A negative or too large index appends. The child must already be detached, and cycles must be
// ruled out by the caller, as SetParent does.
void Transform::AttachChild(Transform* child, int index) {
    child->_parent = this;
    child->WorldChanged();
    if (index < 0 || index >= ChildCount()) {
        _children.push_back(child);
    } else {
        _children.insert(_children.begin() + index, child);
    }
    WhenChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make a transform a child of itself or of its own descendant");
        return;
    }
    SceneObject* self = GetSceneObject();
    // The world pose has to be read before detaching, since afterwards it would be worked out
    // without the old parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    DetachFromParent();
    auto& scenes = Engine::Current().Scenes();
    if (parent) {
        parent->AttachChild(this, -1);
        if (self->SceneHandle() != parent->GetSceneObject()->SceneHandle()) {
            scenes.MoveToScene(self, parent->GetSceneObject()->SceneHandle());
        }
    } else {
        scenes.AddRoot(self, self->SceneHandle());
    }
    self->LineageChanged();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // Dividing by the parent's scale undoes it: a world scale of 6 under a parent scale of 2
        // becomes local 3. A zero axis keeps the undivided value, avoiding a division by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        _localScale = Vector3(safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                              safeDiv(scale.z, parentScale.z));
        WorldChanged();
    }
    // Called once the links and pose are final, so code reacting to the new parent reads settled
    // values.
    WhenParentChanged();
    self->RefreshActive();
}

void Transform::DetachChildren() {
    // Each SetParent call erases from _children, so the loop runs over a copy.
    std::vector<Transform*> children = _children;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace engine
