/*
 * Runs content operations for the app and reports them through events and callbacks. Catalog and
 * dependency loads each have one current operation: starting one stores its handle, subscribes to
 * the completion and registers a per-frame progress poll, and the completion removes the poll,
 * raises the outcome and releases the handle. A finished catalog load can lead straight into the
 * download of its dependencies. Object loads may overlap and are tracked in a list until they
 * complete, so that clean-up can release the unfinished ones.
 */
#include "core/assets/AssetBundleService.h"

#include <algorithm>
#include <stdexcept>

#include "core/UpdateManager.h"
#include "engine/core/Log.h"

namespace core {

namespace {

using engine::content::AsyncOperationHandle;
using engine::content::AsyncOperationStatus;
using engine::content::Content;

void RegisterPoll(engine::Handler<void()> poll) {
    // Without an update manager there are no intermediate progress reports, but the load still
    // ends normally, since completions do not depend on the poll.
    if (UpdateManager* um = UpdateManager::InstanceLazy()) um->RegisterUpdate(std::move(poll));
}

void UnregisterPoll(const engine::Handler<void()>& poll) {
    // Callers pass a newly bound handler, so the match is by object and method, not by identity.
    if (UpdateManager* um = UpdateManager::Instance()) um->UnregisterUpdate(poll);
}

// A completion that is not the current operation's: it was replaced by a newer one, so nobody
// waits for it any more.
template <class T>
bool DropIfReplaced(const AsyncOperationHandle<T>& completed, const AsyncOperationHandle<T>& current) {
    // For example, load A is started and then B: when A completes it differs from the stored B, is
    // released here, and the caller returns without raising events or touching B's poll.
    if (completed == current) return false;
    if (completed.IsValid()) completed.Release();
    return true;
}

}  // namespace

void AssetBundleService::Setup() {
    ComponentSingleton::Setup();
    // A duplicate has just removed itself.
    if (!IsAlive()) return;
    // Nothing waits for the initialisation: the first operation would start it anyway.
    Content().Initialize();
    _loadObjectHandles.clear();
}

void AssetBundleService::Cleanup() {
    ComponentSingleton::Cleanup();
    CleanupActiveObjectLoaders();
}

void AssetBundleService::CleanupActiveObjectLoaders() {
    // Copied first: a release never raises, but the list must not be walked while it changes.
    auto handles = std::move(_loadObjectHandles);
    // A moved-from vector has no guaranteed content; clearing it makes sure that a completion
    // arriving during the releases finds an empty list.
    _loadObjectHandles.clear();
    for (const auto& handle : handles)
        if (handle.IsValid()) handle.Release();
    _catalogKey.clear();
}

void AssetBundleService::LoadCatalog(const std::string& key, bool flagLoadDependencies) {
    if (key.empty()) {
        engine::Debug::LogError(
            "AssetBundleService.LoadCatalog: the key of the catalog load is null or empty.");
        return;
    }
    // Flag and key are kept for LoadCatalogDone, which runs later and gets only the handle.
    _flagLoadDependencies = flagLoadDependencies;
    _catalogKey = key;
    // Stored before subscribing, because the completion compares its handle with this member to
    // tell whether it is still current.
    _operationLoadCatalog = Content().LoadResourceLocations(key);
    _operationLoadCatalog.Completed() += engine::Bind(this, &AssetBundleService::LoadCatalogDone);
    RegisterPoll(engine::Bind(this, &AssetBundleService::UpdateLoadCatalogProgress));
}

void AssetBundleService::UpdateLoadCatalogProgress() {
    // Reads the member on each tick, so after a replacement it reports the newer load.
    OnLoadCatalogProgress(_operationLoadCatalog.GetDownloadStatus().Percent());
}

void AssetBundleService::LoadCatalogDone(LocationsHandle handle) {
    if (DropIfReplaced(handle, _operationLoadCatalog)) return;
    UnregisterPoll(engine::Bind(this, &AssetBundleService::UpdateLoadCatalogProgress));
    if (handle.Status() == AsyncOperationStatus::Failed) {
        // The exception is read from the handle, so the release has to come after the event.
        OnLoadCatalogError(handle.OperationException());
        if (handle.IsValid()) handle.Release();
        return;
    }
    // Copied out while the handle still holds the result; it is released further down.
    Catalog catalog = handle.Result();
    // The last poll may have run before the end, so completion is reported explicitly, ahead of
    // the success event.
    OnLoadCatalogProgress(1.0f);
    _catalog = std::move(catalog);
    // A copy: a handler may start the next catalog load, which replaces the key.
    const std::string key = _catalogKey;
    OnLoadCatalogSuccess(key);
    // Checked again because a success handler may have released the handle.
    if (handle.IsValid()) handle.Release();
    if (_flagLoadDependencies) LoadDependencies(_catalog);
}

void AssetBundleService::LoadDependencies(const Catalog& catalog) {
    StartLoadDependencies(Content().DownloadDependencies(catalog, false));
}

void AssetBundleService::LoadDependencies(const std::string& key) {
    StartLoadDependencies(Content().DownloadDependencies(key, false));
}

// Common to both overloads, by catalog and by key: from here on only the handle matters.
void AssetBundleService::StartLoadDependencies(DependenciesHandle handle) {
    _operationLoadDependencies = std::move(handle);
    _operationLoadDependencies.Completed() += engine::Bind(this, &AssetBundleService::LoadDependenciesDone);
    RegisterPoll(engine::Bind(this, &AssetBundleService::UpdateLoadDependenciesProgress));
}

void AssetBundleService::UpdateLoadDependenciesProgress() {
    OnLoadDependenciesProgress(_operationLoadDependencies.PercentComplete());
}

void AssetBundleService::LoadDependenciesDone(DependenciesHandle handle) {
    if (DropIfReplaced(handle, _operationLoadDependencies)) return;
    UnregisterPoll(engine::Bind(this, &AssetBundleService::UpdateLoadDependenciesProgress));
    // Every current completion ends in exactly one success or error event. A handle that is
    // invalid, or neither failed nor succeeded, has no exception to pass on, so one is made for
    // it.
    const AsyncOperationStatus status = handle.Status();
    if (handle.IsValid() && status == AsyncOperationStatus::Failed) {
        OnLoadDependenciesError(handle.OperationException());
        handle.Release();
    } else if (handle.IsValid() && status == AsyncOperationStatus::Succeeded) {
        OnLoadDependenciesProgress(1.0f);
        OnLoadDependenciesSuccess();
        if (handle.IsValid()) handle.Release();
    } else {
        OnLoadDependenciesError(
            std::make_exception_ptr(std::runtime_error("Async operation became invalid.")));
    }
}

void AssetBundleService::InstantiateTemplate(const std::string& key,
                                             const engine::content::InstantiationParameters& parameters,
                                             std::any obj) {
    // The member holds only the latest instantiation; the completion works with the handle it is
    // given.
    _operationInstantiateTemplate = Content().InstantiateAsync(key, parameters, true);
    // The context object rides with its own completion, so instantiations may overlap.
    engine::Ref<AssetBundleService> self(this);
    _operationInstantiateTemplate.Completed() += [self, obj = std::move(obj)](InstanceHandle done) {
        // The service may be destroyed before the instance is ready. The weak reference then gives
        // null and no event is raised.
        AssetBundleService* service = self.Get();
        if (!service) return;
        if (done.Status() == AsyncOperationStatus::Failed)
            service->OnInstantiateTemplateError(obj, done.OperationException());
        else
            service->OnInstantiateTemplateSuccess(done.Result().Get(), obj);
    };
}

void AssetBundleService::TrackObjectLoad(
    const engine::content::AsyncOperationHandle<>& handle,
    engine::Handler<void(const engine::content::AsyncOperationHandle<>&)> onSuccess, ErrorHandler onError) {
    // Added before subscribing, so that the completion finds the entry it has to remove.
    _loadObjectHandles.push_back(handle);
    engine::Ref<AssetBundleService> self(this);
    handle.Completed() +=
        [self, onSuccess = std::move(onSuccess), onError = std::move(onError)](AsyncOperationHandle<> done) {
            // Raised through delegates so that a throwing handler is logged, not let loose.
            if (done.Status() == AsyncOperationStatus::Succeeded) {
                // The callbacks run even if the service is gone by now, since the caller still
                // waits for its asset.
                const engine::Delegate<void(const AsyncOperationHandle<>&)> raise{onSuccess};
                raise(done);
            } else {
                const engine::Delegate<void(std::exception_ptr)> raise{onError};
                raise(done.OperationException());
            }
            // Forgotten, not released: the asset is the caller's until it releases the handle.
            if (AssetBundleService* service = self.Get()) {
                auto& list = service->_loadObjectHandles;
                // With A, B and C loading, the end of B leaves A and C. If clean-up has already
                // emptied the list, nothing is removed.
                list.erase(std::remove(list.begin(), list.end(), done), list.end());
            }
        };
}

void AssetBundleService::ClearCache() {
    // A partial failure is only logged; the caller is not told.
    if (!Content().ClearCache())
        engine::Debug::LogWarning(
            "AssetBundleService.ClearCache: not every downloaded bundle could be removed.");
}

}  // namespace core
