#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace location {

// A named lane: spawned characters start at its first point and walk the following ones in order.
struct LanePositions {
    std::string Lane;
    std::vector<engine::Ref<engine::Transform>> TargetTransform;
};

}  // namespace location
