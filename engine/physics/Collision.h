#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class SceneObject;

// A collision as one of the two colliders sees it: everything here describes the other side.
// It is handed to the collision callbacks only and is valid during the callback: its pointers
// (and its contacts' colliders) are not handles, so copy out what must outlive it and hold the
// objects by Ref.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;      // the other collider's body, if any
    Transform* transform = nullptr;      // the body's transform, else the collider's
    SceneObject* sceneObject = nullptr;  // the object of that transform
    // The other side's velocity minus this side's, as they met.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
