#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray or sweep met a collider. An empty hit (no collider) reads as all zero.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace engine
