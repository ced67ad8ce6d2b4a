#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// One ray of a batched query (Physics::RaycastBatch).
struct RaycastCommand {
    Vector3 from;
    Vector3 direction;
    float distance = Mathf::Infinity;
    int layerMask = ~(1 << 2);
    int maxHits = 1;
};

}  // namespace engine
