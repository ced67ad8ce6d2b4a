#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "session/scene/GameSceneController.h"

namespace runner {

// The runner scene's root: the runner's content loader and, for signed-in players, the runner's
// player data; the rest is the framework's.
//
// The themes' definitions and pictures arrive with the content, after the scene UI built its
// homepage, so the homepage is rebuilt when the content loader reports them loaded; otherwise a
// returning player, who starts on the homepage, would find an empty journal.
class DashvaleSceneController : public session::GameSceneController {
public:
    void Cleanup() override;

protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override {
        return core::AppConstants::Scenes::Games::Dashvale();
    }
    void SetupAssetBundleManager() override;
    void SetupAuthenticatedUserData() override;

private:
    void DoDefinitionsLoaded();
};

}  // namespace runner
