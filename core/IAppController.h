#pragma once

// Services of other subsystems that the app controller hands out; only pointers cross this seam.
namespace engine {
class AudioListener;
}
namespace host {
class CrashReportService;
class IPlatformService;
class IPermissionService;
}  // namespace host
namespace backend {
class IZarvoAPI;
}
namespace selector {
class LoadingGame;
class OfflineAssetsManager;
class GameSelectorOfflineController;
}  // namespace selector

namespace core {

class IAppDataManager;
class IAssetBundleService;
class ISceneStatesController;
class ILoadingUI;
class IPromptManagerUI;
class AppSceneStatesController;

// The app's services, as every scene, state and panel reaches them once the start-up has set them
// up. Each getter gives null while its service is not (or no longer) there.
class IAppController {
public:
    virtual ~IAppController() = default;

    virtual selector::LoadingGame* GetLoadingGame() const = 0;
    virtual host::CrashReportService* GetCrashReportService() const = 0;
    virtual IAppDataManager* GetAppDataManager() const = 0;
    virtual IAssetBundleService* GetAssetBundleService() const = 0;
    virtual selector::OfflineAssetsManager* GetOfflineAssetsManager() const = 0;
    virtual host::IPlatformService* GetPlatformService() const = 0;
    virtual backend::IZarvoAPI* GetZarvoAPI() const = 0;
    virtual ISceneStatesController* GetSceneStateController() const = 0;
    virtual ILoadingUI* GetUILoading() const = 0;
    virtual IPromptManagerUI* GetUIPromptManager() const = 0;
    // The same object as GetSceneStateController, as its concrete type.
    virtual AppSceneStatesController* GetAppSceneStateController() const = 0;
    virtual host::IPermissionService* GetCameraPermissionService() const = 0;
    virtual engine::AudioListener* GetAudioListener() const = 0;
    // Vertical sync off, 30 frames per second, fixed step 0.0334 s.
    virtual void ResetFrameRate() = 0;
    virtual void SendARSupportedMessage() = 0;
    virtual selector::GameSelectorOfflineController* GetGameSelectorOfflineController() const = 0;
};

}  // namespace core
