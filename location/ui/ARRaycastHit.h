#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace location {

// Where the player's tap met a detected plane: the pose an object placed there takes.
struct ARRaycastHit {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
    float distance = 0;
};

}  // namespace location
