/*
 * Switches a component and its scene object on or off together.
 */
#include "core/ComponentSetup.h"

#include "engine/core/SceneObject.h"

namespace core {

// The flag changes first, so code run by SetActive or onEnable already sees IsEnabled() as true,
// and it changes even when the scene object is gone.
void ComponentSetup::Enable() {
    _flagEnabled = true;
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(true);
    if (onEnable) onEnable();
}

void ComponentSetup::Disable() {
    _flagEnabled = false;
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(false);
    if (onDisable) onDisable();
}

engine::SceneObject* ComponentSetup::GetSceneObject() const {
    // The qualified name reaches the engine's version; unqualified, this would call itself.
    engine::SceneObject* o = engine::Component::GetSceneObject();
    return engine::Exists(o) ? o : nullptr;
}

engine::Transform* ComponentSetup::GetTransform() const {
    return engine::Component::GetTransform();
}

}  // namespace core
