#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that limits where the graphics on its object and below catch the pointer
// (masks implement it; so may game components).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
