#pragma once
#include "core/ISetup.h"
#include "engine/core/Delegate.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace core {

// A component with an explicit life cycle and an enabled flag of its own. The two callbacks are
// the settable callback properties of the component (assign to replace, += to add).
class IComponentSetup : public virtual ISetup {
public:
    engine::Delegate<void()> onEnable;
    engine::Delegate<void()> onDisable;

    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnabled() const = 0;
    virtual engine::SceneObject* GetSceneObject() const = 0;
    virtual engine::Transform* GetTransform() const = 0;
};

}  // namespace core
