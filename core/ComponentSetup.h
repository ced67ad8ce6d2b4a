#pragma once
#include "core/IComponentSetup.h"
#include "engine/core/Component.h"

namespace core {

// Base of the game layer's components: the engine creates it without any work, and its owner calls
// `Setup` and `Cleanup`. The engine's destruction calls `Cleanup` again, so every override of
// `Cleanup` must be harmless on a second call (drop references, unsubscribe, clear flags).
class ComponentSetup : public engine::Component, public virtual IComponentSetup {
public:
    // Sets the flag, activates the scene object, then raises `onEnable`.
    void Enable() override;
    // Clears the flag, deactivates the scene object, then raises `onDisable`.
    void Disable() override;
    // The flag set by Enable and Disable, not the scene object's activity.
    bool IsEnabled() const override { return _flagEnabled; }
    // Null once the scene object has been destroyed.
    engine::SceneObject* GetSceneObject() const override;
    engine::Transform* GetTransform() const override;

    void Cleanup() override {}
    void Setup() override {}

    void WhenDestroyed() override { Cleanup(); }

protected:
    bool _flagEnabled = false;
};

}  // namespace core
