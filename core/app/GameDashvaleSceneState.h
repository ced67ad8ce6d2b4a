#pragma once
#include "core/AppConstants.h"
#include "core/ui/scenes/LoadingSceneState.h"

namespace core {

// The runner Dashvale's state as the app machine holds it until the runner brings its own: a plain
// loading scene state of its scene.
class GameDashvaleSceneState : public LoadingSceneState {
public:
    std::string StateKey() const override { return AppConstants::SceneStates::Games::Dashvale; }
    std::optional<AppConstants::SceneData> SceneData() const override {
        return AppConstants::Scenes::Games::Dashvale();
    }
};

}  // namespace core
