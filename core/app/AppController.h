#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ComponentSingleton.h"
#include "core/IAppController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace backend {
class IWebService;
class OfflineManager;
class RequestLogin;
struct PayloadLogin;
}
namespace host {
struct ClientAppData;
class LocDictionary;
class NativeEventManager;
class PlatformServiceAndroid;
class CameraPermissionService;
}  // namespace host
namespace selector {
class LoadingSceneGame;
}

namespace core {

class AppDataManager;
class AppSceneStatesController;
class AssetBundleService;
class LoadingUI;
class PromptManagerUI;

// The entry of the game layer, on the build scene "Main". WhenCreated sets the app's services up in
// one fixed order; the rest of the start-up runs step by step, each waiting for the previous
// step's callback: AR check, connection (unless app data is cached), the host's client data, the
// backend environment, the app data, then the game selector, whose entry tells the host the game
// layer is ready. A failed app-data load shows the "NoConnection" prompt for one cycle and then
// loads the app data again.
class AppController : public ComponentSingleton<AppController>, public virtual IAppController {
public:
    // References the build scene sets.
    engine::Ref<AppSceneStatesController> sceneStateController;
    engine::Ref<AppDataManager> appDataManager;
    engine::Ref<LoadingUI> uiLoading;
    engine::Ref<PromptManagerUI> uiPromptManager;
    engine::Ref<host::LocDictionary> locDictionary;
    engine::Ref<host::CrashReportService> crashReportService;
    engine::Ref<selector::LoadingSceneGame> loadingGame;
    engine::Ref<selector::GameSelectorOfflineController> gameSelectorOfflineController;
    // The offline store asset of the scene (enabled by the scene); shared, not owned alone.
    std::shared_ptr<backend::OfflineManager> offlineManager;

    AppController();
    AppController(const AppController& other);
    ~AppController() override;

    void WhenCreated() override;
    void Setup() override;
    void Cleanup() override;

    // IAppController.
    selector::LoadingGame* GetLoadingGame() const override;
    host::CrashReportService* GetCrashReportService() const override { return crashReportService.Get(); }
    IAppDataManager* GetAppDataManager() const override;
    IAssetBundleService* GetAssetBundleService() const override;
    selector::OfflineAssetsManager* GetOfflineAssetsManager() const override { return _offlineAssetsManager.Get(); }
    host::IPlatformService* GetPlatformService() const override;
    backend::IZarvoAPI* GetZarvoAPI() const override { return _zarvoAPI.get(); }
    ISceneStatesController* GetSceneStateController() const override;
    ILoadingUI* GetUILoading() const override;
    IPromptManagerUI* GetUIPromptManager() const override;
    AppSceneStatesController* GetAppSceneStateController() const override { return sceneStateController.Get(); }
    host::IPermissionService* GetCameraPermissionService() const override;
    engine::AudioListener* GetAudioListener() const override { return _audioListener.Get(); }
    void ResetFrameRate() override;
    // The AR check's flag as "True" or "False" in a type-8 message.
    void SendARSupportedMessage() override;
    selector::GameSelectorOfflineController* GetGameSelectorOfflineController() const override {
        return gameSelectorOfflineController.Get();
    }

    // Sign-in without the host's command.
    void LoginGuest();
    // The configuration's test account: none ("Guest does not log in."), its override token
    // (signed in locally) or a login request with its user name and password.
    void LoginEditorAccount();
    void Login() { LoadAppDataDone(); }
    void LoginDone() { LoadAppDataDone(); }
    void LoginEditorAccountDone() { LoadAppDataDone(); }

    // Clears the asset-bundle cache, the cached GET answers and the downloaded textures.
    void ClearAppCache();
    bool HasInternetConnection() const;
    // How many app-data loads have been started (the first and every retry after a failure).
    int AppDataLoadCount() const { return _appDataLoadCount; }

protected:
    virtual void SetupDataManager();
    virtual void SetupUI();
    virtual void SetupPromptsUI();
    virtual void SetupLoadingUI();
    virtual void SetupStateController();
    virtual void CleanupAudioListener();
    virtual void SetupAudioListener();
    virtual void Initialize();
    virtual void InitializeDone();
    virtual void CheckInternetConnection();
    virtual void CheckInternetConnectionDone();
    virtual void DoInternetConnectionVerified();
    virtual void LoadPlatformService();
    virtual void LoadPlatformServiceDone();
    virtual void LoadAppData();
    virtual void LoadAppDataDone();
    virtual void LoadAppDataOnline();
    virtual void LoadAppDataSuccess();
    // The failed-load road: the host is sent a type 0 error with `kAppDataLoadFailed`, the player
    // the "NoConnection" prompt, whose confirmation loads again.
    virtual void LoadAppDataError(backend::IWebService* webService);
    static constexpr const char* kAppDataLoadFailed = "AppDataLoadFailed";
    virtual void LoadAppDataOffline();
    // Stand-in for the AR subsystem's support check: reports unsupported on the next frame.
    virtual engine::Routine CheckARSupport();
    void SetupARCheckDone(bool isARSupported);

private:
    void SetupOfflineManager();
    void CleanupOfflineManager();
    void SetupPlatformService();
    void CleanupPlatformService();
    void SetupAssetBundleService();
    void SetupCameraPermissionService();
    void SetupCrashReportService();
    // Outside Production: the console, the embedding app's start-up step for its pages and the
    // visibility handler below.
    void SetupDebugConsole();
    void CleanupDebugConsole();
    // While the game selector shows, the host hears whether the console's panel is visible.
    void DoDebuggerVisibilityChanged(bool visible);
    void SetupZarvoAPI();
    void SetupOfflineAssetsManager();
    void CleanupStateController();

    void DoReceiveUserName(const std::string& userName);
    void DoReceiveAuthToken(const std::string& token);
    void DoReceiveAudioFocus(bool focus);
    void DoUpdateClientAppData(const host::ClientAppData& data);
    void DoUpdateClientVersion();
    void DoUpdateInternetConnection(bool connected);
    void DoEnterDefaultState(const std::optional<std::string>& stateKey);
    void DoLoadAppDataRetry();
    void LoginEditorAccountSuccess(std::shared_ptr<backend::PayloadLogin> payload);
    void LoginEditorAccountError(backend::IWebService* webService);
    void DisposeLoginRequest();

    engine::Ref<host::PlatformServiceAndroid> _platformService;
    engine::Ref<host::NativeEventManager> _nativeEventManager;
    engine::Ref<host::CameraPermissionService> _cameraPermissionService;
    std::shared_ptr<backend::IZarvoAPI> _zarvoAPI;
    std::shared_ptr<backend::RequestLogin> _loginRequest;
    engine::Ref<AssetBundleService> _assetBundleService;
    engine::Ref<selector::OfflineAssetsManager> _offlineAssetsManager;
    engine::Ref<engine::AudioListener> _audioListener;
    // Removes the visibility handler from the console's pages; empty while none was added.
    std::function<void()> _debugConsoleCleanup;
    // The offline store the connectivity handler was added to, so it comes off that one.
    std::shared_ptr<backend::OfflineManager> _subscribedOfflineManager;
    bool _isARSupported = false;
    int _appDataLoadCount = 0;
};

}  // namespace core
