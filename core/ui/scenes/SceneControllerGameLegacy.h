#pragma once
#include <memory>
#include <string>

#include "backend/content/GamesCollection.h"
#include "core/ui/scenes/SceneController.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace core {

// The controller of a content scene that starts a game of the older, template-spawned kind: at
// set-up it lends its game's root template to the legacy games collection; entering spawns the
// game, leaving drops the legacy data manager's pending requests.
//
// The steps that reach the legacy spawner are the hooks `SetupGameSpawnManager` and
// `SpawnGameType`; they go to the spawner registered as ILegacyGameSpawner, and with none they
// log a warning and do nothing.
class SceneControllerGameLegacy : public SceneController {
public:
    // The legacy data manager's games collection, taken at set-up.
    std::shared_ptr<backend::GamesCollection> GamesCollection;
    // The game's root template, set in the scene.
    engine::Ref<engine::SceneObject> Template;

    // Takes the collection and lends it the template, sets up the legacy spawner, then the
    // controller's set-up.
    void Setup() override;
    // Takes the template back from the collection, then the controller's clean-up.
    void Cleanup() override;

    // A notification was tapped: the legacy bridge cleans the scene up ("True").
    void DoClickNotification();

protected:
    // The game this scene spawns; Tumbra in the base.
    virtual backend::GamesCollection::GameType _gameType() const {
        return backend::GamesCollection::GameType::Tumbra;
    }
    void EnterData() override;
    void EnterProcess() override;
    void ExitProcess() override;
    virtual void EnterDataLegacy();
    virtual void SpawnGame();
    // The legacy host bridge gets the player's user name.
    void UpdateUsername();

    // The legacy spawner.
    virtual void SetupGameSpawnManager();
    virtual void SpawnGameType(backend::GamesCollection::GameType gameType);
};

}  // namespace core
