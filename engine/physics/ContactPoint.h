#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point where two colliders touch. The normal points from the other collider towards this
// one; the separation is negative while they interpenetrate. Part of a Collision, and like it
// valid only during the callback that receives it.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

}  // namespace engine
