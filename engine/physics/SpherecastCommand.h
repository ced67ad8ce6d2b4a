#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// One sphere sweep of a batched query (Physics::SpherecastBatch).
struct SpherecastCommand {
    Vector3 origin;
    float radius = 0;
    Vector3 direction;
    float distance = Mathf::Infinity;
    int layerMask = ~(1 << 2);
};

}  // namespace engine
