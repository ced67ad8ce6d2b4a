#pragma once
#include "core/AppConstants.h"
#include "core/ui/scenes/SceneState.h"

namespace core {

// The game selector's state: its scene loads from the build and enters behind the curtain's fade.
class GameSelectorSceneState : public SceneState {
public:
    std::string StateKey() const override { return AppConstants::SceneStates::GameSelector; }
    std::optional<AppConstants::SceneData> SceneData() const override { return AppConstants::Scenes::GameSelector(); }
};

}  // namespace core
