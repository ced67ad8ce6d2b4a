/*
 * Sets the contract between a location game's play and the manager that runs it. The manager
 * assigns the outcome delegates, drives the play through the start, pause and end calls, and
 * learns the result from the delegate that is raised. Each outcome carries the gameplay itself, so
 * one handler can serve several.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "location/ui/ISetup.h"

namespace session {
// Declarations are enough here, since these types appear only behind pointers and `shared_ptr`.
class DataCollectible;
class IGameDataManager;
class IGameSceneController;
}  // namespace session

namespace location {

class ILocationGameData;
class ILocationGameplayUI;

// The play part of a location game as its manager drives it.
class ILocationGameplay : public virtual ISetup {
public:
    using Callback = engine::Delegate<void()>;
    using Outcome = engine::Delegate<void(ILocationGameplay*)>;

    // Virtual, so an implementation can be deleted through this interface.
    virtual ~ILocationGameplay() = default;

    // Raised with the gameplay.
    Outcome OnWin;
    Outcome OnLose;
    Outcome OnExitToMap;
    Outcome OnExitToReaction;

    virtual bool IsWon() const = 0;
    virtual session::IGameDataManager* GameDataManager() const = 0;
    virtual session::IGameSceneController* GameSceneController() const = 0;
    virtual ILocationGameplayUI* GameplayUI() const = 0;
    virtual void SetGameStateKey(const std::string& key) = 0;
    virtual void SetCollectibleDataAsset(std::shared_ptr<session::DataCollectible> collectible) = 0;
    virtual ILocationGameData* GetData() const = 0;
    virtual void GameStart(Callback callback) = 0;
    virtual void GameOver(Callback callback) = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    virtual bool IsGameActive() const = 0;
};

}  // namespace location
