#pragma once
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace chapters {

// A frame's step of a moving character: the named ease over speed × frame time (for linear, the
// value itself). A non-linear ease is only defined on 0..1 and past it some give zero or less, so
// its argument is clamped there and a long frame never stops or reverses the character.
float EasedStep(engine::Ease ease, float speed, float dt);

// Whether a waypoint may be queued: not a missing one nor the one already followed (each refusal
// is warned).
bool CanQueueWaypoint(engine::Transform* target, engine::Transform* followed);

}  // namespace chapters
