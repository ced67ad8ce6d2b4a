/*
 * Hands code under test whatever services the test has put in place, without starting the real
 * app. A test writes a pointer into a public field, and the matching getter reads that field anew
 * on each call, so a service can be swapped halfway through a test. Nothing is created or deleted
 * here, so the test must keep each object alive for as long as the code under test may use it.
 */
#pragma once
#include "core/IAppController.h"

namespace core {

// A scriptable app controller for tests of code that reaches the app's services: each getter
// returns its public field; the two commands are counted.
class FakeAppController : public IAppController {
public:
    // Each service starts as null, and the getters pass that null on unchecked, so a test has to
    // set the ones its code path dereferences.
    selector::LoadingGame* loadingGame = nullptr;
    host::CrashReportService* crashReportService = nullptr;
    IAppDataManager* appDataManager = nullptr;
    // Assign this before calling `Setup` on a `SceneLoaderAdditiveBundle`, because that is when
    // the loader takes the service from the controller.
    IAssetBundleService* assetBundleService = nullptr;
    selector::OfflineAssetsManager* offlineAssetsManager = nullptr;
    host::IPlatformService* platformService = nullptr;
    backend::IZarvoAPI* zarvoAPI = nullptr;
    ISceneStatesController* sceneStateController = nullptr;
    ILoadingUI* uiLoading = nullptr;
    IPromptManagerUI* uiPromptManager = nullptr;
    AppSceneStatesController* appSceneStateController = nullptr;
    host::IPermissionService* cameraPermissionService = nullptr;
    engine::AudioListener* audioListener = nullptr;
    selector::GameSelectorOfflineController* gameSelectorOfflineController = nullptr;
    // Both counters only go up; a test that shares one instance between steps should compare
    // differences, not totals.
    int resetFrameRateCalls = 0;
    int sendARSupportedMessageCalls = 0;

    selector::LoadingGame* GetLoadingGame() const override { return loadingGame; }
    host::CrashReportService* GetCrashReportService() const override { return crashReportService; }
    IAppDataManager* GetAppDataManager() const override { return appDataManager; }
    IAssetBundleService* GetAssetBundleService() const override { return assetBundleService; }
    selector::OfflineAssetsManager* GetOfflineAssetsManager() const override { return offlineAssetsManager; }
    host::IPlatformService* GetPlatformService() const override { return platformService; }
    backend::IZarvoAPI* GetZarvoAPI() const override { return zarvoAPI; }
    ISceneStatesController* GetSceneStateController() const override { return sceneStateController; }
    ILoadingUI* GetUILoading() const override { return uiLoading; }
    IPromptManagerUI* GetUIPromptManager() const override { return uiPromptManager; }
    AppSceneStatesController* GetAppSceneStateController() const override { return appSceneStateController; }
    host::IPermissionService* GetCameraPermissionService() const override { return cameraPermissionService; }
    engine::AudioListener* GetAudioListener() const override { return audioListener; }
    void ResetFrameRate() override { ++resetFrameRateCalls; }
    void SendARSupportedMessage() override { ++sendARSupportedMessageCalls; }
    selector::GameSelectorOfflineController* GetGameSelectorOfflineController() const override {
        return gameSelectorOfflineController;
    }
};

}  // namespace core
