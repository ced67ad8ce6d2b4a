#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "session/scene/GameSceneController.h"

namespace chapters {

// The chapter game scene's root: the chapter game's content loader and player data, and the
// unlock order of chapters and spendables for a signed-in player.
//
// The chapter definitions arrive with the "Tumbra" label here, after the game data's set-up, so
// the unlock tables are filled again (and the homepage rebuilt) each time the content loader
// reports its definitions loaded.
class TumbraSceneController : public session::GameSceneController {
public:
    void Cleanup() override;

protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override {
        return core::AppConstants::Scenes::Games::Tumbra();
    }
    void SetupGameData() override;
    void SetupAssetBundleManager() override;
    void SetupAuthenticatedUserData() override;

private:
    // For a signed-in player: chapter ids by ChapterIndex, and spendable id -> unlock level.
    void SetupUnlockTables();
    void DoDefinitionsLoaded();
};

}  // namespace chapters
