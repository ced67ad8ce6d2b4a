/*
 * Walks the selected game's labels in order, one at a time: load the label's catalog, download
 * what that catalog lists, then advance the index and repeat. The service's events drive the walk,
 * so handlers are attached just before each request and detached as soon as it answers. The label
 * list and the index hold the walk's position and also scale its progress, giving each label an
 * equal share. The first error ends the walk, and running out of labels is success.
 */
#include "selector/content/GameSelectorAssetBundleManager.h"

#include <algorithm>
#include <stdexcept>

#include "host/log/DeveloperLog.h"

namespace selector {

using Self = GameSelectorAssetBundleManager;

// The service can outlive this object, and its events hold handlers bound to it.
GameSelectorAssetBundleManager::~GameSelectorAssetBundleManager() {
    GameLoadCatalogEventsUnregister();
    GameLoadDependenciesEventsUnregister();
}

void GameSelectorAssetBundleManager::SetAssetBundleService(core::IAssetBundleService* service) {
    // Handlers bound to the old service must not stay behind it.
    GameLoadCatalogEventsUnregister();
    GameLoadDependenciesEventsUnregister();
    _assetBundleService = engine::Ref<core::IAssetBundleService>(service);
}

// Detaches before cancelling, so the walk ends silently: neither OnSuccess nor OnError follows
// from events the service raises here.
void GameSelectorAssetBundleManager::Cancel() {
    GameLoadCatalogEventsUnregister();
    GameLoadDependenciesEventsUnregister();
    if (core::IAssetBundleService* service = _assetBundleService.Get()) service->Cancel();
}

void GameSelectorAssetBundleManager::GameLoad(const std::string& gameId) {
    // A second walk over a running one would hear every event twice.
    GameLoadCatalogEventsUnregister();
    GameLoadDependenciesEventsUnregister();
    _gameId = gameId;
    GameLoadCatalogs();
}

// Checks all labels before requesting any. A game without a definition, or with an empty list,
// goes straight to success within this call; one empty label among good ones fails the whole walk
// before anything is downloaded.
void GameSelectorAssetBundleManager::GameLoadCatalogs() {
    _catalogLabelIndex = 0;
    _catalogLabels.clear();
    core::IAppDataManager* appDataManager = _appDataManager.Get();
    std::optional<std::vector<std::string>> labels;
    if (appDataManager) labels = appDataManager->GetGameAssetBundleLabels(_gameId);
    if (!labels) {
        host::DeveloperLog::LogWarning("GameSelectorAssetBundleManager - the game " + _gameId +
                                       " has no content definition: there is no content to download");
    } else if (std::any_of(labels->begin(), labels->end(), [](const std::string& l) { return l.empty(); })) {
        EventError(std::make_exception_ptr(std::invalid_argument("The content of the game " + _gameId +
                                                                 " has an empty asset-bundle label.")));
        return;
    } else {
        _catalogLabels = std::move(*labels);
    }
    GameLoadCatalogsCheck();
}

// Decides each step of the walk: with two labels, indexes 0 and 1 load and index 2 ends it.
void GameSelectorAssetBundleManager::GameLoadCatalogsCheck() {
    if (_catalogLabelIndex < CatalogCount())
        GameLoadCatalog();
    else
        GameLoadCatalogsDone();
}

void GameSelectorAssetBundleManager::GameLoadCatalogsDone() {
    EventSuccess();
}

void GameSelectorAssetBundleManager::GamLoadDone() {
    EventSuccess();
}

void GameSelectorAssetBundleManager::GameLoadCatalog() {
    core::IAssetBundleService* service = _assetBundleService.Get();
    if (!service) {
        // Nothing would ever answer: fail rather than leave the owner waiting.
        EventError(std::make_exception_ptr(std::runtime_error(
            "No asset-bundle service to download the content of the game " + _gameId + ".")));
        return;
    }
    // A copy, since an answer during LoadCatalog may lead a listener to start a new walk, which
    // clears the list.
    const std::string label = _catalogLabels[static_cast<size_t>(_catalogLabelIndex)];
    // Attached before the request so that an answer given within the call is heard.
    GameLoadCatalogEventsRegister();
    service->LoadCatalog(label, false);
}

void GameSelectorAssetBundleManager::GameLoadCatalogDone() {
    GameLoadDependencies();
}

// Reached only after the current label's bundles have arrived, so the index also counts the
// finished labels.
void GameSelectorAssetBundleManager::GameLoadCatalogNext() {
    ++_catalogLabelIndex;
    GameLoadCatalogsCheck();
}

void GameSelectorAssetBundleManager::GameLoadCatalogEventsRegister() {
    core::IAssetBundleService* service = _assetBundleService.Get();
    if (!service) return;
    service->OnLoadCatalogProgress += engine::Bind(this, &Self::DoGameLoadCatalogProgress);
    service->OnLoadCatalogSuccess += engine::Bind(this, &Self::DoGameLoadCatalogSuccess);
    service->OnLoadCatalogError += engine::Bind(this, &Self::DoGameLoadCatalogError);
}

void GameSelectorAssetBundleManager::GameLoadCatalogEventsUnregister() {
    core::IAssetBundleService* service = _assetBundleService.Get();
    if (!service) return;
    service->OnLoadCatalogProgress -= engine::Bind(this, &Self::DoGameLoadCatalogProgress);
    service->OnLoadCatalogSuccess -= engine::Bind(this, &Self::DoGameLoadCatalogSuccess);
    service->OnLoadCatalogError -= engine::Bind(this, &Self::DoGameLoadCatalogError);
}

// A catalog fills the first tenth of its label's share. With four labels, the second one half
// loaded gives 0.05 / 4 + 0.25 = 0.2625. The division is sound because a request starts only when
// the list has a label at the index.
void GameSelectorAssetBundleManager::DoGameLoadCatalogProgress(float progress) {
    const float n = static_cast<float>(CatalogCount());
    const float i = static_cast<float>(_catalogLabelIndex);
    EventProgress((progress * 0.1f) / n + (1.0f / n) * i);
}

void GameSelectorAssetBundleManager::DoGameLoadCatalogSuccess(const std::string& /*label*/) {
    // Detached before the next step, which may come back to register the same handlers for the
    // next label.
    GameLoadCatalogEventsUnregister();
    GameLoadCatalogDone();
}

void GameSelectorAssetBundleManager::DoGameLoadCatalogError(std::exception_ptr exception) {
    GameLoadCatalogEventsUnregister();
    EventError(exception);
}

// Takes the catalog the service holds now, which is why this must directly follow the label's
// catalog load and come before the next one.
void GameSelectorAssetBundleManager::GameLoadDependencies() {
    GameLoadDependenciesEventsRegister();
    if (core::IAssetBundleService* service = _assetBundleService.Get())
        service->LoadDependencies(service->GetCatalog());
}

void GameSelectorAssetBundleManager::GameLoadDependenciesDone() {
    GameLoadCatalogNext();
}

void GameSelectorAssetBundleManager::GameLoadDependenciesEventsRegister() {
    core::IAssetBundleService* service = _assetBundleService.Get();
    if (!service) return;
    service->OnLoadDependenciesProgress += engine::Bind(this, &Self::DoGameLoadDependenciesProgress);
    service->OnLoadDependenciesSuccess += engine::Bind(this, &Self::DoGameLoadDependenciesSuccess);
    service->OnLoadDependenciesError += engine::Bind(this, &Self::DoGameLoadDependenciesError);
}

void GameSelectorAssetBundleManager::GameLoadDependenciesEventsUnregister() {
    core::IAssetBundleService* service = _assetBundleService.Get();
    if (!service) return;
    service->OnLoadDependenciesProgress -= engine::Bind(this, &Self::DoGameLoadDependenciesProgress);
    service->OnLoadDependenciesSuccess -= engine::Bind(this, &Self::DoGameLoadDependenciesSuccess);
    service->OnLoadDependenciesError -= engine::Bind(this, &Self::DoGameLoadDependenciesError);
}

void GameSelectorAssetBundleManager::DoGameLoadDependenciesProgress(float progress) {
    const float n = static_cast<float>(CatalogCount());
    const float i = static_cast<float>(_catalogLabelIndex);
    // Only the last quarter of the reported progress moves the bar: up to 0.75 it rests at the
    // label's first tenth, and from there it stretches over the other nine. With two labels, the
    // second at 0.875 gives c = 0.5 and (0.1 + 0.45) / 2 + 0.5 = 0.775.
    const float c = std::clamp((progress - 0.75f) * 4.0f, 0.0f, 1.0f);
    EventProgress((0.1f + c * 0.9f) / n + (1.0f / n) * i);
}

void GameSelectorAssetBundleManager::DoGameLoadDependenciesSuccess() {
    GameLoadDependenciesEventsUnregister();
    GameLoadDependenciesDone();
}

// Ends the walk at this label: the index stays and later labels are not requested. A new GameLoad
// starts again from the first.
void GameSelectorAssetBundleManager::DoGameLoadDependenciesError(std::exception_ptr exception) {
    GameLoadDependenciesEventsUnregister();
    EventError(exception);
}

void GameSelectorAssetBundleManager::EventProgress(float progress) {
    // A copy: a handler may start a new walk.
    const std::string gameId = _gameId;
    if (OnProgress) OnProgress(gameId, progress);
}

// The walk touches none of its state after this, so a handler may start another GameLoad from
// here.
void GameSelectorAssetBundleManager::EventSuccess() {
    if (OnSuccess) OnSuccess();
}

void GameSelectorAssetBundleManager::EventError(std::exception_ptr exception) {
    if (OnError) OnError(exception);
}

}  // namespace selector
