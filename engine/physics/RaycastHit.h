#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Where a ray or sweep met a collider. An empty hit (no collider) reads as all zero. The handles
// turn null once their objects are destroyed (point, normal and distance stay as found), so a hit
// may be kept across frames; like every Ref they are read on the main thread only.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;  // the body's transform, else the collider's
};

}  // namespace engine
