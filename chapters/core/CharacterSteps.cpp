/*
 * Small helpers for moving characters: one sizes a frame's step, the other vets a new waypoint.
 */
#include "chapters/core/CharacterSteps.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/EaseFunctions.h"

namespace chapters {

float EasedStep(engine::Ease ease, float speed, float dt) {
    const float x = speed * dt;
    if (ease == engine::Ease::Linear || ease == engine::Ease::Unset) return x;
    // For example, speed 3 over 0.1 s gives 0.3, which OutQuad turns into a step of 0.51. The
    // result is used as a distance, not as a fraction.
    return engine::EaseFunctions::Evaluate(ease, engine::Mathf::Clamp01(x));
}

bool CanQueueWaypoint(engine::Transform* target, engine::Transform* followed) {
    if (!target) {
        engine::Debug::LogWarning("Can't set a 'null' target to move to");
        return false;
    }
    if (target == followed) {
        engine::Debug::LogWarning("Failed to set move target transform - already active: " +
                                  target->GetSceneObject()->Name());
        return false;
    }
    return true;
}

}  // namespace chapters
