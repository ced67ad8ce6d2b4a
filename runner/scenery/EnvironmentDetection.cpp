/*
 * Hides each tagged scenery piece that enters the trigger and keeps a reference to it, so that
 * restoring can skip pieces destroyed meanwhile and leave the list empty for the next round.
 */
#include "runner/scenery/EnvironmentDetection.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace runner {

void EnvironmentDetection::WhenTriggerEntered(engine::Collider& other) {
    engine::SceneObject* o = other.GetSceneObject();
    if (!o || !o->CompareTag(ColliderTag)) return;
    o->SetActive(false);
    _inactiveEnvironment.emplace_back(o);
}

void EnvironmentDetection::RestoreEnvironment() {
    for (const auto& r : _inactiveEnvironment)
        if (engine::SceneObject* o = r.Get()) o->SetActive(true);
    _inactiveEnvironment.clear();
}

}  // namespace runner
