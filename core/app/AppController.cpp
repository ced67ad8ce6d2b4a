/*
 * Wires the app's services together and leads start-up to the game selector. Creation runs the
 * set-up steps in one go and starts the AR check; from there each step is started by the end of
 * the one before: connection check, platform load, environment-dependent services, app data, then
 * the default scene state. Entering the game selector finally tells the platform service that the
 * app is ready. Failed app data loads loop through a prompt and try again. Clean-up undoes the
 * subscriptions and drops the references.
 */
#include "core/app/AppController.h"

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/requests/RequestLogin.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "backend/web/BackendServices.h"
#include "backend/web/ResponseCache.h"
#include "backend/web/ZarvoAPIDevelopment.h"
#include "backend/web/ZarvoAPIProduction.h"
#include "backend/web/ZarvoAPIStaging.h"
#include "core/AppConstants.h"
#include "core/app/AppDataManager.h"
#include "core/app/AppSceneStatesController.h"
#include "core/app/DebugConsoleStartup.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "selector/offline/OfflineAssetsManager.h"
#include "core/assets/AssetBundleService.h"
#include "core/ui/loading/LoadingUI.h"
#include "core/ui/prompts/IPromptNoConnectionUI.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/debugconsole/DebugConsole.h"
#include "location/ui/ARController.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/bridge/NativeEventManager.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageARSupported.h"
#include "host/messages/PayloadMessageError.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/permissions/CameraPermissionService.h"
#include "host/platform/PlatformServiceAndroid.h"
#include "host/platform/IPlatformService.h"

namespace core {

using host::DeveloperLog;

AppController::AppController() = default;
AppController::AppController(const AppController& other) = default;
AppController::~AppController() = default;

// ---- getters ----

selector::LoadingGame* AppController::GetLoadingGame() const { return loadingGame.Get(); }
IAppDataManager* AppController::GetAppDataManager() const { return appDataManager.Get(); }
IAssetBundleService* AppController::GetAssetBundleService() const { return _assetBundleService.Get(); }
host::IPlatformService* AppController::GetPlatformService() const { return _platformService.Get(); }
ISceneStatesController* AppController::GetSceneStateController() const { return sceneStateController.Get(); }
ILoadingUI* AppController::GetUILoading() const { return uiLoading.Get(); }
IPromptManagerUI* AppController::GetUIPromptManager() const { return uiPromptManager.Get(); }
host::IPermissionService* AppController::GetCameraPermissionService() const {
    return _cameraPermissionService.Get();
}

bool AppController::HasInternetConnection() const {
    // The offline store answers when there is one, since it also raises the change event this
    // class listens to; otherwise the web layer is asked directly.
    return offlineManager ? offlineManager->HasInternetConnection() : backend::BackendServices::HasInternetConnection();
}

// ---- set-up ----

void AppController::WhenCreated() {
    ComponentSingleton::WhenCreated();
    // The three log flags are set before Setup, because the set-up steps already write to the
    // developer log. Without a data manager they stay off.
    bool devLogs = appDataManager ? appDataManager->IsEnableDevLogs() : false;
    DeveloperLog::SetFlagEnableDevLogs(devLogs);
    DeveloperLog::SetFlagEnableDevWarnings(devLogs);
    DeveloperLog::SetFlagEnableDevErrors(devLogs);
    Setup();
}

void AppController::Setup() {
    // Running the body twice would add a second platform component and start the AR check, and
    // with it the whole start-up, again.
    if (_flagSetup) return;
    ComponentSingleton::Setup();
    // A second controller removed itself in the singleton step.
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(GetSceneObject());
    // The services that reach the app through these seams are set up below.
    backend::BackendServices::SetAppController(this);
    host::AnalyticsContext::SetAppController(this);

    // The order below matters: the camera permission service is handed the platform service, the
    // AR result goes to the platform and the data manager, and the later steps need the prompts
    // and the state machine.
    SetupOfflineManager();
    SetupPlatformService();
    if (locDictionary) locDictionary->Setup();
    // The engine's tweens need no initialisation.
    SetupDataManager();
    engine::Engine::Current().SetSleepTimeout(-1);
    ResetFrameRate();
    SetupAssetBundleService();
    SetupCameraPermissionService();
    SetupUI();
    if (loadingGame) loadingGame->Setup();
    SetupStateController();
    SetupAudioListener();
    // The rest of start-up hangs on this routine; the set-up does not wait for it.
    StartRoutine(CheckARSupport());
    // The change handler hears only of later changes, so the dictionary gets the present state
    // here.
    if (locDictionary) locDictionary->SetIsInternetConnected(HasInternetConnection());
}

void AppController::SetupOfflineManager() {
    // A missing store is logged but does not stop the set-up; HasInternetConnection then falls
    // back to the web layer.
    if (!offlineManager) {
        DeveloperLog::LogError("AppController:SetupOfflineManager no offline store");
        return;
    }
    offlineManager->OnInternetConnectivityChanged += engine::Bind(this, &AppController::DoUpdateInternetConnection);
    // Remembers which store was subscribed to, so that the clean-up unsubscribes from that same
    // one even if offlineManager has changed since.
    _subscribedOfflineManager = offlineManager;
}

void AppController::CleanupOfflineManager() {
    if (_subscribedOfflineManager)
        _subscribedOfflineManager->OnInternetConnectivityChanged -=
            engine::Bind(this, &AppController::DoUpdateInternetConnection);
    // With the reference gone, a second clean-up finds nothing to undo.
    _subscribedOfflineManager.reset();
}

void AppController::SetupPlatformService() {
    DeveloperLog::Log("AppController:SetupPlatformService Android");
    _platformService = GetSceneObject()->AddComponent<host::PlatformServiceAndroid>();
    host::PlatformServiceAndroid* platform = _platformService.Get();
    // All handlers are in place before the platform's own Setup, so an event it raises there is
    // not lost. User name and token are added beside other subscribers; the three assigned below
    // replace whatever handler was there.
    platform->OnReceiveUsername += engine::Bind(this, &AppController::DoReceiveUserName);
    platform->OnReceiveAuthToken += engine::Bind(this, &AppController::DoReceiveAuthToken);
    platform->OnReceiveAudioFocus = engine::Bind(this, &AppController::DoReceiveAudioFocus);
    platform->OnReceiveClientAppData = engine::Bind(this, &AppController::DoUpdateClientAppData);
    platform->OnUpdateClientVersion = engine::Bind(this, &AppController::DoUpdateClientVersion);
    _nativeEventManager = host::NativeEventManager::InstanceLazy();
    if (host::NativeEventManager* bridge = _nativeEventManager.Get()) {
        // The bridge is given its platform service before its own set-up, and both come before the
        // platform's.
        bridge->SetPlatformService(platform);
        bridge->Setup();
    }
    platform->Setup();
    host::AnalyticsSender::SetPlatformService(platform);
}

void AppController::CleanupPlatformService() {
    if (host::PlatformServiceAndroid* platform = _platformService.Get()) {
        // Clears the load handler too, so a load that is still running cannot continue start-up on
        // a controller being cleaned up.
        platform->OnLoadDone = nullptr;
        // Mirrors the set-up: handlers that were added are taken out one by one, leaving those of
        // others, and the assigned ones are set to null.
        platform->OnReceiveUsername -= engine::Bind(this, &AppController::DoReceiveUserName);
        platform->OnReceiveAuthToken -= engine::Bind(this, &AppController::DoReceiveAuthToken);
        platform->OnReceiveAudioFocus = nullptr;
        platform->OnReceiveClientAppData = nullptr;
        platform->OnUpdateClientVersion = nullptr;
        // The sender is cleared only while it still points at this platform service, so one set by
        // another owner stays.
        if (host::AnalyticsSender::GetPlatformService() == platform) host::AnalyticsSender::SetPlatformService(nullptr);
    }
    _platformService = nullptr;
}

void AppController::SetupDataManager() {
    if (appDataManager) appDataManager->Setup();
}

// Sets all three timing values together, so code that changed one of them can restore the app's
// values with a single call.
void AppController::ResetFrameRate() {
    engine::Engine& engine = engine::Engine::Current();
    engine.SetVSyncCount(0);
    engine.SetTargetFrameRate(AppConstants::Settings::Fps);
    engine.SetFixedDeltaTime(AppConstants::Settings::FixedTimeStep);
}

void AppController::SetupAssetBundleService() {
    _assetBundleService = AssetBundleService::InstanceLazy();
    if (AssetBundleService* service = _assetBundleService.Get()) service->Setup();
}

void AppController::SetupCameraPermissionService() {
    _cameraPermissionService = GetSceneObject()->AddComponent<host::CameraPermissionService>();
    // The platform service is passed on before Setup, so SetupPlatformService must have run by
    // now.
    _cameraPermissionService->SetPlatformService(_platformService.Get());
    _cameraPermissionService->Setup();
}

void AppController::SetupUI() {
    SetupPromptsUI();
    SetupLoadingUI();
}

void AppController::SetupPromptsUI() {
    if (uiPromptManager) uiPromptManager->Setup();
}

void AppController::SetupLoadingUI() {
    LoadingUI* ui = uiLoading.Get();
    if (!ui) return;
    ui->Setup();
    // Shown right away, because the start-up steps that follow stretch over later frames.
    ui->Show();
    ui->StartAnimation("");
}

void AppController::SetupStateController() {
    AppSceneStatesController* machine = sceneStateController.Get();
    if (!machine) return;
    machine->Setup();
    // Both ways of arriving in a state lead to the same handler, which picks out the game selector
    // by its key.
    machine->OnEnterStateDone += engine::Bind(this, &AppController::DoEnterDefaultState);
    machine->OnExitStateImmediatelyDone += engine::Bind(this, &AppController::DoEnterDefaultState);
}

void AppController::CleanupStateController() {
    if (AppSceneStatesController* machine = sceneStateController.Get()) {
        // Unsubscribes before the reference is dropped, as the machine can no longer be reached
        // through it afterwards.
        machine->OnEnterStateDone -= engine::Bind(this, &AppController::DoEnterDefaultState);
        machine->OnExitStateImmediatelyDone -= engine::Bind(this, &AppController::DoEnterDefaultState);
    }
    sceneStateController = nullptr;
}

void AppController::SetupAudioListener() { _audioListener = GetSceneObject()->GetComponent<engine::AudioListener>(); }
void AppController::CleanupAudioListener() { _audioListener = nullptr; }

engine::Routine AppController::CheckARSupport() {
    // The AR session's availability check resumes on a later frame.
    co_await location::ARController::CheckSupport({});
    // The support flag is read only once the check has finished.
    SetupARCheckDone(location::ARController::IsARSupported());
}

void AppController::SetupARCheckDone(bool isARSupported) {
    // The result is stored and handed to the data manager and the host before Initialize, so they
    // know it when the platform load begins.
    _isARSupported = isARSupported;
    if (appDataManager) appDataManager->SetIsARSupported(isARSupported);
    SendARSupportedMessage();
    Initialize();
}

void AppController::SendARSupportedMessage() {
    host::PlatformServiceAndroid* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageARSupported message;
    message.Message = _isARSupported ? "True" : "False";
    platform->SendPayloadMessage(message);
}

// ---- the start-up road ----

void AppController::Initialize() {
    // Stored app data is enough to start without a connection, since LoadAppData can read from the
    // cache. With none stored, start-up waits until the prompt has verified a connection.
    if (offlineManager && offlineManager->GetAppData())
        CheckInternetConnectionDone();
    else
        CheckInternetConnection();
}

void AppController::CheckInternetConnection() {
    auto* prompt = uiPromptManager ? uiPromptManager->GetPrompt<IPromptNoConnectionUI>(AppConstants::Prompts::NoConnection)
                                   : nullptr;
    if (!prompt) {
        // Without the prompt nobody could wait for the player: go on as if online.
        DeveloperLog::LogError("AppController:CheckInternetConnection no \"NoConnection\" prompt");
        CheckInternetConnectionDone();
        return;
    }
    // Assigned before the check starts, so an answer given during the call is not missed.
    prompt->onInternetConnectionVerified = engine::Bind(this, &AppController::DoInternetConnectionVerified);
    prompt->InternetConnectionVerify();
}

void AppController::DoInternetConnectionVerified() {
    // The handler is taken off first, because the prompt is shared: a later verification would
    // otherwise run the start-up steps again.
    if (uiPromptManager)
        if (auto* prompt = uiPromptManager->GetPrompt<IPromptNoConnectionUI>(AppConstants::Prompts::NoConnection))
            prompt->onInternetConnectionVerified = nullptr;
    CheckInternetConnectionDone();
}

void AppController::CheckInternetConnectionDone() { LoadPlatformService(); }

void AppController::LoadPlatformService() {
    host::PlatformServiceAndroid* platform = _platformService.Get();
    // Without a platform service start-up ends here, as nothing else would report the load as
    // done.
    if (!platform) return;
    // Subscribed before Load, so a load that completes within the call still continues start-up.
    platform->OnLoadDone += engine::Bind(this, &AppController::LoadPlatformServiceDone);
    platform->Load();
}

void AppController::LoadPlatformServiceDone() {
    // Removes itself so that another load does not repeat the steps below. They come after the
    // load because the console and the API read the environment from the platform service, and the
    // API is chosen before app data is requested.
    if (host::PlatformServiceAndroid* platform = _platformService.Get())
        platform->OnLoadDone -= engine::Bind(this, &AppController::LoadPlatformServiceDone);
    SetupCrashReportService();
    SetupDebugConsole();
    SetupZarvoAPI();
    SetupOfflineAssetsManager();
    LoadAppData();
}

void AppController::SetupCrashReportService() {
    host::CrashReportService* crash = crashReportService.Get();
    if (!crash) return;
    // The log events are connected before the crash service's Setup, so messages written during
    // that set-up reach it too.
    DeveloperLog::OnLog() += engine::Bind(crash, &host::CrashReportService::AddObjectLog);
    DeveloperLog::OnWarning() += engine::Bind(crash, &host::CrashReportService::AddObjectWarning);
    DeveloperLog::OnError() += engine::Bind(crash, &host::CrashReportService::AddObjectError);
    crash->Setup();
}

void AppController::SetupDebugConsole() {
    host::PlatformServiceAndroid* platform = _platformService.Get();
    // The platform service answers Production for an environment it does not know.
    if (!platform || platform->GetEnvironment() == AppConstants::ZarvoAPIEnviroment::Production) return;
    engine::debugconsole::DebugConsole::Initialise();
    const DebugConsoleStartup& startup = GetDebugConsoleStartup();
    // A stored clean-up function means the console start-up has already run; a second run would
    // overwrite it and lose the first clean-up.
    if (!startup || _debugConsoleCleanup) return;
    _debugConsoleCleanup = startup(engine::Bind(this, &AppController::DoDebuggerVisibilityChanged));
}

void AppController::CleanupDebugConsole() {
    std::function<void()> cleanup = std::move(_debugConsoleCleanup);
    // A moved-from function has no defined content, so the member is emptied explicitly. That
    // happens before the call, so a nested clean-up does nothing.
    _debugConsoleCleanup = nullptr;
    if (cleanup) cleanup();
}

void AppController::DoDebuggerVisibilityChanged(bool visible) {
    AppSceneStatesController* machine = sceneStateController.Get();
    // The host hears of the console only while the game selector is the current state; in other
    // states the change is dropped.
    if (!machine || machine->CurrentKey() != AppConstants::SceneStates::GameSelector) return;
    host::PlatformServiceAndroid* platform = _platformService.Get();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = host::NativeConstants::UIState::Debugger;
    message.Value = visible ? "True" : "False";
    platform->SendPayloadMessage(message);
}

void AppController::SetupZarvoAPI() {
    using Environment = AppConstants::ZarvoAPIEnviroment;
    host::PlatformServiceAndroid* platform = _platformService.Get();
    // Without a platform service the app falls back to Production, and the API object keeps its
    // own base address, because the one set below comes from the platform.
    Environment environment = platform ? platform->GetEnvironment() : Environment::Production;
    DeveloperLog::Log("AppController:ZarvoAPISetup " + host::PlatformService::EnvironmentName(environment));
    switch (environment) {
        case Environment::Develop:
            _zarvoAPI = std::make_shared<backend::ZarvoAPIDevelopment>();
            break;
        case Environment::Staging:
            _zarvoAPI = std::make_shared<backend::ZarvoAPIStaging>();
            break;
        case Environment::Production:
            _zarvoAPI = std::make_shared<backend::ZarvoAPIProduction>();
            break;
    }
    if (_zarvoAPI && platform) _zarvoAPI->SetEndpointBaseUrl(platform->GetBaseUrl());
}

void AppController::SetupOfflineAssetsManager() {
    // The component is added and set up once, while the selector's offline controller is set up on
    // each call.
    if (!_offlineAssetsManager) {
        _offlineAssetsManager = GetSceneObject()->AddComponent<selector::OfflineAssetsManager>();
        _offlineAssetsManager->Setup();
    }
    if (gameSelectorOfflineController) gameSelectorOfflineController->Setup();
}

void AppController::LoadAppData() {
    // Counts every attempt, retries included: a first load that fails and is retried leaves 2.
    ++_appDataLoadCount;
    // The connection is read anew for each attempt, so a retry can switch from the backend to the
    // cache or back.
    if (HasInternetConnection())
        LoadAppDataOnline();
    else
        LoadAppDataOffline();
}

void AppController::LoadAppDataOnline() {
    // With no data manager neither callback is called, and start-up does not reach the default
    // state by this road.
    if (!appDataManager) return;
    appDataManager->LoadFromBackend(engine::Bind(this, &AppController::LoadAppDataSuccess),
                                    engine::Bind(this, &AppController::LoadAppDataError));
}

void AppController::LoadAppDataOffline() {
    if (!appDataManager) return;
    appDataManager->LoadFromCache(engine::Bind(this, &AppController::LoadAppDataSuccess),
                                  engine::Bind(this, &AppController::LoadAppDataError));
}

void AppController::LoadAppDataSuccess() { LoadAppDataDone(); }

void AppController::LoadAppDataError(backend::IWebService* /*webService*/) {
    DeveloperLog::LogError("AppController::LoadAppDataError");
    // The host hears of the failed load too (its own screens may be waiting for the ready
    // message): an error message with a fixed text, never the web layer's.
    if (host::PlatformServiceAndroid* platform = _platformService.Get()) {
        host::PayloadMessageError message;
        message.Message = kAppDataLoadFailed;
        platform->SendPayloadMessage(message);
    }
    // The player is told through the app's waiting prompt; when its cycle ends the app data is
    // asked for again (the earlier steps stand).
    IPromptUI* prompt = uiPromptManager ? uiPromptManager->GetPrompt(AppConstants::Prompts::NoConnection) : nullptr;
    // Without the prompt there is no retry, and the failure ends in the log and the message to the
    // host.
    if (!prompt) return;
    prompt->Prompt(engine::Bind(this, &AppController::DoLoadAppDataRetry));
}

// A failed retry comes back to the same prompt, so the cycle repeats without a limit until a load
// succeeds.
void AppController::DoLoadAppDataRetry() { LoadAppData(); }

void AppController::LoadAppDataDone() { InitializeDone(); }

void AppController::InitializeDone() {
    // The ready message is not sent here but in DoEnterDefaultState, once the machine reports its
    // arrival.
    if (AppSceneStatesController* machine = sceneStateController.Get()) machine->GoToDefault();
}

void AppController::LoginGuest() {
    // Uses the same token path as a signed-in player, then goes on to the default state without
    // loading the app data again.
    DoReceiveAuthToken("");
    LoadAppDataDone();
}

void AppController::LoginEditorAccount() {
    // There are three outcomes: no user name ends with a warning, an override token signs in
    // without a request, and otherwise name and password are sent to the backend.
    std::string userName = appDataManager ? appDataManager->GetEditorUsername() : std::string();
    if (userName.empty()) {
        DeveloperLog::LogWarning("Guest does not log in.");
        return;
    }
    // The data manager is not null here: without one the name is empty and the method has already
    // returned.
    std::string overrideToken = appDataManager->GetEditorOverrideAuthToken();
    if (!overrideToken.empty()) {
        auto payload = std::make_shared<backend::PayloadLogin>();
        payload->token = overrideToken;
        // The user is optional in the payload, so it has to be created before its name can be
        // written.
        payload->user.emplace();
        payload->user->username = userName;
        // The hand-made payload takes the road of a real answer, so both kinds of sign-in end in
        // the same state.
        LoginEditorAccountSuccess(payload);
        return;
    }
    // An earlier request still under way is dropped first, so its late answer cannot replace the
    // result of this one.
    DisposeLoginRequest();
    auto parameters = std::make_shared<backend::RequestLogin::Parameters>();
    parameters->username = userName;
    parameters->password = appDataManager->GetEditorPassword();
    _loginRequest = std::make_shared<backend::RequestLogin>(parameters);
    _loginRequest->onSuccess += engine::Bind(this, &AppController::LoginEditorAccountSuccess);
    // A drop or time-out after the retries fails the sign-in as an error does.
    _loginRequest->onError += engine::Bind(this, &AppController::LoginEditorAccountError);
    _loginRequest->onDrop += engine::Bind(this, &AppController::LoginEditorAccountError);
    _loginRequest->onTimeout += engine::Bind(this, &AppController::LoginEditorAccountError);
    _loginRequest->Send();
}

void AppController::LoginEditorAccountSuccess(std::shared_ptr<backend::PayloadLogin> payload) {
    _loginRequest.reset();
    // A null payload changes neither token nor user name and does not move to the default state.
    if (!payload) return;
    DoReceiveAuthToken(payload->token);
    // A payload without a user sets an empty name, so the former player's name does not remain.
    if (appDataManager) appDataManager->SetUserName(payload->user ? payload->user->username : std::string());
    LoadAppDataDone();
}

void AppController::LoginEditorAccountError(backend::IWebService* /*webService*/) {
    // Only the request is released; token, user name and scene state stay as they were, and no new
    // attempt is made.
    _loginRequest.reset();
    DeveloperLog::LogError("AppController:LoginEditorAccountError");
}

void AppController::DisposeLoginRequest() {
    if (!_loginRequest) return;
    // Moved into a local first, so the member is already empty while the request is taken apart.
    // The handlers come off before Dispose, so nothing raised during disposal reaches this
    // controller.
    std::shared_ptr<backend::RequestLogin> request = std::move(_loginRequest);
    request->onSuccess -= engine::Bind(this, &AppController::LoginEditorAccountSuccess);
    request->onError -= engine::Bind(this, &AppController::LoginEditorAccountError);
    request->onDrop -= engine::Bind(this, &AppController::LoginEditorAccountError);
    request->onTimeout -= engine::Bind(this, &AppController::LoginEditorAccountError);
    request->Dispose();
}

// ---- host and service callbacks ----

void AppController::DoReceiveUserName(const std::string& userName) {
    if (appDataManager) appDataManager->SetUserName(userName);
}

void AppController::DoReceiveAuthToken(const std::string& token) {
    if (!appDataManager) return;
    // The token is stored before the update, so the update works with the new one.
    appDataManager->SetAuthToken(token);
    appDataManager->UpdateUserData();
}

void AppController::DoReceiveAudioFocus(bool focus) {
    if (!appDataManager) return;
    // As with the token, the new value is stored first and then applied.
    appDataManager->SetAudioToggle(focus);
    appDataManager->UpdateAudioData();
}

void AppController::DoUpdateClientAppData(const host::ClientAppData& data) {
    // An empty locale leaves the language as it is.
    if (!data.Locale.empty()) host::LocDictionary::TrySetHostLanguage(data.Locale);
}

// A changed client version empties the caches, so content stored under the former version is not
// used again.
void AppController::DoUpdateClientVersion() { ClearAppCache(); }

void AppController::ClearAppCache() {
    // The bundle service may be absent; the response and texture caches are reached statically and
    // cleared in either case.
    if (AssetBundleService* service = _assetBundleService.Get()) service->ClearCache();
    backend::ResponseCache::ClearCache();
    backend::DownloadedTextureManager::ClearCache();
}

void AppController::DoUpdateInternetConnection(bool connected) {
    if (locDictionary) locDictionary->SetIsInternetConnected(connected);
}

void AppController::DoEnterDefaultState(const std::optional<std::string>& stateKey) {
    // A missing key compares unequal and returns here as well. Ready is called on every reported
    // arrival in the game selector, not just the first.
    if (stateKey != AppConstants::SceneStates::GameSelector) return;
    if (host::PlatformServiceAndroid* platform = _platformService.Get()) platform->Ready();
}

// ---- clean-up ----

void AppController::Cleanup() {
    ComponentSingleton::Cleanup();
    // Both global references are cleared only while they point at this object, so cleaning up one
    // controller does not detach another that has taken its place.
    if (backend::BackendServices::GetAppController() == this) backend::BackendServices::SetAppController(nullptr);
    if (host::AnalyticsContext::GetAppController() == this) host::AnalyticsContext::SetAppController(nullptr);
    // Dropped early: the token, user name and audio handlers check this reference, so a late event
    // from the platform does nothing.
    appDataManager = nullptr;
    _assetBundleService = nullptr;
    _offlineAssetsManager = nullptr;
    gameSelectorOfflineController = nullptr;
    // Comes before the platform clean-up, because the console's visibility handler sends its
    // message through the platform service.
    CleanupDebugConsole();
    CleanupPlatformService();
    _cameraPermissionService = nullptr;
    _zarvoAPI.reset();
    DisposeLoginRequest();
    uiLoading = nullptr;
    CleanupStateController();
    loadingGame = nullptr;
    if (host::LocDictionary* dictionary = locDictionary.Get()) dictionary->Cleanup();
    locDictionary = nullptr;
    CleanupOfflineManager();
    if (host::CrashReportService* crash = crashReportService.Get()) {
        // The log events are reached statically and outlast this controller, so the handlers bound
        // to the crash service are removed while it can still be reached.
        DeveloperLog::OnLog() -= engine::Bind(crash, &host::CrashReportService::AddObjectLog);
        DeveloperLog::OnWarning() -= engine::Bind(crash, &host::CrashReportService::AddObjectWarning);
        DeveloperLog::OnError() -= engine::Bind(crash, &host::CrashReportService::AddObjectError);
    }
    crashReportService = nullptr;
    CleanupAudioListener();
}

}  // namespace core
