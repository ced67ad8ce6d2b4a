#pragma once

namespace core {
class IAppController;
class IAppDataManager;
}  // namespace core

namespace backend {

class IZarvoAPI;

// The app services a collectible media downloader holds while it is set up: the app controller
// and, through it, the backend environment and the app data manager. All null without an app
// controller.
struct CollectibleDownloaderDependencies {
    core::IAppController* appController = nullptr;
    IZarvoAPI* zarvoApi = nullptr;
    core::IAppDataManager* appDataManager = nullptr;

    void Setup();
    void Cleanup();

    // The cached-file requests report a percentage; the downloaders keep a fraction from 0 to 1,
    // which is what their owners weigh and show.
    static float ProgressFraction(float percent);
};

}  // namespace backend
