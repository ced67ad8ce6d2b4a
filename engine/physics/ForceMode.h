#pragma once

namespace engine {

// How a force or torque given to a body is read: a force (mass-dependent, over the fixed step),
// an impulse (mass-dependent, at once), a velocity change or an acceleration (both ignore mass).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace engine
