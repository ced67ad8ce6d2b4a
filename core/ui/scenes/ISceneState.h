#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "core/IState.h"

namespace core {

class ISceneController;
class ISceneStatesController;

// A state of the app's scene-state machine: it owns one content scene.
class ISceneState : public virtual IState {
public:
    // The state's scene-table entry; none in a state without a scene.
    virtual std::optional<AppConstants::SceneData> SceneData() const = 0;
    // A scene's controller reported itself; the state whose scene it is adopts it.
    virtual void EnteredScene(ISceneController* sceneController) = 0;
    virtual void SetSceneStateController(ISceneStatesController* sceneStateController) = 0;
    virtual ISceneStatesController* GetSceneStateController() const = 0;
};

}  // namespace core
