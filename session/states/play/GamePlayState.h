#pragma once
#include <type_traits>

#include "avatar/parts/AvatarInGameManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "location/ui/ARPlane.h"
#include "location/ui/ARRaycastHit.h"
#include "session/environment/GameEnvironment.h"
#include "session/states/GameState.h"

namespace core {
class IPromptCameraPermissionDeniedUI;
class IPromptCameraPermissionDontAskUI;
}  // namespace core
namespace host {
class IPermissionService;
}
namespace location {
class ARController;
class CameraJoystickUI;
class NonARController;
}  // namespace location

namespace session {

// Base of the states in which the player plays on the game's 3D scene. Around the enter chain it
// runs the camera permission (with its ask-again and open-settings prompts), places the play
// scene (on an AR plane when AR is allowed, otherwise in front of a fixed camera), builds the
// environment and the avatar, and shows the camera joystick without AR. The back button, the exit
// prompt and an app pause lead home. Never registered by itself: it has no key.
class GamePlayState : public GameState {
public:
    // The start chain waits on the player: the permission request is running, or the placement
    // (plane, drag tutorial, start button, non-AR tutorial) has not been started by the player.
    bool IsWaitingOnPlayer() const override { return _waitingOnPlayer; }
    void DoApplicationPause() override;

    GameEnvironment* GetGameEnvironment() const { return gameEnvironment.Get(); }
    location::ARPlane* GroundPlane() const { return groundPlane.Get(); }

protected:
    // Adds a T to the state's own object, keeps it as the environment and gives it the 3D root,
    // the AR controller and the data managers. The game types' states call it at set-up.
    template <class T>
    T* SetupEnvironment();

    // Services and panels, read on every use; each null when its source is missing.
    location::CameraJoystickUI* _cameraJoystickUI() const;
    core::IPromptCameraPermissionDeniedUI* _promptCameraPermissionAskUI() const;
    core::IPromptCameraPermissionDontAskUI* _promptCameraPermissionDontAskUI() const;
    host::IPermissionService* _cameraPermissionService() const;
    location::ARController* _arController() const;
    location::NonARController* _nonARController() const;
    location::ARPlane* _groundPlane() const { return groundPlane.Get(); }
    void _groundPlane(location::ARPlane* plane) { groundPlane = plane; }

    // The play scene's offset from the placement point, for both placements.
    virtual engine::Vector3 _relativeSpawnPosition() const { return {0.0f, -1.5f, 2.0f}; }
    virtual void InstantiateAvatar();
    virtual void StartAvatarAI();
    virtual void InstantiateEnvironment();
    virtual void ApplyEnvironmentSkybox();
    virtual void StartPlayState(bool showTutorial);
    virtual void InstantiateGameAssets();
    // The player's start: the joystick, the rest of the start chain, then "startedGame".
    virtual void DoStartGame();
    virtual void StartCameraPermission();
    virtual void StopCameraPermission();
    virtual void StartCameraPermissionDone();
    virtual void RetryCameraPermission();
    virtual void RegisterCameraPermission();
    virtual void UnregisterCameraPermission();
    virtual void DoCameraPermissionEnabled() {}
    virtual void DoCameraPermissionDisabled() {}
    virtual void DoCameraPermissionDontAsk();
    virtual void HideCameraPermissionDontAsk(engine::Delegate<void()> callback);
    virtual void DoCameraPermissionDontAskAppSettings();
    virtual void RegisterCameraPermissionDontAsk();
    virtual void UnregisterCameraPermissionDontAsk();
    virtual void DoCameraPermissionGranted();
    virtual void DoCameraPermissionAsk();
    virtual void HideCameraPermissionAsk(engine::Delegate<void()> callback);
    virtual void DoCameraPermissionAskRetry();
    virtual void DoCameraPermissionAskExit();
    virtual void RegisterCameraPermissionAsk();
    virtual void UnregisterCameraPermissionAsk();
    virtual void ShowCameraJoystick();
    virtual void HideCameraJoystick();
    virtual void GoToApplicationPauseState();

    void SetupState() override;
    void StartState() override;
    void CleanupState() override;
    void StopStateDone() override;
    void StartPermission() override;
    void StartProcess() override;
    void StartProcessDone() override;
    void GoToBackState() override;
    void GoToHomepageState() override;
    void DoClickPlatformBack() override;
    core::MessageBoxYesNoUI::Parameters BuildExitToHomepageUIParameters() override;

    void SetupAvatarInGame();
    void CleanupAvatarInGame();
    void SendViewedEnvironmentAnalytics();
    void SendGameStartedAnalytics();
    void DoChangedBrightnessAR(bool passing);
    void DoSpawnAREnvironment(location::ARPlane* plane, const location::ARRaycastHit& hit);

    engine::Ref<GameEnvironment> gameEnvironment;
    engine::Ref<avatar::AvatarInGameManager> avatarInGameManager;
    bool brightnessMessageShown = false;
    engine::Ref<location::ARPlane> groundPlane;

private:
    bool _waitingOnPlayer = false;
};

template <class T>
T* GamePlayState::SetupEnvironment() {
    static_assert(std::is_base_of_v<GameEnvironment, T>, "an environment derives from GameEnvironment");
    engine::SceneObject* owner = GetSceneObject();
    if (!owner) return nullptr;
    T* environment = owner->AddComponent<T>();
    gameEnvironment = environment;
    environment->Root3d = _root3d.Get();
    environment->arController = _arController();
    environment->AppDataManager = _appDataManager();
    environment->GameDataManager = _gameDataManager();
    return environment;
}

}  // namespace session
