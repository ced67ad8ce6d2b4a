#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace location {

// The walking part that both camera sticks share.
namespace joystick {

// Inside the dead zone when |value| <= deadZone.
inline bool InsideDeadZone(float value, float deadZone) { return value <= deadZone && value >= -deadZone; }
// normalize(the camera's forward on the horizontal plane × y): full speed in the sign of y; zero
// for a camera looking straight up or down.
engine::Vector3 WalkDirection(const engine::Transform& camera, float y);
// x and z kept within the ground's extent around its centre, y as it is now.
engine::Vector3 ClampToGround(engine::Vector3 next, float currentY, engine::Vector3 groundPosition,
                              engine::Vector3 groundSize);

}  // namespace joystick
}  // namespace location
