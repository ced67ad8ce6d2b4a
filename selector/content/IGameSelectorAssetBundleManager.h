#pragma once
#include <exception>
#include <string>

#include "engine/core/Delegate.h"

namespace core {
class IAppDataManager;
class IAssetBundleService;
}  // namespace core

namespace selector {

// Downloads the content bundles of one game, label by label, through the app's asset-bundle
// service, with one progress value over the whole download and then success or the first error.
class IGameSelectorAssetBundleManager {
public:
    // The game id given to GameLoad and the progress of the whole download, 0 to 1.
    engine::Delegate<void(const std::string& gameId, float progress)> OnProgress;
    // Every label is loaded, or the game has none.
    engine::Delegate<void()> OnSuccess;
    // The first failure: the service's exception, or the refusal of an empty label.
    engine::Delegate<void(std::exception_ptr exception)> OnError;

    virtual ~IGameSelectorAssetBundleManager() = default;

    virtual core::IAssetBundleService* GetAssetBundleService() const = 0;
    virtual void SetAssetBundleService(core::IAssetBundleService* service) = 0;
    virtual core::IAppDataManager* GetAppDataManager() const = 0;
    virtual void SetAppDataManager(core::IAppDataManager* appDataManager) = 0;

    // Detaches from the service and calls its Cancel; no event of the running walk arrives after.
    virtual void Cancel() = 0;
    virtual void GameLoad(const std::string& gameId) = 0;
    virtual const std::string& GetGameId() const = 0;
};

}  // namespace selector
