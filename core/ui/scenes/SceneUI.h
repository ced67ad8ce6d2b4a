#pragma once
#include "core/ui/panels/BaseUI.h"
#include "core/ui/scenes/ISceneUI.h"
#include "engine/core/Delegate.h"

namespace session {
class IGameDataManager;
class IUserGameDataManager;
}  // namespace session

namespace core {

// The root of a content scene's canvas. `Enter` shows it at once and runs its entry; `Exit` runs
// its leaving without hiding it. Each chain ends by raising the callback it was given once; a new
// `Enter` (or `Exit`) before the end replaces the pending callback, so only the latest caller hears
// back. Subclasses override the `...Process` steps and call `...ProcessDone` when finished.
class SceneUI : public BaseUI, public virtual ISceneUI {
public:
    engine::Delegate<void()> onEnter;
    engine::Delegate<void()> onExit;

    // The panel's clean-up, then both pending callbacks are dropped.
    void Cleanup() override;

    void Enter(engine::Delegate<void()> callback) override;
    void Exit(engine::Delegate<void()> callback) override;

    // The data managers of the running game, for the panels of a game scene.
    session::IGameDataManager* gameDataManager() const { return _gameDataManager; }
    void SetGameDataManager(session::IGameDataManager* manager) { _gameDataManager = manager; }
    session::IUserGameDataManager* userGameDataManager() const { return _userGameDataManager; }
    void SetUserGameDataManager(session::IUserGameDataManager* manager) { _userGameDataManager = manager; }

protected:
    virtual void EnterDone();
    virtual void EnterProcess();
    virtual void EnterProcessDone();
    virtual void ExitDone();
    virtual void ExitProcess();
    virtual void ExitProcessDone();

private:
    session::IGameDataManager* _gameDataManager = nullptr;
    session::IUserGameDataManager* _userGameDataManager = nullptr;
};

}  // namespace core
