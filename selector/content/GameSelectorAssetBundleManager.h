#pragma once
#include <exception>
#include <string>
#include <vector>

#include "core/IAppDataManager.h"
#include "core/assets/IAssetBundleService.h"
#include "engine/core/Ref.h"
#include "selector/content/IGameSelectorAssetBundleManager.h"

namespace selector {

// The label walk of one game's download. Each of the n labels owns an equal share 1/n of the
// progress range: a tenth for its catalog, the rest for its bundles (label i passes i/n,
// (i + 0.1)/n and (i + 1)/n). At most one of its two handler sets is bound to the service at a
// time, and none while idle, done or stopped. A plain object: its owner keeps it and cancels it
// before every new GameLoad and before letting it go.
//
// A game without a content definition has nothing to download: it succeeds, with a warning. A
// label list with an empty entry fails before the first catalog load, since the service would
// ignore that label and leave the walk waiting forever.
class GameSelectorAssetBundleManager : public IGameSelectorAssetBundleManager {
public:
    GameSelectorAssetBundleManager() = default;
    // Detaches from the service, so a dropped driver is never called back.
    ~GameSelectorAssetBundleManager() override;
    GameSelectorAssetBundleManager(const GameSelectorAssetBundleManager&) = delete;
    GameSelectorAssetBundleManager& operator=(const GameSelectorAssetBundleManager&) = delete;

    core::IAssetBundleService* GetAssetBundleService() const override { return _assetBundleService.Get(); }
    void SetAssetBundleService(core::IAssetBundleService* service) override;
    core::IAppDataManager* GetAppDataManager() const override { return _appDataManager.Get(); }
    void SetAppDataManager(core::IAppDataManager* appDataManager) override {
        _appDataManager = engine::Ref<core::IAppDataManager>(appDataManager);
    }

    void Cancel() override;
    void GameLoad(const std::string& gameId) override;
    const std::string& GetGameId() const override { return _gameId; }

    // The labels of the walk (as read at its start) and the index of the current one.
    const std::vector<std::string>& CatalogLabels() const { return _catalogLabels; }
    int CatalogLabelIndex() const { return _catalogLabelIndex; }

protected:
    void GameLoadCatalogs();
    void GameLoadCatalogsCheck();
    void GameLoadCatalogsDone();
    void GameLoadCatalog();
    void GameLoadCatalogDone();
    void GameLoadCatalogNext();
    void GameLoadCatalogEventsRegister();
    void GameLoadCatalogEventsUnregister();
    void DoGameLoadCatalogProgress(float progress);
    void DoGameLoadCatalogSuccess(const std::string& label);
    void DoGameLoadCatalogError(std::exception_ptr exception);
    void GameLoadDependencies();
    void GameLoadDependenciesDone();
    void GameLoadDependenciesEventsRegister();
    void GameLoadDependenciesEventsUnregister();
    void DoGameLoadDependenciesProgress(float progress);
    void DoGameLoadDependenciesSuccess();
    void DoGameLoadDependenciesError(std::exception_ptr exception);
    void GamLoadDone();
    int CatalogCount() const { return static_cast<int>(_catalogLabels.size()); }

    void EventProgress(float progress);
    void EventSuccess();
    void EventError(std::exception_ptr exception);

private:
    std::string _gameId;
    std::vector<std::string> _catalogLabels;
    int _catalogLabelIndex = 0;
    // Held weakly: the service may go before its users at shut-down.
    engine::Ref<core::IAssetBundleService> _assetBundleService;
    engine::Ref<core::IAppDataManager> _appDataManager;
};

}  // namespace selector
