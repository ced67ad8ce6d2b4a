#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "backend/content/ItemDataAsset.h"
#include "core/ComponentSetup.h"
#include "engine/content/ResourceLocation.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "selector/content/AssetBundleLoader.h"

namespace core {
class IAppDataManager;
class IAssetBundleService;
}  // namespace core
namespace backend {
class CollectibleDataAsset;
class IWebService;
class RequestRequiredFile;
class RequestUserGameData;
}  // namespace backend

namespace selector {

// Downloads, one game after the other, everything a game needs to be played without a connection:
// the player's state (kept in the offline store), the catalog and bundles of each of the game's
// labels, the data assets of each catalog with every collectible definition's template, image and
// videos, and last the game's required files. Games wait in a first-in, first-out queue. Each game
// reports one progress value and ends with exactly one of OnSuccess, OnError or OnCancel.
//
// The asset-bundle service has one current catalog and the template step takes its dependency
// events by assignment, so the service has one user at a time: a content load cancels the
// downloads first (CancelAllDownloads). A step whose service operation another user took over
// anyway fails its game with OnError instead of waiting forever.
//
// Each run of a game carries a generation number: reports that arrive for a game that already
// ended (a request, loader or downloader of a cancelled or failed game) are ignored. Main thread
// only.
class OfflineAssetsManager : public core::ComponentSetup {
public:
    // The kinds of data asset the download loads from each catalog; collectible definitions among
    // them get their template, image and videos.
    using DataAsset = backend::ItemDataAsset;
    using Step = void (OfflineAssetsManager::*)();

    // Overall progress of the current game, 0 to 1.
    engine::Delegate<void(const std::string& gameId, float progress)> OnProgress;
    engine::Delegate<void(const std::string& gameId)> OnSuccess;
    // The game was removed by CancelDownloadGame.
    engine::Delegate<void(const std::string& gameId)> OnCancel;
    // One step failed; the game is abandoned (what it stored or cached stays).
    engine::Delegate<void(const std::string& gameId, std::exception_ptr exception)> OnError;

    // Takes the app data manager and the asset-bundle service from the app controller.
    void Setup() override;
    // Abandons a running game without reporting it and drops the lists and services.
    void Cleanup() override;

    // Queues the game (an empty id, or one already waiting, is ignored) and starts it when no
    // game is current. The current game is not in the queue: asking for it again queues it again.
    void DownloadGame(const std::string& gameId);
    // Removes the game from the queue or stops it when current (the next one starts at once);
    // always raises OnCancel with the id.
    void CancelDownloadGame(const std::string& gameId);
    // Cancels every queued game, then the current one, so nothing else uses the asset-bundle
    // service afterwards. Each gets its OnCancel.
    void CancelAllDownloads();

    // The game being downloaded; empty when idle.
    const std::string& CurrentGameId() const { return currentGameId; }
    // The games waiting, oldest first.
    const std::vector<std::string>& GameIds() const { return gameIds; }
    bool IsAnyGameDownloading() const { return !currentGameId.empty() || !gameIds.empty(); }

    // The overall progress of the current game, unclamped by the event.
    float CalculateProgress() const;
    // The number of labels (files) of the current game; 0 before its list is read.
    int CatalogCount() const;
    virtual int GetRequiredFilesCount() const;

    void EachFrame() override;

protected:
    virtual void CheckDataAssets();
    virtual void DoDataAssetLoaded(AssetBundleLoader* loader);
    virtual void DoDataAssetError(AssetBundleLoader* loader);
    // One loader per location of the current catalog that holds a T, all started at once.
    template <class T>
    void LoadFromCatalog(void (OfflineAssetsManager::*onComplete)(AssetBundleLoader*),
                         void (OfflineAssetsManager::*onError)(AssetBundleLoader*),
                         void (OfflineAssetsManager::*onProgress)(AssetBundleLoader*, float));
    // The locations of the service's current catalog whose type is T or derives from it.
    template <class T>
    std::vector<engine::content::ResourceLocation> GetFromCatalog() const;
    // The pending loaders that were asked for a T or a type derived from it.
    template <class T>
    std::vector<AssetBundleLoader*> CheckLoad() const;
    virtual void LoadRequiredFiles();
    virtual void LoadRequiredFilesDone();
    virtual void RequestRequiredFile();

    // Queue and events.
    void DownloadNextGameInQueue();
    void EventProgress(float value);
    void EventSuccess();
    void EventError(std::exception_ptr exception);
    void UpdateProgress();
    void ResetProgress();

    // The steps, in the order a game runs them.
    void GameLoad();
    void GameLoadDone();
    void GameLoadUserData();
    void GameLoadUserDataDone();
    void GameLoadCatalogs();
    void GameLoadCatalogsCheck();
    void GameLoadCatalogsDone();
    void GameLoadCatalog();
    void GameLoadCatalogNext();
    void GameLoadCatalogDone();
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
    void DownloadDataAssets();
    void DownloadDataAssetsDone();
    void DownloadCollectibles();
    void DownloadCollectiblesDone();
    void DownloadCollectible();
    void DownloadCollectibleDone();
    void DownloadCollectibleTemplate();
    void DownloadCollectibleTemplateDone();
    void RgisterCollectibleTemplate();
    void UnrgisterCollectibleTemplate();
    void CollectibleTemplateProgress(float progress);
    void CollectibleTemplateSuccess();
    void CollectibleTemplateError(std::exception_ptr exception);
    void DownloadCollectibleImage();
    void DownloadCollectibleImageDone();
    void DownloadCollectibleVideo();
    void DownloadCollectibleVideoDone();
    void LoadRequiredFilesCheck();
    void LoadRequiredFilesNext();

    std::string currentGameId;
    std::vector<std::string> gameIds;
    // Absent until the game's own step reads them (each run starts without them).
    std::optional<std::vector<std::string>> requiredCDNFiles;
    std::optional<std::vector<std::string>> catalogLabels;
    int catalogLabelIndex = 0;
    engine::Ref<core::IAssetBundleService> assetBundleService;
    engine::Ref<core::IAppDataManager> appDataManager;
    std::vector<engine::Ref<AssetBundleLoader>> assetBundleLoaders;
    std::vector<std::shared_ptr<DataAsset>> dataAssets;
    int dataAssetIndex = 0;
    int requiredFileIndex = 0;
    float userDataProgress = 0;
    float catalogProgress = 0;
    float catalogDependenciesProgress = 0;
    float collectibleTemplateProgress = 0;
    float collectibleVideoProgress = 0;
    float collectibleImageProgress = 0;
    float requiredFileProgress = 0;

private:
    enum class ServiceStep { None, Catalog, Dependencies, Template };

    // Runs `next` after the current step returns, in a loop, so walks whose downloads answer
    // inside the call (cached files) do not nest one call per item.
    void Proceed(Step next);
    // Ends the current run: later reports of it are ignored, its service handlers, loaders,
    // downloader callbacks and requests are let go. Raises nothing.
    void EndRun();
    bool IsRun(uint64_t generation) const { return generation == _generation; }
    void Fail(const std::string& message);
    // Another user of the service took over the running step.
    bool IsServiceStepSuperseded();
    void FailSuperseded();
    backend::CollectibleDataAsset* CurrentCollectible() const;
    std::string CurrentAssetName() const;
    void DoRequiredFileDone(uint64_t generation);
    void DoRequiredFileFailed(uint64_t generation, const char* prefix);
    void DestroyLoaders();
    // Routes a collectible media downloader's outcomes for the current run: its error and time-out
    // log their line and fail the game ("<Error|Timeout>: Couldn't load data asset <media>." and the
    // asset's name), its success runs `done`, its progress fills `progress` for this asset.
    struct MediaLines {
        const char* errorLine;
        const char* timeoutLine;
        const char* media;
    };
    template <class Downloader>
    void BindCollectibleDownloader(Downloader& downloader, const MediaLines& lines,
                                   float OfflineAssetsManager::*progress, void (OfflineAssetsManager::*done)());

    uint64_t _generation = 0;
    Step _nextStep = nullptr;
    bool _proceeding = false;
    bool _loadingFromCatalog = false;
    ServiceStep _serviceStep = ServiceStep::None;
    std::string _serviceLabel;
    // The service's catalog as this game's catalog step received it.
    std::vector<engine::content::ResourceLocation> _catalog;
    std::shared_ptr<backend::RequestUserGameData> _requestUserGameData;
    std::shared_ptr<backend::RequestRequiredFile> _requestRequiredFile;
};

}  // namespace selector
