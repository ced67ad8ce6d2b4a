#pragma once
#include <vector>

#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"
#include "engine/math/Ray.h"

namespace engine {

// Raycasts against the bounds of the planes tracked by the plane manager on the same object.
class ARRaycastManager : public Component {
public:
    // Every hit, nearest first; true when there is one.
    bool Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits) const;
};

}  // namespace engine
