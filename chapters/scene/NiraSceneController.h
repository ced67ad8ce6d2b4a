#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "session/scene/GameSceneController.h"

namespace chapters {

// The root of the older single-scene heroine game: the framework's game scene whose UI root is
// only set up, without the data managers or the coin buttons' subscriptions.
class NiraSceneController : public session::GameSceneController {
protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override {
        return core::AppConstants::Scenes::Games::Nira();
    }
    void SetupGameSceneUI() override;
};

}  // namespace chapters
