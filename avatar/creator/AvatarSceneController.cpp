/*
 * Drives the avatar creator scene: it loads the catalogue and the player's outfit, gets past the
 * loading screen, splash and camera permission, and then switches between the creator, preview and
 * record screens. Control passes along a chain of callbacks, from SetupScene through GetUserAvatar
 * and AbsentLoadingGame to EnterUI, and a step whose panel or service is absent mostly passes
 * straight on. CurrentState names the screen that is on and steers both the hardware back button
 * and the analytics. The clean-up methods detach the handlers bound during set-up and put back the
 * loaded outfit when nothing was saved.
 */
#include "avatar/creator/AvatarSceneController.h"

#include <algorithm>
#include <filesystem>

#include "avatar/creator/AvatarAudioManager.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/creator/AvatarPreviewUI.h"
#include "avatar/creator/AvatarStickers.h"
#include "avatar/model/AvatarDataManager.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/CategoryCollection.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/redemption/CodeRedemptionDataManager.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/prompts/IPromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/IPromptCameraPermissionDontAskUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/redemption/CodeRedemptionRewardUI.h"
#include "core/ui/redemption/CodeRedemptionUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "engine/compat/TextCasing.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Guid.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonText.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/CodeRedemptionPayload.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/analytics/SpentTimeInAvatarPayload.h"
#include "host/localization/LocTranslations.h"
#include "host/messages/PayloadSaveAvatarMessage.h"
#include "host/permissions/IPermissionService.h"
#include "host/platform/IPlatformService.h"

namespace avatar {

namespace {

using Button = host::SelectedAvatarButtonPayload::Values::Button;

// Destroys the engine object and then drops this reference to it. A null pointer is accepted, and
// the pointer is null afterwards, so a second call does nothing.
void DestroyTexture(std::shared_ptr<engine::Texture2D>& texture) {
    if (texture) engine::Destroy(texture.get());
    texture.reset();
}

}  // namespace

// The report waiting for its frame.
struct PendingButtonReport {
    host::SelectedAvatarButtonPayload payload;
};

AvatarSceneController::AvatarSceneController() = default;
AvatarSceneController::AvatarSceneController(const AvatarSceneController& other) = default;
AvatarSceneController::~AvatarSceneController() = default;

std::optional<core::AppConstants::SceneData> AvatarSceneController::_sceneData() const {
    return core::AppConstants::Scenes::AvatarCreator();
}

// --- set-up ------------------------------------------------------------------------------------

void AvatarSceneController::SetupDependencies() {
    core::SceneController::SetupDependencies();
    core::IAppDataManager* app = _appDataManager.Get();
    _avatarDataManager = app ? app->GetAvatarDataManager() : nullptr;
    _codeRedemptionDataManager = app ? app->GetCodeRedemptionDataManager() : nullptr;
    if (backend::CodeRedemptionDataManager* codes = _codeRedemptionDataManager.Get()) {
        // These are single slots that are assigned, not added to. CleanupDependencies sets them
        // back to null so that a late answer does not reach this scene.
        codes->OnValidateCouponCodeSuccess =
            engine::Bind(this, &AvatarSceneController::DoCodeRedemptionValidateResponseReceived);
        codes->OnValidateCouponCodeError =
            engine::Bind(this, &AvatarSceneController::DoCodeRedemptionValidateResponseError);
    }
    // The cast gives null when the app's loading screen is of another type. The scene then runs
    // without one, and AbsentLoadingGame starts the entry directly.
    _loadingGame = _appController ? dynamic_cast<selector::LoadingSceneGame*>(_appController->GetLoadingGame())
                                  : nullptr;
    // This subscription holds only for the set-up phase: AbsentLoadingGame replaces it with a wait
    // that knows the outcome, and ShowLoadingError drops it so that a failed set-up does not
    // enter.
    if (selector::LoadingSceneGame* loading = _loadingGame.Get()) {
        engine::AddOnce(loading->OnLoadingDone,
                        engine::Bind(this, &AvatarSceneController::DoAbsentLoadingGameDone));
    }
    if (host::IPlatformService* platform = _platformService.Get())
        engine::AddOnce(platform->OnClickBack,
                        engine::Bind(this, &AvatarSceneController::DoClickHardwareBack));
    // The black cover is shown from here on and hides the scene until EnterUI lifts it.
    SetupBlackout();
    SetupSplashScreen();
    SetupNativeHandlers();
}

void AvatarSceneController::SetupUI() {
    _loadingUI = _appController ? _appController->GetUILoading() : nullptr;
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) {
        // The catalogue can still be null at this point when it is loaded by key.
        // LoadAvatarCollection then hands it over a second time.
        creator->SetAvatarCollection(_avatarCollection);
        if (core::IAppDataManager* app = _appDataManager.Get()) creator->SetUserName(app->UserName());
        creator->Setup();
        // The panel is set up hidden. It appears through Enter in EnterUI, after the splash and
        // the camera permission.
        creator->Hide();
        creator->OnClickCodeRedemption = engine::Bind(this, &AvatarSceneController::DoClickCodeRedemption);
        creator->OnClickCategory = engine::Bind(this, &AvatarSceneController::DoClickCategory);
        creator->OnClickPart = engine::Bind(this, &AvatarSceneController::DoClickPart);
        creator->OnClickNext = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorClickNext);
        creator->OnClickBack = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorClickBack);
        creator->OnClickBackConfirm = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorClickBackConfirm);
        creator->OnClickBackCancel = engine::Bind(this, &AvatarSceneController::DoAvatarCreatorClickBackCancel);
        creator->OnClickReset = engine::Bind(this, &AvatarSceneController::DoClickReset);
        creator->OnClickResetConfirm = engine::Bind(this, &AvatarSceneController::DoClickResetConfirm);
        creator->OnClickResetCancel = engine::Bind(this, &AvatarSceneController::DoClickResetCancel);
        creator->OnClickUndo = engine::Bind(this, &AvatarSceneController::DoClickUndoConfirm);
        creator->OnClickRandom = engine::Bind(this, &AvatarSceneController::DoClickRandom);
        creator->OnClickBackToMain = engine::Bind(this, &AvatarSceneController::DoClickBackToMain);
    }
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) {
        preview->Setup();
        preview->Hide();
        preview->OnClickShare = engine::Bind(this, &AvatarSceneController::DoClickAvatarPreviewShare);
        preview->OnClickSkipShare = engine::Bind(this, &AvatarSceneController::DoClickAvatarPreviewSkipShare);
        preview->OnClickBack = engine::Bind(this, &AvatarSceneController::DoClickAvatarPreviewBack);
        preview->OnClickDone = engine::Bind(this, &AvatarSceneController::DoClickAvatarPreviewDone);
    }
    SetupRecordUI();
    if (core::CodeRedemptionUI* codes = _codeRedemptionUI.Get()) {
        codes->Setup();
        codes->Hide();
        codes->OnClickSubmit = engine::Bind(this, &AvatarSceneController::DoCodeRedemptionSubmit);
        codes->OnClickClose = engine::Bind(this, &AvatarSceneController::DoCodeRedemptionClose);
        using host::LocTranslations;
        codes->SetMessage(LocTranslations::GetTranslation("CODE_REDEMPTION_TITLE", "redeem your promo code for a reward"),
                          LocTranslations::GetTranslation("CODE_REDEMPTION_PROMO_CODE", "promo code"),
                          LocTranslations::GetTranslation("CODE_REDEMPTION_SUBMIT", "submit"),
                          LocTranslations::GetTranslation("CODE_REDEMPTION_ENTER_CODE", "enter code"));
    }
    if (core::CodeRedemptionRewardUI* reward = _codeRedemptionRewardUI.Get()) {
        reward->Setup();
        reward->Hide();
    }
}

void AvatarSceneController::SetupBlackout() {
    if (core::TweenFadeUI* black = _blackOut.Get()) {
        black->Setup();
        black->Show();
    }
}

void AvatarSceneController::CleanupBlackout() {
    if (core::TweenFadeUI* black = _blackOut.Get()) black->Cleanup();
}

void AvatarSceneController::SetupSplashScreen() {
    if (core::SplashScreenUI* splash = _splashScreen.Get()) splash->Setup();
}

void AvatarSceneController::CleanupSplashScreen() {
    if (core::SplashScreenUI* splash = _splashScreen.Get()) splash->Cleanup();
}

void AvatarSceneController::SetupNativeHandlers() {
    // The go-to-homepage event has no meaning in this scene; it is held so the host's call lands.
    if (host::IPlatformService* platform = _platformService.Get())
        engine::AddOnce(platform->OnReceiveGoToHomepage, engine::Bind(this, [] {}));
}

void AvatarSceneController::CleanupNativeHandlers() {
    if (host::IPlatformService* platform = _platformService.Get()) platform->OnReceiveGoToHomepage.RemoveAll(this);
}

void AvatarSceneController::SetupScene() {
    // The catalogue comes either as a direct reference or through a content key. With neither,
    // InitializeAvatarCollection finds it null and shows the loading error.
    if (!_avatarCollection && !_avatarCollectionKey.empty()) {
        StartRoutine(LoadAvatarCollection());
        return;
    }
    InitializeAvatarCollection();
}

engine::Routine AvatarSceneController::LoadAvatarCollection() {
    auto load = engine::content::Content().LoadAsset<AvatarCollection>(_avatarCollectionKey);
    while (!load.IsDone()) co_await engine::NextFrame{};
    // A failed load leaves this null. The routine still runs to its end, because
    // InitializeAvatarCollection is what turns the missing catalogue into an error the player
    // sees.
    _avatarCollection = load.Result();
    if (!_avatarCollection)
        engine::Debug::LogError("AvatarSceneController: no avatar catalogue under \"" + _avatarCollectionKey +
                                "\": " + load.ErrorText());
    // The panels that were handed no catalogue at set-up get it now.
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) creator->SetAvatarCollection(_avatarCollection);
    if (AvatarRecordUI* record = _avatarRecordUI.Get()) record->SetAvatarCollection(_avatarCollection);
    InitializeAvatarCollection();
}

void AvatarSceneController::InitializeAvatarCollection() {
    AvatarCollection* catalogue = _avatarCollection.get();
    if (!catalogue) {
        engine::Debug::LogError("AvatarSceneController: the scene has no avatar catalogue");
        ShowLoadingError("CORE_AVATAR_GET_ERROR",
                         "oops! error getting user avatar. please check your connection and try again!");
        return;
    }
    // Both are removed again in DoAssetBundlesLoaded, or in CleanupDependencies if the scene is
    // left before the bundles are in.
    catalogue->OnAssetBundleProgress += engine::Bind(this, &AvatarSceneController::DoAssetBundleProgress);
    catalogue->OnAssetBundlesLoaded += engine::Bind(this, &AvatarSceneController::DoAssetBundlesLoaded);
    // The record's worn parts come first. This is the scene's own flag, which only the avatar load
    // sets: a new player's record also names parts (a bottom, shoes, a body) that its validity
    // check needs loaded, and without them the queue waited for nothing.
    AvatarDataManager* data = _avatarDataManager.Get();
    std::shared_ptr<const backend::PayloadAvatar> first;
    if (data && !IsNewAvatarUser) first = data->PayloadAvatar();
    // Nothing after this call may count on a loaded catalogue: the set-up goes on in
    // OnAvatarCollectionInitialized or ends in OnAvatarCollectionFailed.
    catalogue->Initialize(engine::Bind(this, &AvatarSceneController::OnAvatarCollectionInitialized), true, first,
                          engine::Bind(this, &AvatarSceneController::OnAvatarCollectionFailed));
}

void AvatarSceneController::DoAssetBundleProgress(float progress) {
    if (selector::LoadingSceneGame* loading = _loadingGame.Get()) loading->UpdateGameLoadProgress(progress);
}

void AvatarSceneController::DoAssetBundlesLoaded() {
    // Progress matters only until the bundles are loaded, so both subscriptions end here,
    // including the one that is being called.
    if (AvatarCollection* catalogue = _avatarCollection.get()) {
        catalogue->OnAssetBundleProgress -= engine::Bind(this, &AvatarSceneController::DoAssetBundleProgress);
        catalogue->OnAssetBundlesLoaded -= engine::Bind(this, &AvatarSceneController::DoAssetBundlesLoaded);
    }
}

void AvatarSceneController::OnAvatarCollectionInitialized() {
    GetUserAvatar();
    // The background needs the catalogue before its Setup, and the record panel's background
    // buttons are refreshed last, once the background has been set up.
    if (AvatarBackground* background = _avatarBackground.Get()) {
        background->avatarCollection = _avatarCollection;
        background->Setup();
    }
    if (AvatarRecordUI* record = _avatarRecordUI.Get()) record->UpdateBackgroundButtons();
}

void AvatarSceneController::OnAvatarCollectionFailed(const std::string& error) {
    // The catalogue or a dependency did not load: the same dead end as an avatar that did not.
    engine::Debug::LogError("AvatarSceneController: the avatar catalogue did not load: " + error);
    DoGetUserAvatarError();
}

void AvatarSceneController::GetUserAvatar() {
    AvatarDataManager* data = _avatarDataManager.Get();
    if (!data) {
        engine::Debug::LogError("AvatarSceneController: no avatar data manager");
        DoGetUserAvatarError();
        return;
    }
    // The handlers are in place before the request, so an answer that comes back during the call
    // is not lost. GetUserAvatarDone and ShowLoadingError clear them.
    data->OnGetUserAvatarSuccess = engine::Bind(this, &AvatarSceneController::DoGetUserAvatarSuccess);
    data->OnGetUserAvatarError = engine::Bind(this, &AvatarSceneController::DoGetUserAvatarError);
    data->GetUserAvatar();
}

void AvatarSceneController::DoGetUserAvatarSuccess() {
    AvatarDataManager* data = _avatarDataManager.Get();
    AvatarCollection* catalogue = _avatarCollection.get();
    if (!data || !catalogue) return;
    // Kept before any replacement below, because Cleanup puts this record back if the player
    // leaves without saving.
    _loadedAvatar = data->PayloadAvatar();
    // A missing record and one that does not fit the catalogue are treated alike: the first full
    // preset takes its place in the data manager and the player is told.
    if (!data->PayloadAvatar() || !FullAvatarPreset::GetIsValid(*data->PayloadAvatar(), *catalogue)) {
        if (!catalogue->FullPresets.empty() && catalogue->FullPresets.front()) {
            data->OverridePayload(catalogue->FullPresets.front()->ToPayloadAvatar());
            ShowMessageBox(host::LocTranslations::GetTranslation(
                "AVATAR_MISSING_ASSETS", "oops! we were unable to load your avatar due to connection problems."));
        } else {
            engine::Debug::LogError("AvatarSceneController: the saved avatar does not fit the catalogue, "
                                    "and the catalogue has no full preset to put in its place");
        }
    }
    // The payload is read from the manager again because the override above may have replaced it.
    // The category selector is loaded once the outfit is on, and only then is the set-up declared
    // done.
    LoadUserAvatar(data->PayloadAvatar(), data->IsNewAvatarUser(),
                   engine::Bind(this, [this] {
                       if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) creator->LoadCategorySelector();
                       GetUserAvatarDone();
                   }));
}

void AvatarSceneController::DoGetUserAvatarError() {
    ShowLoadingError("CORE_AVATAR_GET_ERROR",
                     "oops! error getting user avatar. please check your connection and try again!");
}

void AvatarSceneController::ShowLoadingError(const std::string& key, const std::string& english) {
    // Detaches the avatar request first, so that an answer arriving after the error cannot resume
    // the set-up.
    if (AvatarDataManager* data = _avatarDataManager.Get()) {
        data->OnGetUserAvatarSuccess = nullptr;
        data->OnGetUserAvatarError = nullptr;
    }
    selector::LoadingSceneGame* loading = _loadingGame.Get();
    // Without a loading screen there is no place to show the error, so the English text goes to
    // the log. Otherwise that text is the fallback for the translation key.
    if (!loading) {
        engine::Debug::LogError("AvatarSceneController: " + english);
        return;
    }
    // The set-up never finishes now: the loading screen's end (the player's next over the error)
    // must not start the entry.
    if (loading->OnLoadingDone)
        loading->OnLoadingDone -= engine::Bind(this, &AvatarSceneController::DoAbsentLoadingGameDone);
    loading->SetDialogMessageDownloadError(host::LocTranslations::GetTranslation(key, english));
    loading->ErrorLoading();
}

void AvatarSceneController::LoadUserAvatar(std::shared_ptr<backend::PayloadAvatar> payload, bool isNewAvatarUser,
                                           engine::Delegate<void()> onDone) {
    IsNewAvatarUser = isNewAvatarUser;
    _isUndoing = true;
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    // Without a creator panel there is nothing to dress, but onDone is still passed on, as the
    // rest of the set-up hangs on it. With a panel the same step waits until the panel has loaded
    // the outfit.
    if (!creator) {
        SetCurrentAvatarAsUndoBase(onDone);
        return;
    }
    creator->LoadUserAvatar(payload, isNewAvatarUser, engine::Bind(this, [this, onDone] {
                                SetCurrentAvatarAsUndoBase(onDone);
                            }));
}

void AvatarSceneController::GetUserAvatarDone() {
    if (AvatarDataManager* data = _avatarDataManager.Get()) {
        data->OnGetUserAvatarSuccess = nullptr;
        data->OnGetUserAvatarError = nullptr;
    }
    SetupSceneDone();
}

void AvatarSceneController::SetupSceneDone() {
    // When no loading screen is in use, this call already starts the splash and the entry, before
    // the base class hears that the set-up is done.
    AbsentLoadingGame();
    core::SceneController::SetupSceneDone();
}

// --- entry ---------------------------------------------------------------------------------------

void AvatarSceneController::AbsentLoadingGame() {
    // There are two ways into the entry: at once when no loading screen is in use or the wait is
    // refused, and otherwise when the loading run reports Done.
    selector::LoadingSceneGame* loading = _loadingGame.Get();
    if (!loading || !loading->IsInUse()) {
        DoAbsentLoadingGameDone();
        return;
    }
    // The entry goes on only when the run ends as done; an abandoned run (the player left the
    // loading screen) does not start it.
    if (loading->OnLoadingDone)
        loading->OnLoadingDone -= engine::Bind(this, &AvatarSceneController::DoAbsentLoadingGameDone);
    // The wait can outlive this controller, so the callback holds a reference it checks for null
    // instead of a bare pointer.
    engine::Ref<AvatarSceneController> self(this);
    // Registered before FinishedLoading, since that call may end the run and a later registration
    // would miss the outcome.
    _loadingWaitRegistered = loading->WaitLoadingDone([self](selector::LoadingOutcome outcome) {
        AvatarSceneController* c = self.Get();
        if (c && outcome == selector::LoadingOutcome::Done) c->DoAbsentLoadingGameDone();
    });
    loading->FinishedLoading();
    if (!_loadingWaitRegistered) DoAbsentLoadingGameDone();
}

void AvatarSceneController::DoAbsentLoadingGameDone() {
    // A first value for the spent-time report. EnterUI sets it again when the creator is the first
    // screen.
    _startTime = host::AnalyticsContext::UtcNow();
    EnterBlackOutShow();
    EnterSplashScreen();
}

void AvatarSceneController::EnterData() {
    core::SceneController::EnterData();
    // There is no data to fetch on entry, so this stage reports done at once.
    EnterDataDone();
}

// Left empty because this stage ends elsewhere: EnterUIDone calls EnterProcessDone after the
// splash, the camera permission and the first screen.
void AvatarSceneController::EnterProcess() {}

void AvatarSceneController::EnterBlackOutShow() {
    if (core::TweenFadeUI* black = _blackOut.Get()) black->Show();
}

void AvatarSceneController::EnterSplashScreen() {
    core::SplashScreenUI* splash = _splashScreen.Get();
    // Without a splash panel the entry goes straight to the camera permission. With one, that step
    // waits for the end of the tween.
    if (!splash) {
        EnterSplashScreenDone();
        return;
    }
    splash->HideSubTitle();
    splash->SetSubTitle("");
    splash->SplashTween(engine::Bind(this, &AvatarSceneController::EnterSplashScreenDone));
}

void AvatarSceneController::EnterSplashScreenDone() { StartCameraPermission(); }

void AvatarSceneController::EnterUI() {
    core::IAppDataManager* app = _appDataManager.Get();
    // When the host asked for the recording directly, the record screen comes first and the
    // creator's entry, music and tutorial are passed over.
    if (app && app->IsNavigateToAvatarRecording()) {
        ShowRecordUI();
        EnterUIDone();
    } else {
        if (AvatarCreatorUI* creator = _avatarCreatorUI.Get())
            creator->Enter(engine::Bind(this, &AvatarSceneController::EnterUIDone));
        else
            EnterUIDone();
        // Restarted here so that the time reported for the creator leaves out the splash and the
        // camera prompt.
        _startTime = host::AnalyticsContext::UtcNow();
        PlayMusic();
    }
    if (core::TweenFadeUI* black = _blackOut.Get()) {
        // With AR allowed the cover goes at once, otherwise it fades out.
        if (app && app->IsArAllowed())
            black->Hide();
        else
            black->HideTween();
    }
}

void AvatarSceneController::EnterUIDone() {
    // A second arrival is ignored, so the entry is reported done and the tutorial started just
    // once. The flag also opens the hardware back button, which does nothing before this point.
    if (_isEntered) return;
    _isEntered = true;
    EnterProcessDone();
    if (core::ILoadingUI* loading = _loadingUI.Get()) loading->StopAnimation();
    core::IAppDataManager* app = _appDataManager.Get();
    if (!(app && app->IsNavigateToAvatarRecording())) EnterAvatarCreatorTutorial();
}

void AvatarSceneController::EnterAvatarCreatorTutorial() {
    AvatarTutorialUI* tutorial = _avatarTutorialUI.Get();
    if (!tutorial) return;
    // The panel is shown whether or not the tutorial was completed earlier. Its steps start only
    // while the data manager does not have it marked complete.
    tutorial->Show();
    AvatarDataManager* data = _avatarDataManager.Get();
    if (data && !data->IsAvatarCreatorTutorialComplete()) tutorial->StartTutorial();
}

void AvatarSceneController::ExitAvatarCreatorTutorial() {
    // Marked as complete before hiding, so the next entry shows the panel without starting the
    // steps again.
    if (AvatarDataManager* data = _avatarDataManager.Get()) data->SetAvatarCreatorTutorialComplete(true);
    if (AvatarTutorialUI* tutorial = _avatarTutorialUI.Get()) tutorial->Hide();
}

// --- camera permission ---------------------------------------------------------------------------

host::IPermissionService* AvatarSceneController::_cameraPermissionService() const {
    return _appController ? _appController->GetCameraPermissionService() : nullptr;
}

core::IPromptCameraPermissionDeniedUI* AvatarSceneController::_promptCameraPermissionAskUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI.Get();
    return prompts ? prompts->GetPrompt<core::IPromptCameraPermissionDeniedUI>(
                         core::AppConstants::Prompts::CameraPermissionAsk)
                   : nullptr;
}

core::IPromptCameraPermissionDontAskUI* AvatarSceneController::_promptCameraPermissionDontAskUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI.Get();
    return prompts ? prompts->GetPrompt<core::IPromptCameraPermissionDontAskUI>(
                         core::AppConstants::Prompts::CameraPermissionDontAsk)
                   : nullptr;
}

void AvatarSceneController::StartCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    // Without a permission service nobody would ever answer, and the scene would stay behind the
    // black cover. Entering as if granted avoids that.
    if (!service) {
        engine::Debug::LogError("AvatarSceneController: no camera permission service; entering as if granted");
        EnterUI();
        return;
    }
    // Bound before the request, because the service may answer during the call when the permission
    // is already settled.
    RegisterCameraPermission();
    service->Request();
}

void AvatarSceneController::StopCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    // Detached before StopRequest, so that stopping cannot bring back a granted, denied or ask
    // answer.
    UnregisterCameraPermission();
    service->StopRequest();
}

void AvatarSceneController::StartCameraPermissionDone() {
    StopCameraPermission();
    EnterUI();
}

void AvatarSceneController::RetryCameraPermission() {
    UnregisterCameraPermission();
    StartCameraPermission();
}

void AvatarSceneController::RegisterCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    service->OnEnabled = engine::Bind(this, &AvatarSceneController::DoCameraPermissionEnabled);
    service->OnDisabled = engine::Bind(this, &AvatarSceneController::DoCameraPermissionDisabled);
    // The pairing is easy to mix up: a denial leads to the prompt that offers the app settings,
    // while OnShouldAsk leads to the prompt that offers a retry.
    service->OnDenied = engine::Bind(this, &AvatarSceneController::DoCameraPermissionDontAsk);
    service->OnGranted = engine::Bind(this, &AvatarSceneController::DoCameraPermissionGranted);
    service->OnShouldAsk = engine::Bind(this, &AvatarSceneController::DoCameraPermissionAsk);
}

void AvatarSceneController::UnregisterCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    service->OnDenied = nullptr;
    service->OnGranted = nullptr;
    service->OnShouldAsk = nullptr;
}

void AvatarSceneController::DoCameraPermissionGranted() {
    // Either prompt may be up at this point, so both are closed. The empty callbacks mean that the
    // entry does not wait for their tweens.
    HideCameraPermissionAsk({});
    HideCameraPermissionDontAsk({});
    StartCameraPermissionDone();
}

void AvatarSceneController::DoCameraPermissionAsk() {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) {
        engine::Debug::LogError("AvatarSceneController: no camera permission prompt under \"" +
                                std::string(core::AppConstants::Prompts::CameraPermissionAsk) + "\"");
        return;
    }
    // A repeated answer while the prompt is up is ignored, so its handlers and tween are not
    // started over.
    if (ask->IsVisible()) return;
    RegisterCameraPermissionAsk();
    // This also takes the request handlers off the service, so no further granted, denied or ask
    // answer comes in while this prompt is up. A retry binds them again.
    HideCameraPermissionDontAsk({});
    ask->ShowTween();
}

void AvatarSceneController::DoCameraPermissionDontAsk() {
    auto* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) {
        engine::Debug::LogError("AvatarSceneController: no camera permission prompt under \"" +
                                std::string(core::AppConstants::Prompts::CameraPermissionDontAsk) + "\"");
        return;
    }
    if (dontAsk->IsVisible()) return;
    // Opening the settings leaves the prompt on screen, so the player still finds it, with its
    // exit, on coming back.
    dontAsk->OnAppSettings = engine::Bind(this, [this] {
        if (host::IPermissionService* service = _cameraPermissionService()) service->OpenSettings();
    });
    // The scene change waits for the prompt's hide tween, and the prompt's handlers are cleared
    // before that tween starts.
    dontAsk->OnExit = engine::Bind(this, [this] {
        HideCameraPermissionDontAsk(engine::Bind(this, [this] { GoToGameSelectorScene(); }));
    });
    HideCameraPermissionAsk({});
    dontAsk->ShowTween();
}

void AvatarSceneController::HideCameraPermissionAsk(engine::Delegate<void()> callback) {
    // Taken off before the tween, so a second tap on a prompt that is already closing does
    // nothing.
    UnregisterCameraPermissionAsk();
    auto* ask = _promptCameraPermissionAskUI();
    // A missing prompt still runs the callback, since the retry and the exit both continue from
    // it. An empty delegate means that nothing follows.
    if (!ask) {
        if (callback) callback();
        return;
    }
    // The callback is captured by value because the tween can finish long after this method has
    // returned.
    ask->HideTween(engine::Bind(this, [callback] {
        if (callback) callback();
    }));
}

void AvatarSceneController::HideCameraPermissionDontAsk(engine::Delegate<void()> callback) {
    // Closing this prompt also detaches the service's request handlers. A caller that wants
    // further answers has to register again, as RetryCameraPermission does.
    UnregisterCameraPermission();
    auto* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) {
        if (callback) callback();
        return;
    }
    dontAsk->OnAppSettings = nullptr;
    dontAsk->OnExit = nullptr;
    dontAsk->HideTween(engine::Bind(this, [callback] {
        if (callback) callback();
    }));
}

void AvatarSceneController::RegisterCameraPermissionAsk() {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) return;
    ask->OnRetry = engine::Bind(this, &AvatarSceneController::DoCameraPermissionAskRetry);
    ask->OnExit = engine::Bind(this, &AvatarSceneController::DoCameraPermissionAskExit);
}

void AvatarSceneController::UnregisterCameraPermissionAsk() {
    auto* ask = _promptCameraPermissionAskUI();
    if (!ask) return;
    ask->OnRetry = nullptr;
    ask->OnExit = nullptr;
}

void AvatarSceneController::DoCameraPermissionAskRetry() {
    // The retry waits until the prompt is hidden. DoCameraPermissionAsk returns early while the
    // prompt is visible, so a quick second answer would otherwise show nothing.
    HideCameraPermissionAsk(engine::Bind(this, [this] { RetryCameraPermission(); }));
}

void AvatarSceneController::DoCameraPermissionAskExit() {
    // The request is stopped before the prompt closes, so that a late grant cannot start the entry
    // while the scene is being left.
    StopCameraPermission();
    HideCameraPermissionAsk(engine::Bind(this, [this] { GoToGameSelectorScene(); }));
}

// A state that is still entering is never exited by an ordinary GoTo, so the ways out that can
// come before the entry has finished leave at once.
void AvatarSceneController::GoToGameSelectorScene() {
    // The flags differ from those in DoGoToGameSelector: this call leaves at once, even in the
    // middle of the entry.
    if (core::ISceneStatesController* states = GetSceneStatesController())
        states->GoTo(core::AppConstants::SceneStates::GameSelector, true, false);
}

void AvatarSceneController::DoQuitScene(const std::string&) { GoToGameSelectorScene(); }

void AvatarSceneController::DoGoToGameSelector() {
    // AR stops and the black cover comes up before the change of scene is asked for. This is the
    // ordinary way out, for a scene that has finished entering.
    StopAR();
    if (core::TweenFadeUI* black = _blackOut.Get()) black->Show();
    if (core::ISceneStatesController* states = GetSceneStatesController())
        states->GoTo(core::AppConstants::SceneStates::GameSelector, false, false);
}

// --- screens -------------------------------------------------------------------------------------

void AvatarSceneController::DoAvatarCreatorClickNext() {
    AvatarCreatorUI* creator = _avatarCreatorUI.Get();
    // The offscreen avatar is refreshed with the current outfit while the creator is still up,
    // before the preview panel is shown.
    if (creator && creator->Wardrobe()) creator->Wardrobe()->RefreshOffscreenAvatar();
    if (creator) creator->Hide();
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Show();
    // Both reports go ahead of the change of CurrentState, because they take their screen name
    // from it. Moved below it, a tap on next in the creator would be reported as made in the
    // preview. The clock restarts for the screen that follows.
    SendAvatarButtonSelectedAnalytics(Button::Next);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
    CurrentState = AvatarState::Preview;
}

void AvatarSceneController::DoClickAvatarPreviewBack() {
    // Going back is blocked while a save is running, so the outfit cannot be edited underneath it.
    if (_isSaving) return;
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->Hide();
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) creator->Show();
    // As in DoAvatarCreatorClickNext, the reports come before the state changes, so the time is
    // counted for the preview.
    SendAvatarButtonSelectedAnalytics(Button::Back);
    SendAvatarSpentTimeAnalytics(_startTime);
    _startTime = host::AnalyticsContext::UtcNow();
    CurrentState = AvatarState::AvatarCreator;
}

void AvatarSceneController::DoAvatarCreatorClickBackConfirm() {
    DoGoToGameSelector();
    SendAvatarButtonSelectedAnalytics(Button::BackConfirm);
    SendAvatarSpentTimeAnalytics(_startTime);
}

// From here down the handlers only report the tap. For a category or a part, its id goes along as
// the optional id.
void AvatarSceneController::DoClickCategory(const std::string& id) {
    SendAvatarButtonSelectedAnalytics(Button::SelectCategory, id);
}
void AvatarSceneController::DoClickPart(const std::string& id) {
    SendAvatarButtonSelectedAnalytics(Button::SelectPart, id);
}
void AvatarSceneController::DoAvatarCreatorClickBack() { SendAvatarButtonSelectedAnalytics(Button::Back); }
void AvatarSceneController::DoAvatarCreatorClickBackCancel() {
    SendAvatarButtonSelectedAnalytics(Button::BackCancel);
}
void AvatarSceneController::DoClickReset() { SendAvatarButtonSelectedAnalytics(Button::Reset); }
void AvatarSceneController::DoClickResetCancel() { SendAvatarButtonSelectedAnalytics(Button::ResetCancel); }
void AvatarSceneController::DoClickBackToMain() { SendAvatarButtonSelectedAnalytics(Button::BackToMain); }
void AvatarSceneController::DoClickAvatarPreviewDone() { SendAvatarButtonSelectedAnalytics(Button::PreviewDone); }

void AvatarSceneController::DoClickHardwareBack() {
    // Nothing to go back to before the first screen is on.
    if (!_isEntered) return;
    switch (CurrentState) {
        case AvatarState::Record: {
            core::IAppDataManager* app = _appDataManager.Get();
            // A record screen opened directly by the host has no creator screen behind it, so back
            // asks to leave the recording. Otherwise the record panel handles the step back
            // itself.
            if (app && app->IsNavigateToAvatarRecording())
                ConfirmExitAvatarRecord();
            else if (AvatarRecordUI* record = _avatarRecordUI.Get())
                record->GoBack();
            break;
        }
        case AvatarState::Preview:
            if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) preview->GoBack();
            break;
        case AvatarState::AvatarCreator:
            if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) creator->GoBack();
            break;
    }
}

// --- reports -------------------------------------------------------------------------------------

std::string AvatarSceneController::ScreenValue() const {
    // The creator reports the open category in lower case, so one named "Hats" gives "hats", and
    // "main" when no category is open. The empty string at the end is reached only by a value
    // outside the three states.
    switch (CurrentState) {
        case AvatarState::Record:
            return "record";
        case AvatarState::Preview:
            return "preview";
        case AvatarState::AvatarCreator: {
            AvatarCreatorUI* creator = _avatarCreatorUI.Get();
            if (creator && creator->CurrentCategory)
                return engine::compat::ToLowerInvariant(creator->CurrentCategory->Name());
            return "main";
        }
    }
    return "";
}

void AvatarSceneController::SendAvatarButtonSelectedAnalytics(const std::string& button, const std::string& optionalId,
                                                              const std::string& optionalIndex) {
    AvatarDataManager* data = _avatarDataManager.Get();
    // No report is made without the data manager, the creator panel and the platform service.
    if (!data || !_avatarCreatorUI || !_platformService) return;
    auto report = std::make_shared<PendingButtonReport>();
    host::SelectedAvatarButtonPayload& p = report->payload;
    // The screen and button are fixed now, at the tap, although the report leaves a frame later. A
    // handler may change CurrentState right after this call without altering them.
    p.screen = ScreenValue();
    p.button = button;
    p.newAvatarUser = data->IsNewAvatarUser();
    // The outfit as the data manager holds it. For a new user SendButtonReport replaces this text
    // before sending.
    if (data->PayloadAvatar()) p.avatar.text = engine::json::Write(*data->PayloadAvatar());
    p.optionalId = optionalId;
    p.optionalIndex = optionalIndex;
    // One report per frame: a later one in the same frame replaces the pending one.
    if (_pendingButtonReport) StopRoutine(_pendingButtonReport);
    _pendingButtonReport = StartRoutine(SendButtonReport(report));
}

engine::Routine AvatarSceneController::SendButtonReport(std::shared_ptr<PendingButtonReport> report) {
    co_await engine::NextFrame();
    // Cleared on resuming, so a report made from here on does not try to stop this routine, which
    // is about to finish.
    _pendingButtonReport = {};
    AvatarDataManager* data = _avatarDataManager.Get();
    // For a new user the outfit text is built from what the creator shows in this frame, one frame
    // after the tap, so it includes the change the tap made. Without a creator payload the text is
    // empty.
    if (data && data->IsNewAvatarUser()) {
        AvatarCreatorUI* creator = _avatarCreatorUI.Get();
        std::shared_ptr<backend::PayloadAvatar> current = creator ? creator->CreatePayload() : nullptr;
        report->payload.avatar.text = current ? engine::json::Write(*current) : std::string();
    }
    if (host::IPlatformService* platform = _platformService.Get()) platform->SendPayloadAnalytic(report->payload);
}

void AvatarSceneController::SendAvatarSpentTimeAnalytics(const engine::compat::DateTime& startTime) {
    host::IPlatformService* platform = _platformService.Get();
    // Only the platform service is required. Without the app data manager the session id keeps its
    // default, and without the avatar data manager the report counts as no collaboration.
    if (!platform) return;
    host::SpentTimeInAvatarPayload p(startTime);
    if (core::IAppDataManager* app = _appDataManager.Get()) p.gameSessionId = app->GetSessionId("Game");
    switch (CurrentState) {
        case AvatarState::AvatarCreator:
            // The creator has one name here whatever category is open, unlike in ScreenValue,
            // because the time is measured for the whole screen.
            p.screen = "creator";
            break;
        case AvatarState::Preview:
            p.screen = "preview";
            break;
        case AvatarState::Record:
            p.screen = "record";
            break;
    }
    AvatarDataManager* data = _avatarDataManager.Get();
    p.tandemo = data && data->TandemoData().has_value();
    platform->SendPayloadAnalytic(p);
}

// --- clean-up ------------------------------------------------------------------------------------

void AvatarSceneController::ExitData() {}

void AvatarSceneController::ExitProcess() {
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) {
        // The base exit step waits for the creator's exit to finish, and the music stops at that
        // same moment. The return below keeps the base step from running twice.
        creator->Exit(engine::Bind(this, [this] {
            if (AvatarAudioManager* audio = _avatarAudioManager.Get()) audio->StopMusic(false);
            core::SceneController::ExitProcess();
        }));
        return;
    }
    core::SceneController::ExitProcess();
}

void AvatarSceneController::CleanupDependencies() {
    core::SceneController::CleanupDependencies();
    _avatarDataManager = nullptr;
    if (backend::CodeRedemptionDataManager* codes = _codeRedemptionDataManager.Get()) {
        codes->OnValidateCouponCodeSuccess = nullptr;
        codes->OnValidateCouponCodeError = nullptr;
    }
    _codeRedemptionDataManager = nullptr;
    if (AvatarCollection* catalogue = _avatarCollection.get()) {
        // Removes whatever this scene still has on the catalogue, which matters when it is left
        // before DoAssetBundlesLoaded has run.
        catalogue->OnAssetBundleProgress.RemoveAll(this);
        catalogue->OnAssetBundlesLoaded.RemoveAll(this);
        catalogue->Cleanup();
    }
    // Covers leaving while the loading screen is still up, so that its end does not start the
    // entry of a scene already cleaned up.
    if (selector::LoadingSceneGame* loading = _loadingGame.Get()) loading->OnLoadingDone.RemoveAll(this);
    _loadingGame = nullptr;
    if (_appController) {
        if (host::IPlatformService* platform = _appController->GetPlatformService())
            platform->OnClickBack.RemoveAll(this);
    }
    CleanupNativeHandlers();
    CleanupBlackout();
    CleanupSplashScreen();
}

void AvatarSceneController::CleanupUI() {
    _loadingUI = nullptr;
    if (AvatarCreatorUI* creator = _avatarCreatorUI.Get()) {
        // Each panel cleans up first and loses its handlers afterwards, so the list here has to
        // stay in step with the one in SetupUI: a handler bound there needs its null here.
        creator->Cleanup();
        creator->OnClickCodeRedemption = nullptr;
        creator->OnClickCategory = nullptr;
        creator->OnClickPart = nullptr;
        creator->OnClickNext = nullptr;
        creator->OnClickBack = nullptr;
        creator->OnClickBackConfirm = nullptr;
        creator->OnClickBackCancel = nullptr;
        creator->OnClickReset = nullptr;
        creator->OnClickResetConfirm = nullptr;
        creator->OnClickResetCancel = nullptr;
        creator->OnClickUndo = nullptr;
        creator->OnClickRandom = nullptr;
        creator->OnClickBackToMain = nullptr;
    }
    if (AvatarPreviewUI* preview = _avatarPreviewUI.Get()) {
        preview->Cleanup();
        preview->OnClickShare = nullptr;
        preview->OnClickSkipShare = nullptr;
        preview->OnClickBack = nullptr;
        preview->OnClickDone = nullptr;
    }
    if (core::CodeRedemptionUI* codes = _codeRedemptionUI.Get()) {
        codes->Cleanup();
        codes->OnClickSubmit = nullptr;
        codes->OnClickClose = nullptr;
    }
    CleanupRecordUI();
    if (core::CodeRedemptionRewardUI* reward = _codeRedemptionRewardUI.Get()) reward->Cleanup();
    CleanupUndo();
    // The profile photo is an engine texture held by this controller, so dropping the pointer
    // alone would not destroy it.
    DestroyTexture(ProfilePhoto);
}

void AvatarSceneController::Cleanup() {
    // Left without a save: the record loaded at the start goes back into the data manager, so a
    // replacement put in for an outfit that did not fit is not kept.
    if (!_savedThisScene && _loadedAvatar) {
        // This needs _avatarDataManager, which CleanupDependencies sets to null, so it stands
        // ahead of the base clean-up.
        if (AvatarDataManager* data = _avatarDataManager.Get()) data->OverridePayload(_loadedAvatar);
    }
    // Released in either case, so a second Cleanup cannot put an old record back.
    _loadedAvatar.reset();
    core::SceneController::Cleanup();
    StopAR();
    // A report still waiting for its frame is dropped, not sent, since its routine uses this
    // controller's panels and services.
    if (_pendingButtonReport) StopRoutine(_pendingButtonReport);
    _pendingButtonReport = {};
    if (_avatarStickers) _avatarStickers->DiscardStagedFiles();
    // Each texture is destroyed explicitly before the list is cleared, for the same reason as the
    // profile photo.
    for (auto& t : _avatarStickerTextures) DestroyTexture(t);
    _avatarStickerTextures.clear();
    // Downloads still running for the catalogue are ended here, as the scene that wanted them is
    // going away.
    if (AvatarCollection* catalogue = _avatarCollection.get()) catalogue->AbortRemoteAssetsDownload();
}

void AvatarSceneController::WhenApplicationQuits() {
    // On quitting only the catalogue is cleaned up here. The panels and the loaded outfit are left
    // as they are.
    if (AvatarCollection* catalogue = _avatarCollection.get()) catalogue->Cleanup();
}

void AvatarSceneController::ShowMessageBox(const std::string& text) {
    core::MessageBoxUI* box = _messageBoxUI.Get();
    // Without a box the text goes to the log and the caller carries on, as no caller waits for the
    // message to be closed.
    if (!box) {
        engine::Debug::LogWarning("AvatarSceneController: no message box for \"" + text + "\"");
        return;
    }
    core::MessageBoxUI::Parameters parameters;
    parameters.message = text;
    box->SetParameters(parameters);
    // The box closes on continue; the handler removes itself.
    box->OnContinue = engine::Bind(this, [this] {
        // The box is looked up again at the tap, because it may be gone by the time the player
        // answers.
        if (core::MessageBoxUI* b = _messageBoxUI.Get()) {
            b->OnContinue = nullptr;
            b->HideTween();
        }
    });
    box->ShowTween();
}

}  // namespace avatar
