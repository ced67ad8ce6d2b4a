/*
 * Creates copies of a reward in a row, spaced out in time. `SpawnRewardObject` checks the request
 * and settles the centre of the row, then `SpawnRoutine` measures the view once and, on each pass,
 * creates a copy, switches it on and schedules its removal.
 */
#include "core/ui/effects/RewardObject.h"

#include <cmath>

#include "core/ui/effects/OverlayShaderSwapper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

namespace core {

void RewardObject::SpawnRewardObject(engine::SceneObject* prefab, int count, float delay, float destroyDelay,
                                     engine::Vector3 position) {
    if (!engine::Exists(prefab) || count < 1) return;
    // The zero vector stands for no position given, so the world origin itself cannot be asked
    // for.
    if (position == engine::Vector3{}) {
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) {
            engine::Debug::LogError("RewardObject: no main camera to place the rewards in front of");
            return;
        }
        position = cam->ViewportToWorldPoint(engine::Vector3{0.5f, 0.5f, 0.03f});
    }
    StartRoutine(SpawnRoutine(prefab, count, delay, destroyDelay, position));
}

// The parameters are taken by value so that they live on in the routine across its waits.
engine::Routine RewardObject::SpawnRoutine(engine::Ref<engine::SceneObject> prefab, int count, float delay,
                                           float destroyDelay, engine::Vector3 position) {
    float width = 0;
    // Without a main camera the width stays 0 and the copies all appear at `position`.
    if (engine::Camera* cam = engine::Camera::Main()) {
        engine::Vector3 right =
            cam->ScreenToWorldPoint(engine::Vector3{static_cast<float>(engine::Screen::Width()), 0.0f, 2.5f});
        engine::Vector3 left = cam->ScreenToWorldPoint(engine::Vector3{0.0f, 0.0f, 2.5f});
        width = right.x + std::fabs(left.x);
    }
    // Three copies over a width of 4 get a step of 2 and start at -2, so they stand at -2, 0 and 2
    // from the centre. A single copy would divide by zero here.
    float step = count > 1 ? width / static_cast<float>(count - 1) : 0.0f;
    float first = -width / 2.0f;
    for (int i = 0; i < count; ++i) {
        // Fetched again on each pass because the template may be destroyed during a wait, which
        // ends the row early.
        engine::SceneObject* original = prefab.Get();
        if (!original) co_return;
        engine::Vector3 at = position;
        if (count > 1) at.x += first + step * static_cast<float>(i);
        engine::SceneObject* copy = engine::Instantiate(*original, at, engine::Quaternion::Identity());
        if (copy) {
            if (auto* animator = copy->GetComponent<engine::Animator>()) animator->SetEnabled(true);
            // A child's swapper draws the copy over everything.
            if (auto* swapper = copy->GetComponentInChildren<OverlayShaderSwapper>(true)) swapper->SetEnabled(true);
            // The time counts from this copy's own creation, so the copies disappear in the order
            // they came.
            engine::Destroy(copy, destroyDelay);
        }
        // With a `delay` of 2 the copies appear at 0, 2, 2.5 and 3 seconds.
        co_await engine::WaitForSeconds{i == 0 ? delay : 0.5f};
    }
}

}  // namespace core
