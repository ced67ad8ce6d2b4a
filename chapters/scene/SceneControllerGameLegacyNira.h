#pragma once
#include <optional>

#include "backend/content/GamesCollection.h"
#include "core/AppConstants.h"
#include "core/ui/scenes/SceneControllerGameLegacy.h"

namespace chapters {

// The legacy game-spawn root of the older heroine scene, spawned as the chapter game's type.
class SceneControllerGameLegacyNira : public core::SceneControllerGameLegacy {
protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override {
        return core::AppConstants::Scenes::Games::Nira();
    }
    backend::GamesCollection::GameType _gameType() const override {
        return backend::GamesCollection::GameType::Tumbra;
    }
};

}  // namespace chapters
