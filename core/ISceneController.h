#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

class ISceneStatesController;

// The root controller of a content scene, as the scene state that owns the scene drives it: set
// up, entered, exited. Each callback is raised when its step has ended.
class ISceneController : public virtual IComponentSetup {
public:
    engine::Delegate<void()> OnEnterDone;
    engine::Delegate<void()> OnExitDone;
    engine::Delegate<void()> OnSetupSceneDone;
    // An immediate exit skips the exit processing; raised before OnExitDone.
    engine::Delegate<void()> OnExitImmediately;

    // The scene-table entry of the controller's scene; none for a controller without one.
    virtual std::optional<AppConstants::SceneData> GetCurrentSceneData() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void SetStateController(ISceneStatesController* sceneStatesController) = 0;
    virtual void SetExitImmediately(bool flag) = 0;
};

}  // namespace core
