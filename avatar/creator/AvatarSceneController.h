#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/creator/AvatarRecordUI.h"
#include "core/ui/scenes/SceneController.h"
#include "engine/ar/ARTypes.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ARPlane;
class Texture2D;
class Transform;
}  // namespace engine
namespace backend {
class CodeRedemptionDataManager;
struct PayloadAvatar;
struct PayloadAvatarStickersData;
struct PayloadCodeRedemption;
}  // namespace backend
namespace core {
class ILoadingUI;
class IPromptCameraPermissionDeniedUI;
class IPromptCameraPermissionDontAskUI;
class SplashScreenUI;
class TweenFadeUI;
class CodeRedemptionUI;
class CodeRedemptionRewardUI;
}  // namespace core
namespace host {
class IPermissionService;
}
namespace location {
class ARController;
}
namespace tutorials {
class TutorialRenderer;
}
namespace selector {
class LoadingSceneGame;
enum class LoadingOutcome;
}  // namespace selector

namespace avatar {

class AvatarCollection;
class AvatarCreatorUI;
class AvatarDataManager;
class AvatarAudioManager;
class AvatarBackground;
class AvatarPreviewUI;
class AvatarRotator;
class AvatarStickers;
class AvatarTutorialUI;
struct AvatarTutorialAnalytics;
class FullAvatarPreset;
class IAvatarPart;

// The root of the avatar scene and the one owner of the creator's flow: it loads the catalogue
// and the player's avatar behind the loading screen, runs the entry (blackout, splash, camera
// permission), moves between the creator, preview and record screens, carries out undo, reset,
// random and promo codes, saves the avatar files for the host, and turns every action of the
// screens into analytics or host messages.
class AvatarSceneController : public core::SceneController {
public:
    enum class AvatarState { AvatarCreator = 0, Preview = 1, Record = 2 };

    static constexpr const char* AvatarDataFileName = "AvatarData.json";
    static constexpr const char* AvatarStickersDataFileName = "AvatarStickersData.json";
    static constexpr const char* ProfileImageFileName = "ProfileImage.png";

    AvatarSceneController();
    AvatarSceneController(const AvatarSceneController& other);
    ~AvatarSceneController() override;

    // --- set on the scene object ------------------------------------------------------------
    engine::Ref<core::TweenFadeUI> _blackOut;
    engine::Ref<core::SplashScreenUI> _splashScreen;
    std::shared_ptr<AvatarCollection> _avatarCollection;
    // The content key the catalogue record is read from when the scene object holds none.
    std::string _avatarCollectionKey;
    engine::Ref<core::CodeRedemptionUI> _codeRedemptionUI;
    engine::Ref<core::CodeRedemptionRewardUI> _codeRedemptionRewardUI;
    engine::Ref<AvatarCreatorUI> _avatarCreatorUI;
    engine::Ref<AvatarPreviewUI> _avatarPreviewUI;
    engine::Ref<AvatarStickers> _avatarStickers;
    engine::Ref<AvatarRecordUI> _avatarRecordUI;
    engine::Ref<AvatarTutorialUI> _avatarTutorialUI;
    engine::Ref<AvatarBackground> _avatarBackground;
    engine::Ref<AvatarAudioManager> _avatarAudioManager;
    // The AR placement of the record screen: the controller places `_spawnedObject`; `_avatar`
    // is turned, scaled by `_arScale` and dragged.
    engine::Ref<location::ARController> _arController;
    engine::Ref<engine::Transform> _spawnedObject;
    engine::Ref<engine::Transform> _avatar;
    float _arScale = 1;
    engine::Ref<AvatarRotator> _rotator;
    engine::Ref<tutorials::TutorialRenderer> _tutorialRenderer;

    AvatarState CurrentState = AvatarState::AvatarCreator;
    bool IsNewAvatarUser = false;
    std::shared_ptr<engine::Texture2D> ProfilePhoto;

    void Cleanup() override;
    void WhenApplicationQuits() override;

    // --- screens --------------------------------------------------------------------------
    // Shows the record screen; the record panel's own hand-over builds on it.
    virtual void ShowRecordUI();
    void DoGoToGameSelector();

    // --- panel events ---------------------------------------------------------------------
    void DoClickCategory(const std::string& id);
    void DoClickPart(const std::string& id);
    void DoAvatarCreatorClickNext();
    void DoAvatarCreatorClickBack();
    void DoAvatarCreatorClickBackConfirm();
    void DoAvatarCreatorClickBackCancel();
    void DoClickReset();
    void DoClickResetConfirm();
    void DoClickResetCancel();
    void DoClickUndoConfirm();
    void DoClickRandom();
    // The random outfit is on: undo and reset are offered, it becomes one history entry and the
    // button is reported.
    void DoRandomOutfitWorn();
    void DoClickBackToMain();
    void DoClickAvatarPreviewShare();
    void DoClickAvatarPreviewSkipShare();
    void DoClickAvatarPreviewBack();
    void DoClickAvatarPreviewDone();
    void DoClickHardwareBack();
    void DoAvatarCreatorTutorialPageClosed(const AvatarTutorialAnalytics& page);
    void DoAvatarCreatorTutorialDone();

    // --- record screen --------------------------------------------------------------------
    void DoClickAvatarRecordBack();
    void DoClickAvatarRecordSkip();
    void SkipAvatarRecord();
    void DoClickAvatarRecordRedo();
    void DoClickAvatarRecordRecord(const AvatarRecordUI::RecordingInfo& info);
    void DoClickAvatarRecordSelectBackground(const std::string& id, const std::string& index);
    void DoClickAvatarRecordSelectAnimation(const std::string& id);
    void ConfirmExitAvatarRecord();
    void ExitAvatarRecord();
    void DoCameraError(const std::string& message);
    // The AR placement of the record screen; stopping restores the avatar's pose and scale.
    void StartAR();
    void StopAR();
    void DoChangedBrightnessAR(bool passing);
    void DoSpawnAREnvironment(engine::ARPlane* plane, const engine::ARRaycastHit& hit);
    void DoStartARGame();
    bool FoundGroundPlane() const { return _foundGroundPlane; }
    bool BrightnessMessageShown() const { return _brightnessMessageShown; }

    // --- promo codes ----------------------------------------------------------------------
    void DoClickCodeRedemption();
    void DoCodeRedemptionSubmit(const std::string& code);
    void DoCodeRedemptionClose();
    void DoCodeRedemptionValidateResponseReceived(std::shared_ptr<backend::PayloadCodeRedemption> answer);
    void DoCodeRedemptionValidateResponseError();

    // --- undo history ---------------------------------------------------------------------
    void SetCurrentAvatarAsUndoBase(engine::Delegate<void()> onComplete = {});
    void DoPartEquipped(IAvatarPart* part);
    bool PushToUndo();
    size_t UndoDepth() const { return _undoStack.size(); }

    // --- reports --------------------------------------------------------------------------
    void SendAvatarButtonSelectedAnalytics(const std::string& button, const std::string& optionalId = "",
                                           const std::string& optionalIndex = "");
    void SendAvatarSpentTimeAnalytics(const engine::compat::DateTime& startTime);
    void SendSaveAvatarMessage(bool hasAvatarChanged);
    // The sticker pack description of one save: the first name is the tray icon.
    static backend::PayloadAvatarStickersData CreateAvatarStickerDataPayload(const std::string& id,
                                                                             const std::vector<std::string>& fileNames);

    bool IsSaving() const { return _isSaving; }
    const std::shared_ptr<FullAvatarPreset>& SavedAvatarParts() const { return _savedAvatarParts; }

protected:
    std::optional<core::AppConstants::SceneData> _sceneData() const override;
    void SetupScene() override;
    void SetupSceneDone() override;
    void CleanupDependencies() override;
    void SetupDependencies() override;
    void CleanupUI() override;
    void SetupUI() override;
    void EnterData() override;
    void EnterProcess() override;
    void ExitData() override;
    void ExitProcess() override;
    void DoQuitScene(const std::string& resetGroundPlane) override;

    virtual void SetupNativeHandlers();
    virtual void CleanupNativeHandlers();
    virtual void CleanupSplashScreen();
    virtual void SetupSplashScreen();
    virtual void CleanupBlackout();
    virtual void SetupBlackout();
    virtual void EnterBlackOutShow();
    virtual void EnterSplashScreen();
    virtual void EnterSplashScreenDone();
    virtual void EnterAvatarCreatorTutorial();
    virtual void ExitAvatarCreatorTutorial();
    virtual void StartCameraPermission();
    virtual void StopCameraPermission();
    virtual void StartCameraPermissionDone();
    virtual void RetryCameraPermission();
    virtual void RegisterCameraPermission();
    virtual void UnregisterCameraPermission();
    virtual void DoCameraPermissionEnabled() {}
    virtual void DoCameraPermissionDisabled() {}
    virtual void DoCameraPermissionDontAsk();
    virtual void DoCameraPermissionGranted();
    virtual void DoCameraPermissionAsk();
    virtual void HideCameraPermissionAsk(engine::Delegate<void()> callback);
    virtual void HideCameraPermissionDontAsk(engine::Delegate<void()> callback);
    virtual void DoCameraPermissionAskRetry();
    virtual void DoCameraPermissionAskExit();
    virtual void RegisterCameraPermissionAsk();
    virtual void UnregisterCameraPermissionAsk();
    virtual void DoAssetBundlesLoaded();
    virtual void DoAssetBundleProgress(float progress);
    virtual void AbsentLoadingGame();
    virtual void DoAbsentLoadingGameDone();

    void EnterUI();
    void EnterUIDone();
    void GoToGameSelectorScene();
    void PlayMusic();
    bool IsArAllowed() const;
    void SendViewedEnvironment();
    void SendStartedGame();
    void SetupRecordUI();
    void CleanupRecordUI();
    // Initialises the catalogue the scene holds (read from the content first when it has a key).
    virtual void InitializeAvatarCollection();

private:
    engine::Routine LoadAvatarCollection();
    void OnAvatarCollectionInitialized();
    void OnAvatarCollectionFailed(const std::string& error);
    void GetUserAvatar();
    void DoGetUserAvatarSuccess();
    void DoGetUserAvatarError();
    void LoadUserAvatar(std::shared_ptr<backend::PayloadAvatar> payload, bool isNewAvatarUser,
                        engine::Delegate<void()> onDone);
    void GetUserAvatarDone();
    void ShowLoadingError(const std::string& key, const std::string& english);
    void ShowMessageBox(const std::string& text);
    // The app's yes/no box with the exit question; yes fades it out, then runs `onYes`.
    void AskExit(engine::Delegate<void()> onYes);

    void LeavePreview(bool toRecord);
    void DoProfileImageCaptured(const std::shared_ptr<engine::Texture2D>& texture);
    void CaptureAvatarStickerFullShotSnapShots();
    void DoCaptureAvatarStickerFullShotSnapShotsDone(const std::vector<std::shared_ptr<engine::Texture2D>>& shots);
    void CaptureAvatarStickerHalfShotSnapShots();
    void DoCaptureAvatarStickerSnapShotsDone(const std::vector<std::shared_ptr<engine::Texture2D>>& shots);
    void DoZipTexturesDone(const std::string& zipPath, const std::vector<std::string>& fileNames);
    // Ends a chain that failed: logged, the shots gone, the record not adopted, the player on the
    // preview with the save error shown.
    void FailSave(const std::string& reason);
    static bool SaveJsonFile(const std::string& json, const std::string& path);
    std::vector<IAvatarPart*> StickerPresets(int categorySlot) const;

    void SetupUndo();
    void CleanupUndo();
    void UnlockPart(IAvatarPart* part);

    engine::Routine SendButtonReport(std::shared_ptr<struct PendingButtonReport> report);
    std::string ScreenValue() const;

    host::IPermissionService* _cameraPermissionService() const;
    core::IPromptCameraPermissionDeniedUI* _promptCameraPermissionAskUI() const;
    core::IPromptCameraPermissionDontAskUI* _promptCameraPermissionDontAskUI() const;

    engine::Ref<AvatarDataManager> _avatarDataManager;
    engine::Ref<backend::CodeRedemptionDataManager> _codeRedemptionDataManager;
    engine::Ref<core::ILoadingUI> _loadingUI;
    engine::Ref<selector::LoadingSceneGame> _loadingGame;

    engine::compat::DateTime _startTime;
    engine::RoutineHandle _pendingButtonReport;
    bool _isEntered = false;
    bool _loadingWaitRegistered = false;

    std::vector<std::shared_ptr<FullAvatarPreset>> _undoStack;
    std::shared_ptr<FullAvatarPreset> _savedAvatarParts;
    std::shared_ptr<FullAvatarPreset> _pendingSaveParts;
    std::shared_ptr<backend::PayloadAvatar> _loadedAvatar;
    bool _isUndoing = false;
    bool _undoIsSetUp = false;
    bool _savedThisScene = false;

    engine::Pose _avatarPose;
    bool _foundGroundPlane = false;
    bool _brightnessMessageShown = false;

    bool _isTransitionToRecordShareScreen = false;
    bool _isSaving = false;
    std::vector<std::shared_ptr<engine::Texture2D>> _avatarStickerTextures;
};

}  // namespace avatar
