#pragma once
#include <optional>
#include <string>

#include "core/StatesController.h"
#include "engine/core/Ref.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/IGameStatesController.h"

namespace core {
class IAppController;
class IAppDataManager;
}  // namespace core

namespace session {

class BaseState;
class GameState;
class GameReactionState;
class GameCollectibleLocationState;
class GameCollectibleSavedState;

// The state machine of one game session: registers the session's states in a fixed order, picks
// the first one, reclaims memory after every state has been left and starts a state's game once
// it has fully entered.
//
// Navigation while a state is entering: a request made while the start chain runs by itself waits
// until the state has entered (the latest request wins; the "already active" check runs then);
// while the state waits on the player, the request leaves it at once through its full exit.
class GameStatesController : public core::StatesController<core::IState>, public virtual IGameStatesController {
public:
    GameStatesController();
    // Defined where the referenced types are complete (clones copy the references).
    GameStatesController(const GameStatesController& other);

    void Setup() override;
    void Cleanup() override;

    void GoToDefault() override;
    void GoTo(const std::string& stateKey, bool isExitImmediately = false, bool allowReloadState = false) override;
    void DoEnterStateDone(const std::string& stateKey) override;
    void DoExitStateDone() override;

    IGameSceneController* GetGameSceneController() const override { return _gameSceneController.Get(); }
    void SetGameSceneController(IGameSceneController* controller) override { _gameSceneController = controller; }
    void GameStateDone() override {}

    // The end of the scene: the current state exits at once without the loading animation, no
    // further state is entered, then every state and the machine's states are cleaned up. Safe
    // to call more than once.
    void EndSession();

    // Only the current state hears of a pause; a resume is not passed on.
    void WhenApplicationPaused(bool paused) override;

    // The state under the current key as a session state; null when none.
    BaseState* CurrentState() const;

    // The states, set in the scene (not owned). The preview, first-time, homepage and
    // spendable-location states are held by their base, as each game brings its own.
    void SetReactionState(GameReactionState* state);
    void SetPreviewState(session::GameState* state);
    void SetFirstTimeState(session::GameState* state);
    void SetHomepageState(session::GameState* state);
    void SetSpendableLocationState(session::GameState* state);
    void SetCollectibleLocationState(GameCollectibleLocationState* state);
    void SetCollectibleSavedState(GameCollectibleSavedState* state);

protected:
    void SetupStates() override;
    void CleanupStates() override;
    void ExitState(bool isExitImmediately) override;

    virtual void DependenciesCleanup();
    virtual void DependenciesSetup();
    virtual void AppGameStateCleanup();
    virtual void AppGameStateSetup() {}
    virtual void ReactionStateCleanup() {}
    virtual void ReactionStateSetup();
    virtual void FirstTimeStateCleanup() {}
    virtual void FirstTimeStateSetup();
    virtual void PreviewStateCleanup() {}
    virtual void PreviewStateSetup();
    virtual void HomepageStateSetup();
    virtual void HomepageStateCleanup() {}
    virtual void SpendableLocationStateCleanup() {}
    virtual void SpendableLocationStateSetup();
    virtual void CollectibleLocationStateCleanup() {}
    virtual void CollectibleLocationStateSetup();
    virtual void CollectibleSavedStateCleanup() {}
    virtual void CollectibleSavedStateSetup();
    virtual bool IsFirstTime();
    // A full collection, then the engine's unload of unused assets.
    virtual void FreeUpMemory();
    // Starts the game of the state under the current key.
    virtual void GameState();

    // Registers a state and sets it up; a required one that is missing is reported.
    void RegisterState(session::GameState* state, const char* key, bool required);

    engine::Ref<GameReactionState> _reactionState;
    engine::Ref<session::GameState> _previewState;
    engine::Ref<session::GameState> _firstTimeState;
    engine::Ref<session::GameState> _homepageState;
    engine::Ref<session::GameState> _spendableLocationState;
    engine::Ref<GameCollectibleLocationState> _collectibleLocationState;
    engine::Ref<GameCollectibleSavedState> _collectibleSavedState;
    core::IAppController* _appController = nullptr;
    engine::Ref<core::IAppDataManager> _appDataManager;
    // Weak: a scene controller destroyed first is seen as absent.
    engine::Ref<IGameSceneController> _gameSceneController;

private:
    struct PendingRequest {
        std::string key;
        bool isExitImmediately = false;
        bool allowReloadState = false;
    };
    std::optional<PendingRequest> _pending;
    bool _isEndingSession = false;
    bool _forceFullExit = false;
};

}  // namespace session
