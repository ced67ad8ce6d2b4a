/*
 * Downloads games for offline play, one at a time from a queue. For each game a chain of steps
 * stores the player's game data, works through the catalog labels (catalog, dependencies, data
 * assets, then each collectible's template, image and video) and finally fetches the required
 * files. Steps follow one another through Proceed, and the answers of requests, loaders and the
 * shared content service arrive as callbacks. A generation counter identifies the run: EndRun
 * raises it, so late callbacks of requests, loaders and downloaders find their run over and do
 * nothing. Success, error and cancel all pass through EndRun before the next game starts.
 */
#include "selector/offline/OfflineAssetsManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/collectibles/CollectibleDownloaderDependencies.h"
#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestCachedFile.h"
#include "backend/requests/RequestUserGameData.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/assets/IAssetBundleService.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "host/log/DeveloperLog.h"
#include "selector/content/AssetBundleLoader.h"

namespace selector {

namespace {

std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Rethrowing is the way to reach the text inside an exception_ptr. A null pointer, or a thrown
// object not derived from std::exception, gives an empty string.
std::string Message(const std::exception_ptr& exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return {};
}

// The image counts as loaded when it is the collectible's own sprite, not the texture queue's
// placeholder of a download still running or failed.
bool IsImageLoaded(const backend::CollectibleDataAsset& collectible) {
    using Status = backend::CollectibleDataAsset::ImageStatusValues;
    return collectible.Image &&
           (collectible.ImageStatus == Status::Ready || collectible.ImageStatus == Status::Initializing);
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

void OfflineAssetsManager::Setup() {
    ComponentSetup::Setup();
    assetBundleLoaders.clear();
    dataAssets.clear();
    // Both references may end up null. Without app data a game has no labels and no required
    // files, so only its user data is loaded; without the service, the first label that isn't
    // empty fails the game.
    core::IAppController* app = backend::BackendServices::GetAppController();
    appDataManager = app ? app->GetAppDataManager() : nullptr;
    assetBundleService = app ? app->GetAssetBundleService() : nullptr;
}

void OfflineAssetsManager::Cleanup() {
    ComponentSetup::Cleanup();
    // Must come before the service reference is cleared below, since EndRun needs it to take its
    // handlers off. No event is raised for a game cut short here.
    if (!currentGameId.empty()) EndRun();
    currentGameId.clear();
    gameIds.clear();
    assetBundleLoaders.clear();
    dataAssets.clear();
    assetBundleService = nullptr;
    appDataManager = nullptr;
}

// --- queue ---------------------------------------------------------------------------------------

void OfflineAssetsManager::DownloadGame(const std::string& gameId) {
    if (gameId.empty()) return;
    if (std::find(gameIds.begin(), gameIds.end(), gameId) != gameIds.end()) return;
    gameIds.push_back(gameId);
    // Starts at once when idle. Otherwise the game waits until the current one succeeds, fails or
    // is cancelled, as each of these takes the next from the queue.
    if (currentGameId.empty()) DownloadNextGameInQueue();
}

void OfflineAssetsManager::DownloadNextGameInQueue() {
    // An empty currentGameId means idle, and DownloadGame relies on that to know whether it has to
    // start the queue itself.
    if (gameIds.empty()) {
        currentGameId.clear();
        return;
    }
    currentGameId = gameIds.front();
    // Removed before the load starts, so gameIds holds only games still waiting.
    gameIds.erase(gameIds.begin());
    GameLoad();
}

void OfflineAssetsManager::CancelDownloadGame(const std::string& id) {
    // A copy: the caller may pass CurrentGameId(), which the next game replaces.
    const std::string gameId = id;
    auto queued = std::find(gameIds.begin(), gameIds.end(), gameId);
    if (queued != gameIds.end()) gameIds.erase(queued);
    if (!gameId.empty() && gameId == currentGameId) {
        // EndRun detaches the catalog, dependency and template handlers from the service.
        EndRun();
        // Comes after EndRun, so that whatever the service raises on being cancelled is not taken
        // for an error of this game or the next.
        if (core::IAssetBundleService* service = assetBundleService.Get()) service->Cancel();
        DownloadNextGameInQueue();
    }
    // Raised last, when the next game may already be loading, and also for an id that was neither
    // queued nor loading.
    if (OnCancel) OnCancel(gameId);
}

void OfflineAssetsManager::CancelAllDownloads() {
    // The queue first, so that cancelling the current game starts none of them.
    const std::vector<std::string> queued = gameIds;
    // Walks the copy, because each call erases from gameIds and a handler of OnCancel may change
    // it as well.
    for (const std::string& id : queued) CancelDownloadGame(id);
    // The queue is empty by now, so this leaves the manager idle unless a handler has queued
    // something meanwhile.
    if (!currentGameId.empty()) CancelDownloadGame(currentGameId);
}

// --- events and progress -------------------------------------------------------------------------

void OfflineAssetsManager::EventProgress(float value) {
    // Copies of the id: a handler may move the queue on while others still wait for the raise.
    const std::string id = currentGameId;
    if (OnProgress) OnProgress(id, std::clamp(value, 0.0f, 1.0f));
}

void OfflineAssetsManager::EventSuccess() {
    const std::string id = currentGameId;
    if (OnSuccess) OnSuccess(id);
}

// Fail and the service's error handlers end up here, so a failed game is reported and the queue
// goes on. The run is ended before the event, while currentGameId keeps the failed game's id until
// the next one replaces it.
void OfflineAssetsManager::EventError(std::exception_ptr exception) {
    EndRun();
    // Read after EndRun has raised the counter, so the check further down notices a run that was
    // ended or started by a handler.
    const uint64_t ended = _generation;
    const std::string id = currentGameId;
    if (OnError) OnError(id, exception);
    // A handler that cancelled the failed game has already moved the queue on.
    if (IsRun(ended)) DownloadNextGameInQueue();
}

void OfflineAssetsManager::Fail(const std::string& message) { EventError(Error(message)); }

void OfflineAssetsManager::UpdateProgress() { EventProgress(CalculateProgress()); }

void OfflineAssetsManager::ResetProgress() {
    catalogLabelIndex = 0;
    requiredFileIndex = 0;
    userDataProgress = catalogProgress = catalogDependenciesProgress = 0;
    collectibleTemplateProgress = collectibleVideoProgress = collectibleImageProgress = 0;
    requiredFileProgress = 0;
    // Raises OnProgress with the reset value, so a handler may cancel the game here; GameLoad
    // therefore checks its run afterwards.
    UpdateProgress();
}

// An absent list counts 0, just like an empty one. CalculateProgress looks at the optional itself
// to tell "not known yet" from "nothing to do".
int OfflineAssetsManager::CatalogCount() const {
    return catalogLabels ? static_cast<int>(catalogLabels->size()) : 0;
}

int OfflineAssetsManager::GetRequiredFilesCount() const {
    return requiredCDNFiles ? static_cast<int>(requiredCDNFiles->size()) : 0;
}

// Fixed shares: 0.2 for the user data, 0.4 for the labels and 0.4 for the required files, with s
// for the work in progress. Example: user data done, an empty label list and the file list not
// known yet give 0.2 + 0.4 = 0.6; if the file list then turns out empty too, the result is 1.
float OfflineAssetsManager::CalculateProgress() const {
    const float a = 0.2f * userDataProgress;
    float l = 0, s = 0, r = 0;
    if (catalogLabels) {
        // An empty list is a finished step: all of its share, nothing in progress.
        const int n = CatalogCount();
        if (n == 0) {
            l = 0.4f;
        } else {
            const float perLabel = 1.0f / static_cast<float>(n);
            l = (static_cast<float>(catalogLabelIndex) / static_cast<float>(n)) * 0.4f;
            s = perLabel * (0.2f * catalogDependenciesProgress + 0.2f * catalogProgress +
                            0.2f * collectibleTemplateProgress + 0.2f * collectibleVideoProgress +
                            0.2f * collectibleImageProgress);
        }
    }
    if (requiredCDNFiles) {
        const int m = GetRequiredFilesCount();
        if (m == 0) {
            r = 0.4f;
            // The file list is fetched only after the labels are finished, so what they left in s
            // must not be added on top of the full shares.
            s = 0;
        } else {
            r = (static_cast<float>(requiredFileIndex) / static_cast<float>(m)) * 0.4f;
            s = requiredFileProgress;
        }
    }
    return std::clamp(l + a + 0.4f * s + r, 0.0f, 1.0f);
}

// --- running the steps ---------------------------------------------------------------------------

void OfflineAssetsManager::Proceed(Step next) {
    // Keeps the chain flat. A step that finishes within its own call asks for the next from inside
    // the loop below; that nested call only notes the step and returns, and the outer loop runs
    // it. Otherwise a long list of empty labels would nest ever deeper, and a step would start
    // while its predecessor is still on the stack.
    _nextStep = next;
    if (_proceeding) return;
    _proceeding = true;
    while (_nextStep) {
        // Taken out before the call, so the step can name its own successor. A step that waits for
        // a callback names none; the loop then ends, and the callback starts it again through
        // Proceed.
        Step step = std::exchange(_nextStep, nullptr);
        (this->*step)();
    }
    _proceeding = false;
}

// Cuts the ties between the manager and the current run. It can run twice between two games
// (GameLoadDone ends the run and GameLoad does so again), so each part must cope with having
// nothing to undo.
void OfflineAssetsManager::EndRun() {
    // Raised first, so that callbacks set off by the teardown below already fail their IsRun
    // check.
    ++_generation;
    // EndRun may be called from inside a step, with the loop of Proceed still running; a step
    // noted by the ended run would otherwise be started by it.
    _nextStep = nullptr;
    _loadingFromCatalog = false;
    GameLoadCatalogEventsUnregister();
    GameLoadDependenciesEventsUnregister();
    UnrgisterCollectibleTemplate();
    _serviceStep = ServiceStep::None;
    DestroyLoaders();
    // Finds the collectible through dataAssets and dataAssetIndex, so callers may clear these only
    // afterwards. Downloaders of earlier collectibles keep their handlers, which the run check
    // makes idle.
    if (backend::CollectibleDataAsset* collectible = CurrentCollectible()) {
        if (auto image = collectible->GetCollectibleImageDownloader()) {
            image->OnError = nullptr;
            image->OnTimeout = nullptr;
            image->OnSuccess = nullptr;
            image->OnProgress = nullptr;
        }
        if (auto video = collectible->GetCollectibleVideoDownloader()) {
            video->OnError = nullptr;
            video->OnTimeout = nullptr;
            video->OnSuccess = nullptr;
            video->OnProgress = nullptr;
        }
    }
    // Emptied before Dispose, so a callback raised by Dispose finds no request left in the member.
    if (auto request = std::exchange(_requestUserGameData, nullptr)) request->Dispose();
    if (auto request = std::exchange(_requestRequiredFile, nullptr)) request->Dispose();
}

void OfflineAssetsManager::DestroyLoaders() {
    // Moved to a local list, so nothing that happens during the destruction can change the list
    // being walked. A loader loses its handlers before it is destroyed and so reports nothing
    // more.
    auto loaders = std::move(assetBundleLoaders);
    assetBundleLoaders.clear();
    for (const auto& ref : loaders) {
        if (AssetBundleLoader* loader = ref.Get()) {
            loader->OnLoadProgress = nullptr;
            loader->OnLoadComplete = nullptr;
            loader->OnError = nullptr;
            engine::Destroy(loader);
        }
    }
}

void OfflineAssetsManager::EachFrame() {
    // A service step whose handlers were replaced, or whose catalog another load swapped, would
    // never hear its own end.
    if (_serviceStep != ServiceStep::None && IsServiceStepSuperseded()) FailSuperseded();
}

// The content service is shared and its events can be assigned over, so a missing success handler
// shows that someone else took the step. For dependencies and templates, a catalog other than the
// recorded one counts too. The catalog step makes no such comparison, because the catalog is what
// it is about to change.
bool OfflineAssetsManager::IsServiceStepSuperseded() {
    core::IAssetBundleService* service = assetBundleService.Get();
    // Without a service a waiting step can never finish, so it counts as superseded; with no step
    // waiting there is nothing to lose.
    if (!service) return _serviceStep != ServiceStep::None;
    switch (_serviceStep) {
        case ServiceStep::None:
            return false;
        case ServiceStep::Catalog:
            return !service->OnLoadCatalogSuccess.Contains(
                engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogSuccess));
        case ServiceStep::Dependencies:
            return !service->OnLoadDependenciesSuccess.Contains(
                       engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesSuccess)) ||
                   service->GetCatalog() != _catalog;
        case ServiceStep::Template:
            return !service->OnLoadDependenciesSuccess.Contains(
                       engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateSuccess)) ||
                   service->GetCatalog() != _catalog;
    }
    return false;
}

void OfflineAssetsManager::FailSuperseded() {
    Fail("Couldn't download for offline play: another load took over the content service.");
}

// --- one game ------------------------------------------------------------------------------------

void OfflineAssetsManager::GameLoad() {
    // Gives this game a generation of its own, even if the previous run was already ended.
    EndRun();
    const uint64_t run = _generation;
    // Nothing of the previous game may count in this one's progress.
    catalogLabels.reset();
    requiredCDNFiles.reset();
    dataAssets.clear();
    dataAssetIndex = 0;
    _catalog.clear();
    ResetProgress();
    // ResetProgress has raised OnProgress. If a handler cancelled this game there, the queue has
    // already moved on, and a second chain must not start beside the new one.
    if (IsRun(run)) Proceed(&OfflineAssetsManager::GameLoadUserData);
}

void OfflineAssetsManager::GameLoadDone() {
    EndRun();
    // As in EventError, the counter is read after EndRun to see whether a handler moved the queue
    // on. currentGameId is still set during the event, so a DownloadGame call from a handler only
    // queues its game.
    const uint64_t ended = _generation;
    EventSuccess();
    if (IsRun(ended)) DownloadNextGameInQueue();
}

void OfflineAssetsManager::GameLoadUserData() {
    const uint64_t run = _generation;
    auto parameters = std::make_shared<backend::RequestUserGameData::Parameters>();
    parameters->gameId = currentGameId;
    // The legacy database's token goes first, and app data is asked only when there is no such
    // instance. With neither, the parameters keep their default token.
    if (backend::DatabaseManager* legacy = backend::DatabaseManager::Instance())
        parameters->authToken = legacy->AuthToken();
    else if (core::IAppDataManager* data = appDataManager.Get())
        parameters->authToken = data->GetAuthToken();
    auto request = std::make_shared<backend::RequestUserGameData>(parameters);
    _requestUserGameData = request;
    // The callbacks hold a checked reference and the run number, because by the time an answer
    // arrives the manager may be gone or busy with another game.
    engine::Ref<OfflineAssetsManager> self(this);
    auto failed = [self, run](backend::IWebService*) {
        OfflineAssetsManager* m = self.Get();
        if (!m || !m->IsRun(run)) return;
        m->_requestUserGameData = nullptr;
        m->Fail("Couldn't load user game data.");
    };
    request->onSuccess = [self, run](std::shared_ptr<backend::PayloadUserGameData> payload) {
        OfflineAssetsManager* m = self.Get();
        if (!m || !m->IsRun(run)) return;
        m->_requestUserGameData = nullptr;
        backend::OfflineManager* store = backend::OfflineManager::Instance();
        // Without a stored state the game cannot be played offline: that is no success.
        if (!payload || !store) {
            if (!store) host::DeveloperLog::LogError("OfflineAssetsManager: no offline store to keep the player state in");
            m->Fail("Couldn't load user game data.");
            return;
        }
        store->SaveUserGameData(payload.get(), m->currentGameId);
        m->GameLoadUserDataDone();
    };
    // Each way of ending without data must fail the game. EachFrame watches only the service
    // steps, so an ending left unhandled here would hold up the queue for good.
    request->onError = failed;
    request->onTimeout = failed;
    request->onDrop = failed;
    request->onCancelled = failed;
    request->Send();
    // A send that fails within the call has already ended this run, and its progress must not be
    // credited to the next game. Otherwise the user data's whole 0.2 share counts as soon as the
    // request is out, before its answer.
    if (!IsRun(run)) return;
    userDataProgress = 1;
    UpdateProgress();
}

void OfflineAssetsManager::GameLoadUserDataDone() { Proceed(&OfflineAssetsManager::GameLoadCatalogs); }

void OfflineAssetsManager::GameLoadCatalogs() {
    catalogLabelIndex = 0;
    core::IAppDataManager* data = appDataManager.Get();
    catalogLabels = data ? data->GetGameAssetBundleLabels(currentGameId) : std::nullopt;
    GameLoadCatalogsCheck();
}

// Head of the label loop; GameLoadCatalogNext raises the index and returns here. With two labels,
// downloads start at index 0 and 1, and at 2 the chain moves on to the required files.
void OfflineAssetsManager::GameLoadCatalogsCheck() {
    if (catalogLabelIndex < CatalogCount())
        GameLoadCatalog();
    else
        GameLoadCatalogsDone();
}

void OfflineAssetsManager::GameLoadCatalogsDone() { Proceed(&OfflineAssetsManager::LoadRequiredFiles); }

void OfflineAssetsManager::GameLoadCatalogNext() {
    ++catalogLabelIndex;
    Proceed(&OfflineAssetsManager::GameLoadCatalogsCheck);
}

void OfflineAssetsManager::GameLoadCatalog() {
    const std::string& label = (*catalogLabels)[static_cast<size_t>(catalogLabelIndex)];
    // An empty label has nothing to download; the service would refuse it and never answer.
    if (label.empty()) {
        GameLoadCatalogNext();
        return;
    }
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) {
        Fail("Couldn't load catalog " + label + ": no content service.");
        return;
    }
    // Kept for DoGameLoadCatalogSuccess, which compares it with the label the event reports.
    _serviceLabel = label;
    GameLoadCatalogEventsRegister();
    // Handlers and step are in place before the call, because the service may answer within it;
    // set afterwards, the step would mark finished work as still waiting.
    _serviceStep = ServiceStep::Catalog;
    service->LoadCatalog(label, false);
}

// Adds to the events and leaves other listeners in place, unlike RgisterCollectibleTemplate, which
// replaces them.
void OfflineAssetsManager::GameLoadCatalogEventsRegister() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return;
    service->OnLoadCatalogProgress += engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogProgress);
    service->OnLoadCatalogSuccess += engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogSuccess);
    service->OnLoadCatalogError += engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogError);
}

void OfflineAssetsManager::GameLoadCatalogEventsUnregister() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return;
    service->OnLoadCatalogProgress -= engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogProgress);
    service->OnLoadCatalogSuccess -= engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogSuccess);
    service->OnLoadCatalogError -= engine::Bind(this, &OfflineAssetsManager::DoGameLoadCatalogError);
}

void OfflineAssetsManager::DoGameLoadCatalogProgress(float progress) {
    const float n = static_cast<float>(CatalogCount());
    // Avoids a division by zero when the list is absent or empty.
    if (n <= 0) return;
    // The catalog makes up the first tenth of a label's share. With 4 labels, index 1 and progress
    // 0.5 this gives 0.0125 + 0.25 = 0.2625.
    catalogProgress = 0.1f * progress / n + (1.0f / n) * static_cast<float>(catalogLabelIndex);
    UpdateProgress();
}

void OfflineAssetsManager::DoGameLoadCatalogSuccess(const std::string& label) {
    // Another user's catalog arrived: ours was replaced and will never report.
    if (label != _serviceLabel) {
        FailSuperseded();
        return;
    }
    GameLoadCatalogEventsUnregister();
    _serviceStep = ServiceStep::None;
    // Records the catalog that this label produced. The following steps compare the service's
    // catalog with it to notice that another load has replaced it.
    if (core::IAssetBundleService* service = assetBundleService.Get()) _catalog = service->GetCatalog();
    GameLoadCatalogDone();
}

// The error comes without a label, so a catalog error raised while this step waits is taken as
// this game's own.
void OfflineAssetsManager::DoGameLoadCatalogError(std::exception_ptr exception) {
    GameLoadCatalogEventsUnregister();
    _serviceStep = ServiceStep::None;
    EventError(exception);
}

void OfflineAssetsManager::GameLoadCatalogDone() { Proceed(&OfflineAssetsManager::GameLoadDependencies); }

void OfflineAssetsManager::GameLoadDependencies() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) {
        FailSuperseded();
        return;
    }
    // A label with no content has no bundles to fetch.
    if (_catalog.empty()) {
        GameLoadDependenciesDone();
        return;
    }
    GameLoadDependenciesEventsRegister();
    _serviceStep = ServiceStep::Dependencies;
    service->LoadDependencies(service->GetCatalog());
}

void OfflineAssetsManager::GameLoadDependenciesEventsRegister() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return;
    service->OnLoadDependenciesProgress +=
        engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesProgress);
    service->OnLoadDependenciesSuccess += engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesSuccess);
    service->OnLoadDependenciesError += engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesError);
}

void OfflineAssetsManager::GameLoadDependenciesEventsUnregister() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return;
    service->OnLoadDependenciesProgress -=
        engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesProgress);
    service->OnLoadDependenciesSuccess -= engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesSuccess);
    service->OnLoadDependenciesError -= engine::Bind(this, &OfflineAssetsManager::DoGameLoadDependenciesError);
}

void OfflineAssetsManager::DoGameLoadDependenciesProgress(float progress) {
    const float n = static_cast<float>(CatalogCount());
    if (n <= 0) return;
    // Starts from the tenth that stands for the finished catalog and adds the other nine. With 4
    // labels, index 1 and progress 0.5 this gives 0.55 / 4 + 0.25 = 0.3875.
    catalogDependenciesProgress =
        (0.1f + 0.9f * progress) / n + (1.0f / n) * static_cast<float>(catalogLabelIndex);
    UpdateProgress();
}

void OfflineAssetsManager::DoGameLoadDependenciesSuccess() {
    // The event does not say whose load has ended, so handlers and catalog are checked before the
    // success is taken as this game's.
    if (IsServiceStepSuperseded()) {
        FailSuperseded();
        return;
    }
    GameLoadDependenciesEventsUnregister();
    _serviceStep = ServiceStep::None;
    GameLoadDependenciesDone();
}

void OfflineAssetsManager::DoGameLoadDependenciesError(std::exception_ptr exception) {
    GameLoadDependenciesEventsUnregister();
    _serviceStep = ServiceStep::None;
    EventError(exception);
}

void OfflineAssetsManager::GameLoadDependenciesDone() { Proceed(&OfflineAssetsManager::DownloadDataAssets); }

// --- data assets ---------------------------------------------------------------------------------

template <class T>
std::vector<engine::content::ResourceLocation> OfflineAssetsManager::GetFromCatalog() const {
    std::vector<engine::content::ResourceLocation> found;
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return found;
    // Keeps the catalog's order and accepts locations whose registered type is T or derives from
    // it.
    for (const auto& location : service->GetCatalog())
        if (engine::content::AssetTypes().IsA(location.ResourceType(), typeid(T))) found.push_back(location);
    return found;
}

template <class T>
std::vector<AssetBundleLoader*> OfflineAssetsManager::CheckLoad() const {
    std::vector<AssetBundleLoader*> found;
    for (const auto& ref : assetBundleLoaders) {
        AssetBundleLoader* loader = ref.Get();
        if (!loader) continue;
        const auto* entry = engine::content::AssetTypes().FindType(loader->Type());
        // The direct comparison also finds a loader whose exact type is not in the registry; the
        // registry is needed for derived types. Destroyed loaders were skipped above.
        if (loader->Type() == std::type_index(typeid(T)) || (entry && entry->IsA(typeid(T))))
            found.push_back(loader);
    }
    return found;
}

template <class T>
void OfflineAssetsManager::LoadFromCatalog(void (OfflineAssetsManager::*onComplete)(AssetBundleLoader*),
                                           void (OfflineAssetsManager::*onError)(AssetBundleLoader*),
                                           void (OfflineAssetsManager::*onProgress)(AssetBundleLoader*, float)) {
    engine::SceneObject* owner = GetSceneObject();
    if (!owner) return;
    const uint64_t run = _generation;
    engine::Ref<OfflineAssetsManager> self(this);
    // A load served within the call reports before the others have started: the check waits
    // until every loader is listed.
    _loadingFromCatalog = true;
    // The loop walks a list of its own, so a catalog replaced during the loads does not disturb
    // it.
    for (const auto& location : GetFromCatalog<T>()) {
        // A load that failed within its call has ended the run, and the remaining locations belong
        // to a game no longer loading.
        if (!IsRun(run)) return;
        AssetBundleLoader* loader = owner->AddComponent<AssetBundleLoader>();
        if (!loader) continue;
        if (onProgress)
            loader->OnLoadProgress = [self, run, onProgress](AssetBundleLoader* l, float p) {
                if (OfflineAssetsManager* m = self.Get(); m && m->IsRun(run)) (m->*onProgress)(l, p);
            };
        loader->OnLoadComplete = [self, run, onComplete](AssetBundleLoader* l) {
            if (OfflineAssetsManager* m = self.Get(); m && m->IsRun(run)) (m->*onComplete)(l);
        };
        loader->OnError = [self, run, onError](AssetBundleLoader* l) {
            if (OfflineAssetsManager* m = self.Get(); m && m->IsRun(run)) (m->*onError)(l);
        };
        // Listed before it starts, so a load that ends within the call finds itself.
        assetBundleLoaders.emplace_back(loader);
        loader->LoadResourceLoc<T>(location);
    }
    // If the run has changed, the flag belongs to the new run, which may be in the middle of its
    // own loop; EndRun already lowered it for this one.
    if (IsRun(run)) _loadingFromCatalog = false;
}

void OfflineAssetsManager::DownloadDataAssets() {
    // Loaders and assets of the previous label must not mix with those of this one.
    DestroyLoaders();
    dataAssets.clear();
    dataAssetIndex = 0;
    core::IAssetBundleService* service = assetBundleService.Get();
    // The dependencies were fetched for _catalog; with another catalog in the service, the assets
    // of a different load would be picked up.
    if (!service || service->GetCatalog() != _catalog) {
        FailSuperseded();
        return;
    }
    const uint64_t run = _generation;
    LoadFromCatalog<DataAsset>(&OfflineAssetsManager::DoDataAssetLoaded, &OfflineAssetsManager::DoDataAssetError,
                               nullptr);
    // Needed when the catalog holds no data assets or all of them loaded within the call: checks
    // made during the loop returned early, so this one moves the chain on.
    if (IsRun(run)) CheckDataAssets();
}

void OfflineAssetsManager::CheckDataAssets() {
    if (_loadingFromCatalog) return;
    // Finished loaders leave the list, so an empty result means that no data asset is still under
    // way.
    if (CheckLoad<DataAsset>().empty()) DownloadDataAssetsDone();
}

void OfflineAssetsManager::DoDataAssetLoaded(AssetBundleLoader* loader) {
    if (!loader) return;
    loader->OnLoadProgress = nullptr;
    loader->OnLoadComplete = nullptr;
    loader->OnError = nullptr;
    // Done before the check below, which would otherwise still count this loader as pending. Dead
    // references go out with it.
    std::erase_if(assetBundleLoaders, [loader](const auto& ref) { return !ref || ref.Get() == loader; });
    if (auto asset = loader->LoadedResourceAs<DataAsset>()) dataAssets.push_back(std::move(asset));
    CheckDataAssets();
}

void OfflineAssetsManager::DoDataAssetError(AssetBundleLoader* loader) {
    if (!loader) return;
    loader->OnLoadProgress = nullptr;
    loader->OnLoadComplete = nullptr;
    loader->OnError = nullptr;
    std::erase_if(assetBundleLoaders, [loader](const auto& ref) { return !ref || ref.Get() == loader; });
    // A failed loader stays on its object; nobody else will remove it.
    engine::Destroy(loader);
    host::DeveloperLog::LogError("Data Collectible AssetBundle Error");
    // One failed asset fails the whole game; EndRun then destroys the loaders still at work.
    Fail("Couldn't load data asset.");
}

void OfflineAssetsManager::DownloadDataAssetsDone() { Proceed(&OfflineAssetsManager::DownloadCollectibles); }

// --- collectibles --------------------------------------------------------------------------------

backend::CollectibleDataAsset* OfflineAssetsManager::CurrentCollectible() const {
    if (dataAssetIndex < 0 || static_cast<size_t>(dataAssetIndex) >= dataAssets.size()) return nullptr;
    // Null for a data asset of another kind as well as past the end of the list. The template,
    // image and video steps take null as nothing to do and pass on.
    return dynamic_cast<backend::CollectibleDataAsset*>(dataAssets[static_cast<size_t>(dataAssetIndex)].get());
}

std::string OfflineAssetsManager::CurrentAssetName() const {
    if (dataAssetIndex < 0 || static_cast<size_t>(dataAssetIndex) >= dataAssets.size()) return {};
    return dataAssets[static_cast<size_t>(dataAssetIndex)]->Name;
}

void OfflineAssetsManager::DownloadCollectibles() {
    // Head of the loop over the label's data assets; DownloadCollectibleDone raises the index and
    // returns here. Past the last one, the chain goes on to the next label.
    if (dataAssetIndex < static_cast<int>(dataAssets.size()))
        DownloadCollectible();
    else
        DownloadCollectiblesDone();
}

void OfflineAssetsManager::DownloadCollectiblesDone() {
    dataAssets.clear();
    GameLoadCatalogNext();
}

void OfflineAssetsManager::DownloadCollectible() { Proceed(&OfflineAssetsManager::DownloadCollectibleTemplate); }

void OfflineAssetsManager::DownloadCollectibleDone() {
    ++dataAssetIndex;
    Proceed(&OfflineAssetsManager::DownloadCollectibles);
}

void OfflineAssetsManager::DownloadCollectibleTemplate() {
    backend::CollectibleDataAsset* collectible = CurrentCollectible();
    if (!collectible || collectible->TemplateAssetBundleName.empty()) {
        DownloadCollectibleTemplateDone();
        return;
    }
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) {
        FailSuperseded();
        return;
    }
    RgisterCollectibleTemplate();
    _serviceStep = ServiceStep::Template;
    service->LoadDependencies(collectible->TemplateAssetBundleName);
}

void OfflineAssetsManager::RgisterCollectibleTemplate() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return;
    // Assigned, not added: the template download owns the dependency events while it runs.
    service->OnLoadDependenciesError = engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateError);
    service->OnLoadDependenciesSuccess = engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateSuccess);
    service->OnLoadDependenciesProgress = engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateProgress);
}

void OfflineAssetsManager::UnrgisterCollectibleTemplate() {
    core::IAssetBundleService* service = assetBundleService.Get();
    if (!service) return;
    // Only this manager's own handlers go: one who took the events over since keeps them.
    service->OnLoadDependenciesError -= engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateError);
    service->OnLoadDependenciesSuccess -= engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateSuccess);
    service->OnLoadDependenciesProgress -= engine::Bind(this, &OfflineAssetsManager::CollectibleTemplateProgress);
}

void OfflineAssetsManager::CollectibleTemplateProgress(float progress) {
    const float m = static_cast<float>(dataAssets.size());
    if (m <= 0) return;
    // Finished assets plus the current one's part: with 4 assets, index 2 and progress 0.5 this
    // gives 0.125 + 0.5 = 0.625.
    collectibleTemplateProgress = (1.0f / m) * progress + (1.0f / m) * static_cast<float>(dataAssetIndex);
    UpdateProgress();
}

void OfflineAssetsManager::CollectibleTemplateSuccess() {
    if (IsServiceStepSuperseded()) {
        FailSuperseded();
        return;
    }
    UnrgisterCollectibleTemplate();
    _serviceStep = ServiceStep::None;
    DownloadCollectibleTemplateDone();
}

void OfflineAssetsManager::CollectibleTemplateError(std::exception_ptr exception) {
    UnrgisterCollectibleTemplate();
    _serviceStep = ServiceStep::None;
    // The cause goes to the log only; listeners of OnError get the general text with the asset's
    // name.
    host::DeveloperLog::LogError("Collectible Template Error " + Message(exception));
    Fail("Couldn't load data asset template." + CurrentAssetName());
}

void OfflineAssetsManager::DownloadCollectibleTemplateDone() {
    Proceed(&OfflineAssetsManager::DownloadCollectibleImage);
}

// Shared by the image and video steps: progress selects the member that receives the value, and
// done the method that carries the chain on.
template <class Downloader>
void OfflineAssetsManager::BindCollectibleDownloader(Downloader& downloader, const MediaLines& lines,
                                                     float OfflineAssetsManager::*progress,
                                                     void (OfflineAssetsManager::*done)()) {
    const uint64_t run = _generation;
    engine::Ref<OfflineAssetsManager> self(this);
    // Each callback goes through this check, which gives null once the manager is gone or the run
    // has ended.
    auto current = [self, run]() -> OfflineAssetsManager* {
        OfflineAssetsManager* m = self.Get();
        return m && m->IsRun(run) ? m : nullptr;
    };
    // The texts are copied into the handlers, which outlive this call and the lines argument.
    const std::string media = lines.media;
    downloader.OnError = [current, line = std::string(lines.errorLine), media] {
        if (OfflineAssetsManager* m = current()) {
            host::DeveloperLog::LogError(line);
            m->Fail("Error: Couldn't load data asset " + media + "." + m->CurrentAssetName());
        }
    };
    downloader.OnTimeout = [current, line = std::string(lines.timeoutLine), media] {
        if (OfflineAssetsManager* m = current()) {
            host::DeveloperLog::LogError(line);
            m->Fail("Timeout: Couldn't load data asset " + media + "." + m->CurrentAssetName());
        }
    };
    downloader.OnSuccess = [current, done] {
        if (OfflineAssetsManager* m = current()) (m->*done)();
    };
    downloader.OnProgress = [current, progress](float value) {
        OfflineAssetsManager* m = current();
        // Without assets the share per asset below would divide by zero.
        if (!m || m->dataAssets.empty()) return;
        const float count = static_cast<float>(m->dataAssets.size());
        m->*progress = (1.0f / count) * value + (1.0f / count) * static_cast<float>(m->dataAssetIndex);
        m->UpdateProgress();
    };
}

void OfflineAssetsManager::DownloadCollectibleImage() {
    backend::CollectibleDataAsset* collectible = CurrentCollectible();
    if (!collectible || IsImageLoaded(*collectible)) {
        DownloadCollectibleImageDone();
        return;
    }
    collectible->SetupImageDownloader();
    std::shared_ptr<backend::CollectibleImageDownloader> downloader = collectible->GetCollectibleImageDownloader();
    // No downloader after the set-up is taken as nothing to fetch, not as an error.
    if (!downloader) {
        DownloadCollectibleImageDone();
        return;
    }
    BindCollectibleDownloader(*downloader, {"Collectible Image Error", "Collectible Image Timeout", "image"},
                              &OfflineAssetsManager::collectibleImageProgress,
                              &OfflineAssetsManager::DownloadCollectibleImageDone);
    // Started only after the handlers are bound, so an answer within the call is not lost.
    downloader->DownloadImages();
}

void OfflineAssetsManager::DownloadCollectibleImageDone() { Proceed(&OfflineAssetsManager::DownloadCollectibleVideo); }

void OfflineAssetsManager::DownloadCollectibleVideo() {
    backend::CollectibleDataAsset* collectible = CurrentCollectible();
    if (!collectible) {
        DownloadCollectibleDone();
        return;
    }
    // Unlike the image step, this one makes no check for media already loaded; the downloader is
    // set up for each collectible.
    collectible->SetupVideoDownloader();
    std::shared_ptr<backend::CollectibleVideoDownloader> downloader = collectible->GetCollectibleVideoDownloader();
    if (!downloader) {
        DownloadCollectibleDone();
        return;
    }
    downloader->gameId = currentGameId;
    BindCollectibleDownloader(*downloader, {"Collectible Video Error ", "Collectible Video Timeout ", "video"},
                              &OfflineAssetsManager::collectibleVideoProgress,
                              &OfflineAssetsManager::DownloadCollectibleVideoDone);
    downloader->DownloadVideos();
}

void OfflineAssetsManager::DownloadCollectibleVideoDone() { DownloadCollectibleDone(); }

// --- required files ------------------------------------------------------------------------------

void OfflineAssetsManager::LoadRequiredFiles() {
    requiredFileIndex = 0;
    core::IAppDataManager* data = appDataManager.Get();
    // Setting the list, even an empty one, also makes CalculateProgress start counting the files'
    // share.
    requiredCDNFiles = data ? data->GetGameRequiredFiles(currentGameId) : std::nullopt;
    LoadRequiredFilesCheck();
}

void OfflineAssetsManager::LoadRequiredFilesCheck() {
    // Head of the file loop; LoadRequiredFilesNext raises the index and returns here. An absent or
    // empty list finishes the game at once.
    if (requiredFileIndex < GetRequiredFilesCount())
        RequestRequiredFile();
    else
        LoadRequiredFilesDone();
}

void OfflineAssetsManager::LoadRequiredFilesDone() { GameLoadDone(); }

void OfflineAssetsManager::LoadRequiredFilesNext() {
    ++requiredFileIndex;
    Proceed(&OfflineAssetsManager::LoadRequiredFilesCheck);
}

void OfflineAssetsManager::RequestRequiredFile() {
    const std::string& path = (*requiredCDNFiles)[static_cast<size_t>(requiredFileIndex)];
    // An empty path names no file: nothing to download.
    if (path.empty()) {
        LoadRequiredFilesNext();
        return;
    }
    const uint64_t run = _generation;
    auto request = std::make_shared<backend::RequestRequiredFile>(path);
    request->retries = 0;
    // Kept so that EndRun can dispose of a request in flight and DoRequiredFileFailed can name its
    // address.
    _requestRequiredFile = request;
    engine::Ref<OfflineAssetsManager> self(this);
    request->onProgress = [self, run](float percent) {
        OfflineAssetsManager* m = self.Get();
        if (!m || !m->IsRun(run)) return;
        // Cannot be zero here: a request is made only for an index below the count.
        const float count = static_cast<float>(m->GetRequiredFilesCount());
        // The request reports a percentage.
        const float p = backend::CollectibleDownloaderDependencies::ProgressFraction(percent);
        m->requiredFileProgress = (1.0f / count) * p + (1.0f / count) * static_cast<float>(m->requiredFileIndex);
        m->UpdateProgress();
    };
    auto done = [self, run](std::shared_ptr<backend::CachedFileData>) {
        if (OfflineAssetsManager* m = self.Get()) m->DoRequiredFileDone(run);
    };
    request->onSuccess = done;
    // A copy from the cache counts just like a fresh download.
    request->onCacheLoaded = done;
    // Makes a handler for each prefix. The handler keeps the bare pointer, so the text must
    // outlive the request, as the string literals below do.
    auto failed = [self, run](const char* prefix) {
        return [self, run, prefix](backend::IWebService*) {
            if (OfflineAssetsManager* m = self.Get()) m->DoRequiredFileFailed(run, prefix);
        };
    };
    request->onError = failed("Error requesting Required File - ");
    request->onTimeout = failed("Timeout requesting Required File - ");
    // Without retries a dropped connection or a cancelled send ends the request too.
    request->onDrop = failed("Error requesting Required File - ");
    request->onCancelled = failed("Error requesting Required File - ");
    request->Send();
}

void OfflineAssetsManager::DoRequiredFileDone(uint64_t generation) {
    if (!IsRun(generation)) return;
    _requestRequiredFile = nullptr;
    requiredFileProgress = 1;
    UpdateProgress();
    // UpdateProgress raises OnProgress, where a handler may have cancelled the game; going on
    // would then advance the next game's file index.
    if (IsRun(generation)) LoadRequiredFilesNext();
}

void OfflineAssetsManager::DoRequiredFileFailed(uint64_t generation, const char* prefix) {
    if (!IsRun(generation)) return;
    // Read before the request is let go, because the error text needs its address.
    std::string url = _requestRequiredFile ? _requestRequiredFile->UrlBuild() : std::string();
    _requestRequiredFile = nullptr;
    requiredFileProgress = 1;
    UpdateProgress();
    if (IsRun(generation)) Fail(prefix + url);
}

}  // namespace selector
