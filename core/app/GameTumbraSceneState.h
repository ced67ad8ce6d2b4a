#pragma once
#include "core/AppConstants.h"
#include "core/ui/scenes/LoadingSceneState.h"

namespace core {

// The chapter game Tumbra's state as the app machine holds it until the chapter game brings its
// own: a plain loading scene state of its scene.
class GameTumbraSceneState : public LoadingSceneState {
public:
    std::string StateKey() const override { return AppConstants::SceneStates::Games::Tumbra; }
    std::optional<AppConstants::SceneData> SceneData() const override { return AppConstants::Scenes::Games::Tumbra(); }
};

}  // namespace core
