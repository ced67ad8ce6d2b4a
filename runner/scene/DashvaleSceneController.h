#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "session/scene/GameSceneController.h"

namespace runner {

// The runner scene's root: the runner's content loader and, for signed-in players, the runner's
// player data; the rest is the framework's.
class DashvaleSceneController : public session::GameSceneController {
protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override {
        return core::AppConstants::Scenes::Games::Dashvale();
    }
    void SetupAssetBundleManager() override;
    void SetupAuthenticatedUserData() override;
};

}  // namespace runner
