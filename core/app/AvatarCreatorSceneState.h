#pragma once
#include "core/AppConstants.h"
#include "core/ui/scenes/LoadingSceneState.h"

namespace core {

// The avatar creator's state: entered behind the loading game, which shows the avatar's texts.
class AvatarCreatorSceneState : public LoadingSceneState {
public:
    std::string StateKey() const override { return AppConstants::SceneStates::AvatarCreator; }
    std::optional<AppConstants::SceneData> SceneData() const override {
        return AppConstants::Scenes::AvatarCreator();
    }

protected:
    void PresentLoadingGame() override { LoadingSceneState::PresentLoadingGame(); }
    // The five localized texts of the avatar download.
    void UpdateLoadingGameText() override;
};

}  // namespace core
