/*
 * Computes a horizontal walk direction and a clamp to the ground's rectangle.
 */
#include "location/ui/JoystickStep.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace location::joystick {

engine::Vector3 WalkDirection(const engine::Transform& camera, float y) {
    engine::Vector3 flat = engine::Vector3::ProjectOnPlane(camera.Forward(), engine::Vector3::Up());
    // Normalizing drops the size of y: 0.4 and 1 give the same direction, -0.4 the opposite one.
    return (flat * y).Normalized();
}

engine::Vector3 ClampToGround(engine::Vector3 next, float currentY, engine::Vector3 groundPosition,
                              engine::Vector3 groundSize) {
    // A ground at x 10 with width 4 allows 8 to 12, so 13 becomes 12.
    engine::Vector3 half = groundSize * 0.5f;
    return {std::clamp(next.x, groundPosition.x - half.x, groundPosition.x + half.x), currentY,
            std::clamp(next.z, groundPosition.z - half.z, groundPosition.z + half.z)};
}

}  // namespace location::joystick
