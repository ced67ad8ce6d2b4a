/*
 * Holds what colliders share: registration with the physics world, a cached world shape and the
 * queries answered from it. Bounds, ray and closest-point queries go through CurrentShape, which
 * calls the derived BuildShape only when the pose or a parameter has changed. Each query has its
 * own fallback for a shape that is absent or not queryable.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::PhysicsWorld;

Collider::Collider() {
    // Without a current engine the collider stays unregistered and keeps the index -1.
    if (Engine::CurrentOrNull()) _creationIndex = PhysicsWorld::Get().RegisterCollider(this);
}

Collider::Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger) {
    // A copy registers itself and gets its own index; the source's index and cached shape are not
    // taken over.
    if (Engine::CurrentOrNull()) _creationIndex = PhysicsWorld::Get().RegisterCollider(this);
}

Collider::~Collider() = default;

void Collider::WhenEnabled() {
    ++_enableCount;
    // Another component's callback on the same object may have synced the physics world since
    // the object's activation was counted.
    detail::SceneEdited();
}

std::shared_ptr<const physics_detail::WorldShape> Collider::CurrentShape() const {
    Transform* t = GetTransform();
    if (!t) return nullptr;
    Matrix4x4 m = t->LocalToWorldMatrix();
    // Nothing tells a collider that its transform (or an ancestor's) moved, so compare poses.
    if (_shape && _shapeBuiltVersion == _shapeVersion && std::memcmp(&m, &_shapeMatrix, sizeof m) == 0)
        return _shape;
    physics_detail::ShapePose pose{m, t->Rotation(), t->LossyScale()};
    auto shape = std::make_shared<physics_detail::WorldShape>();
    BuildShape(pose, *shape);
    // A new object replaces the old one, so whoever still holds the previous shape keeps an
    // unchanged copy.
    _shape = std::move(shape);
    _shapeMatrix = m;
    _shapeBuiltVersion = _shapeVersion;
    return _shape;
}

Bounds Collider::GetBounds() const {
    auto s = CurrentShape();
    if (!s || !s->queryable) {
        // An object without a usable shape gets a zero-sized box at its position, or at the origin
        // if it has no transform.
        Transform* t = GetTransform();
        return Bounds(t ? t->Position() : Vector3::Zero(), Vector3::Zero());
    }
    return s->bounds;
}

Rigidbody* Collider::AttachedRigidbody() const {
    SceneObject* o = GetSceneObject();
    if (!o) return nullptr;
    // The upward search runs through _body's cache; starting at the object itself makes the
    // nearest body win.
    return _body.Get(*o, [o]() -> Rigidbody* {
        for (Transform* t = o->GetTransform(); t; t = t->Parent())
            if (auto* body = t->GetSceneObject()->GetComponent<Rigidbody>()) return body;
        return nullptr;
    });
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (!IsActiveAndEnabled() || !(maxDistance >= 0.0f)) return false;
    Vector3 d = ray.direction.Normalized();
    if (d.SqrMagnitude() == 0.0f) return false;
    auto s = CurrentShape();
    if (!s || !s->queryable) return false;
    physics_detail::PartHit h;
    if (!physics_detail::RayShape(*s, ray.origin, d, maxDistance, h)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.rigidbody = AttachedRigidbody();
    // With a body the hit names the body's transform, which may belong to an ancestor of this
    // collider's object.
    hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : GetTransform();
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    auto s = CurrentShape();
    if (!s || !s->queryable) return position;
    return physics_detail::ClosestPointOnShape(*s, position);
}

}  // namespace engine
