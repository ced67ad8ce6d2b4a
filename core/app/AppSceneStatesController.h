#pragma once
#include <string>

#include "core/ui/scenes/SceneStatesController.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace host {
class IPlatformService;
}

namespace core {

class AvatarCreatorSceneState;
class GameSelectorSceneState;
class LoadingSceneState;

// The app's scene-state machine with its four states, added in this order: the game selector
// ("GameSelector", the default), the avatar creator ("AvatarGame"), the chapter game ("Tumbra")
// and the runner ("InfiniteRunnerGame"). Its curtain is shown at once at set-up and lifted by the
// first state that enters. It tells the host (GameStatus messages) when a game listed in the app
// data has been loaded ("0") or unloaded ("1"); a reload of the current game sends neither.
class AppSceneStatesController : public SceneStatesController {
public:
    // The four states, set by the build scene (each on an object of its own: a state hides its
    // object until it is entered).
    engine::Ref<GameSelectorSceneState> appStateGameSelector;
    engine::Ref<AvatarCreatorSceneState> appStateAvatarCreator;
    engine::Ref<LoadingSceneState> appStateGameTumbra;
    engine::Ref<LoadingSceneState> appStateGameDashvale;

    AppSceneStatesController();
    // Defined where the referenced types are complete (clones copy the references).
    AppSceneStatesController(const AppSceneStatesController& other);

    // The build scene's part: an object "SceneStatesController" under `parent` with the machine,
    // a child object per state and a loading curtain "TransitionController" (a rect transform
    // with a canvas group). Nothing is set up.
    static AppSceneStatesController* Create(engine::Transform* parent = nullptr);

    // The machine's set-up, the loading game once more, then the platform service.
    void Setup() override;
    void Cleanup() override;
    void DoEnterStateDone(const std::string& stateKey) override;
    void DoExitStateDone() override;
    void GoToDefault() override;
    std::string GetDefaultStateKey() const;

protected:
    void CleanupStates() override;
    void SetupStates() override;
    // Sets the curtain up and shows it at once: the screen stays covered until a state enters.
    void SetupTransitionController() override;
    void SetupPlatformService();
    void CleanupPlatformService();

    void StateGameSelectorSetup();
    void StateAvatarCreatorSetup();
    void StateGamesSetup();
    void StateGameTumbraSetup();
    void StateGameDashvaleSetup();
    void StateGameSelectorCleanup() {}
    void StateAvatarCreatorCleanup() {}
    void StateGamesCleanup() {}
    void StateGameTumbraCleanup() {}
    void StateGameDashvaleCleanup() {}

    void SendGameLoadedMessage(const std::string& stateKey);
    void SendGameUnloadedMessage();

    engine::Ref<host::IPlatformService> _platformService;
    bool _isReloadingSameGame = false;
};

}  // namespace core
