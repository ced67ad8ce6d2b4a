#pragma once
#include "core/Singleton.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace core {

// Throws a row of reward objects in front of the main camera, one after another.
class RewardObject : public Singleton<RewardObject> {
public:
    // `count` copies of the template with no rotation, spread across the camera's view width
    // 2.5 units ahead (no spread for one), each switched on with its animator and destroyed after
    // `destroyDelay` seconds; `delay` seconds pass after the first copy, 0.5 s after each later
    // one. A zero position means the centre of the main camera's view, 0.03 units ahead.
    void SpawnRewardObject(engine::SceneObject* prefab, int count, float delay, float destroyDelay,
                           engine::Vector3 position);

private:
    static engine::Routine SpawnRoutine(engine::Ref<engine::SceneObject> prefab, int count, float delay,
                                        float destroyDelay, engine::Vector3 position);
};

}  // namespace core
