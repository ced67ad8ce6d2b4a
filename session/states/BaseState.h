#pragma once
#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/State.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "session/states/IBaseState.h"

namespace engine {
class SceneObject;
}
namespace host {
class IPlatformService;
}
namespace core {
class IAppController;
class IAppDataManager;
class IAssetBundleService;
class ISceneStatesController;
class TimedAction;
}  // namespace core

namespace session {

class IGameDataManager;
class IUserGameDataManager;
class IGameStatesController;
class IGameSceneController;

// Base of every session state: the fixed start chain (permission, init, transition, process) and
// stop chain (process, transition, done), each step a virtual followed by its `Done`; a state that
// overrides a step continues the chain by calling that step's `Done`, possibly later.
//
// Each visit (SetupState to CleanupState) has a token. Continuations of the visit (tween ends,
// scheduled calls, request answers) are made with `ForVisit` or `ScheduleInVisit` and are dropped
// once the visit has been cleaned up, so an abandoned chain never runs into the next visit.
class BaseState : public core::State, public virtual IBaseState {
public:
    BaseState();
    // Defined where the referenced types are complete (clones copy the references).
    BaseState(const BaseState& other);

    void Setup() override;
    void Cleanup() override;

    // The machine starts the state's game once it has entered; here it ends at once.
    void StartGame() override;

    // True while the start chain waits on the player (a permission prompt, a placement, a start
    // button) rather than on itself; the machine then leaves the state at once on a new request.
    virtual bool IsWaitingOnPlayer() const { return false; }

    // The application was paused; the machine passes it to the current state only.
    virtual void DoApplicationPause() {}

    // When the current visit began (UTC); none before the first visit.
    const std::optional<engine::compat::DateTime>& EnterTime() const { return _enterTime; }

    // Set when the scene ends: the stop chain then skips the loading animation.
    void SetSceneEnding(bool value) { _isSceneEnding = value; }
    bool IsSceneEnding() const { return _isSceneEnding; }

    // The token of the current visit (or of the stop chain after it).
    std::uint64_t VisitToken() const { return _visitToken; }
    bool IsCurrentVisit(std::uint64_t token) const { return token == _visitToken; }

protected:
    // Services through the app controller; each null when its source is absent.
    core::IAppController* _appController() const;
    core::IAppDataManager* _appDataManager() const;
    IGameDataManager* _gameDataManager() const;
    IUserGameDataManager* _userGameDataManager() const;
    host::IPlatformService* _platformService() const;
    core::ISceneStatesController* _sceneStatesController() const;
    IGameStatesController* _gameStatesController() const;
    IGameSceneController* _gameSceneController() const;
    core::IAssetBundleService* _assetBundleService() const;

    void SetupState() override;
    void CleanupState() override;
    void StartState() override;
    void StopState() override;
    void StopStateDone() override;

    virtual void CleanupAssetBundleService();
    virtual void SetupAssetBundleService();
    virtual void DoInstantiateTemplateError(const std::any& request, std::exception_ptr error);
    virtual void DoInstantiateTemplateSuccess(engine::SceneObject* created, const std::any& request);
    virtual void StartPermission();
    virtual void StartPermissionDone();
    virtual void InitState();
    virtual void InitStateDone();
    virtual void StartTransition();
    virtual void StartTransitionDone();
    virtual void StartProcess();
    virtual void StartProcessDone();
    virtual void StopProcess();
    virtual void StopProcessDone();
    virtual void StopTransition();
    virtual void StopTransitionDone();
    virtual void StopGame();
    virtual void GotoNextState() {}
    virtual void GoToBackState() {}
    virtual void GoToHomepageState();
    virtual void DoClickPlatformBack();

    void RegisterBackButton();
    void UnregisterBackButton();
    void GoToGameSelectorScene();

    // Wraps a continuation so that it runs only within the visit it was made in.
    template <class F>
    auto ForVisit(F f) {
        return [ref = engine::Ref<BaseState>(this), token = _visitToken, f = std::move(f)](auto&&... args) {
            BaseState* self = ref.Get();
            if (self && self->IsCurrentVisit(token)) f(std::forward<decltype(args)>(args)...);
        };
    }
    // A call after `seconds` of game time, cancelled when the visit is cleaned up.
    void ScheduleInVisit(float seconds, engine::Delegate<void()> action);
    // Cancels every call scheduled with ScheduleInVisit.
    void CancelScheduledCalls();

private:
    void NextVisit();

    std::uint64_t _visitToken = 0;
    bool _isSceneEnding = false;
    std::optional<engine::compat::DateTime> _enterTime;
    // Held per instance: a cloned state starts with nothing scheduled.
    struct Scheduled {
        std::vector<std::shared_ptr<core::TimedAction>> handles;
        Scheduled() = default;
        Scheduled(const Scheduled&) {}
    };
    Scheduled _scheduled;
    engine::Ref<host::IPlatformService> _backButtonPlatform;
    engine::Ref<core::IAssetBundleService> _boundAssetBundleService;
};

}  // namespace session
