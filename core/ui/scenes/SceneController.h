#pragma once
#include <optional>
#include <string>

#include "core/AppConstants.h"
#include "core/ComponentSetup.h"
#include "core/ISceneController.h"
#include "engine/core/Ref.h"

namespace host {
class IPlatformService;
}

namespace core {

class IAppController;
class IAppDataManager;
class IDataManager;
class IPromptManagerUI;
class ISceneStatesController;
class MessageBoxUI;

// Base of every content scene's root controller. It reports itself to the app's scene-state
// machine when the scene's objects come to life; the owning state sets it up, enters it and, when
// the state is left, exits it and destroys it with its scene. Each step of the chains is a virtual
// operation followed by its `Done` step, so that subclasses override single steps:
//
//   Setup: SetupDependencies, SetupUI, SetupScene → SetupSceneDone → OnSetupSceneDone
//   Enter: EnterData → EnterDataDone → EnterProcess → EnterProcessDone → EnterDone → OnEnterDone
//   Exit:  ExitData, then ExitProcess (or, on an immediate exit, OnExitImmediately instead) →
//          ExitProcessDone → ExitDone → OnExitDone
//
// The base EnterData stops the enter chain: a concrete controller calls EnterDataDone once its
// data is there.
class SceneController : public ComponentSetup, public virtual ISceneController {
public:
    SceneController();
    // Defined where the referenced types are complete (clones copy the references).
    SceneController(const SceneController& other);

    void Setup() override;
    void Cleanup() override;

    std::optional<AppConstants::SceneData> GetCurrentSceneData() const override { return _sceneData(); }
    void Enter() override;
    void Exit() override;
    void SetStateController(ISceneStatesController* sceneStatesController) override;
    void SetExitImmediately(bool flag) override { _isExitImmediately = flag; }

    // The scene's objects have come to life.
    void WhenCreated() override;

    bool HasSetupFinished() const { return _hasSetupFinished; }
    ISceneStatesController* GetSceneStatesController() const { return _sceneStatesController.Get(); }

protected:
    // The scene-table entry of the controller's scene; every concrete controller returns its own.
    virtual std::optional<AppConstants::SceneData> _sceneData() const { return std::nullopt; }

    // Ends at once in the base; a subclass that needs time overrides it and calls SetupSceneDone.
    virtual void SetupScene();
    virtual void SetupSceneDone();
    virtual void CleanupDependencies();
    virtual void SetupDependencies();
    virtual void CleanupPlatformListeners();
    virtual void SetupPlatformListeners();
    virtual void DoLoadUserGameData() {}
    virtual void DoUpdateUserGameData() {}
    virtual void DoUpdateUserCoins(const std::string&) {}
    virtual void CleanupUI() {}
    virtual void SetupUI() {}
    virtual void EnterDone();
    virtual void EnterData();
    virtual void EnterDataDone();
    virtual void EnterProcess() {}
    virtual void EnterProcessDone();
    virtual void ExitDone();
    virtual void ExitData() {}
    virtual void ExitProcess();
    virtual void ExitProcessDone();
    virtual void DoUpdateUserData(IDataManager&) {}
    virtual void DoUpdateAudioData(IDataManager&) {}
    // The host's scene clean-up; the flag asks to reset the ground plane.
    virtual void DoQuitScene(const std::string&) {}

    // Without an app controller the scene was opened by itself: "Main" is loaded alone, which
    // starts the whole app. Otherwise the controller reports to the app's scene-state machine.
    void NotifyAppController();
    // The immediate branch of the exit chain on its own.
    void ExitImmediately();
    // The prompt manager's message box asks the player to restart the app; the scene kind of
    // loading game shows the same message as its error dialog.
    void ShowInternetConnectionFailure();
    void SendErrorMessage(const std::string& message);
    // Kills, without completing them, the tweens whose targets are objects or components of this
    // controller's scene; the app-wide panels of "Main" go on.
    void KillSceneTweens();

    engine::Ref<ISceneStatesController> _sceneStatesController;
    IAppController* _appController = nullptr;
    engine::Ref<IAppDataManager> _appDataManager;
    engine::Ref<IPromptManagerUI> _promptManagerUI;
    engine::Ref<host::IPlatformService> _platformService;
    engine::Ref<MessageBoxUI> _messageBoxUI;
    bool _isExitImmediately = false;
    bool _hasSetupFinished = false;
};

}  // namespace core
