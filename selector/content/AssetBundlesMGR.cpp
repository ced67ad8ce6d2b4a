/*
 * Polls catalog lookups, bundle downloads and update checks once a frame and turns their state
 * into the manager's events; instantiation answers through a completion handler instead. A catalog
 * load appends the locations it found to the shared catalog, then awaits the download if caching
 * was asked for, so both phases feed one progress range. Loads add to the catalog until it is
 * cleared, so it can hold several keys at once. After each wait a routine tests its reference to
 * the manager before touching members or events.
 */
#include "selector/content/AssetBundlesMGR.h"

#include <stdexcept>

#include "backend/legacy/DatabaseManager.h"
#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"
#include "selector/content/AssetBundleSceneObject.h"

namespace selector {

namespace {

using engine::content::AsyncOperationStatus;
using engine::content::Content;

// Prefers the operation's own exception and otherwise builds one from `what`, so listeners of
// OnCatalogError get something to rethrow, such as "The lookup of Nira_Collectibles did not
// complete."
std::exception_ptr FailureOf(const engine::content::AsyncOperationHandle<>& handle, const std::string& what) {
    if (std::exception_ptr e = handle.OperationException()) return e;
    return std::make_exception_ptr(std::runtime_error(what + " did not complete."));
}

}  // namespace

void AssetBundlesMGR::WhenCreated() {
    Singleton::WhenCreated();
    _resourceCatalog.clear();
}

void AssetBundlesMGR::ClearCurrentCatalog() {
    _resourceCatalog.clear();
}

engine::Routine AssetBundlesMGR::LoadCatalogCR(std::string key, bool andCache) {
    // The routine may run on another component: it must not outlive this one's reports.
    const engine::Ref<AssetBundlesMGR> self(this);
    auto lookup = Content().LoadResourceLocations(key);
    // Below any real fraction, so the first poll reports even a progress of 0; later polls report
    // changes only.
    float last = -1;
    while (lookup.IsValid() && !lookup.IsDone()) {
        const float f = lookup.PercentComplete();
        if (f != last) {
            last = f;
            OnCatalogDownloadProgress(0.1f * f);
        }
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (lookup.Status() != AsyncOperationStatus::Succeeded) {
        OnCatalogError(FailureOf(lookup, "The lookup of " + key));
        // Released here, unlike a lookup left behind: nothing else would ever let it go.
        if (lookup.IsValid()) lookup.Release();
        co_return;
    }
    const Locations found = lookup.Result();
    // Appends without looking for duplicates: loading the same key twice without a clear lists its
    // locations twice.
    _resourceCatalog.insert(_resourceCatalog.end(), found.begin(), found.end());
    if (andCache) {
        OnCatalogDownloadProgress(0.1f);
        // The download reports its own failure and hands nothing back, so this routine continues
        // to OnCatalogCached either way.
        co_await DownloadDependenciesCR(found);
        if (!self) co_return;
    } else {
        OnCatalogDownloadProgress(1.0f);
    }
    OnCatalogCached(key);
    if (lookup.IsValid()) lookup.Release();
}

engine::Routine AssetBundlesMGR::DownloadDependenciesCR(Locations locations) {
    const engine::Ref<AssetBundlesMGR> self(this);
    auto download = Content().DownloadDependencies(locations, false);
    float last = -1;
    while (true) {
        if (!download.IsValid() || download.IsDone()) {
            // An operation that has become invalid ends the routine with neither an error nor the
            // final progress of 1.
            if (download.IsValid()) DownloadHandle_Completed(download);
            co_return;
        }
        const float f = download.PercentComplete();
        if (f != last) {
            last = f;
            // The lookup used up the first tenth, so a half-finished download shows as 0.1 + 0.9 *
            // 0.5 = 0.55.
            OnCatalogDownloadProgress(0.1f + 0.9f * f);
        }
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
}

// Reads the status and exception before the release, as the handle is of no use afterwards. A
// failure therefore raises OnCatalogError first and progress 1 second.
void AssetBundlesMGR::DownloadHandle_Completed(const engine::content::AsyncOperationHandle<>& handle) {
    if (handle.Status() == AsyncOperationStatus::Failed) OnCatalogError(FailureOf(handle, "The download"));
    OnCatalogDownloadProgress(1.0f);
    if (handle.IsValid()) handle.Release();
}

engine::Routine AssetBundlesMGR::UpdateCatalogCR() {
    const engine::Ref<AssetBundlesMGR> self(this);
    auto check = Content().CheckForCatalogUpdates(false);
    while (check.IsValid() && !check.IsDone()) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // Copied out of the operation before it is released, so the ids outlive it.
    const std::vector<std::string> ids = check.Result();
    if (check.IsValid()) check.Release();
    CatalogsToUpdateOp_Completed(ids);
}

void AssetBundlesMGR::CatalogsToUpdateOp_Completed(const std::vector<std::string>& catalogIds) {
    if (catalogIds.empty()) host::DeveloperLog::Log("0 catalogs.");
    for (const std::string& id : catalogIds) host::DeveloperLog::Log(id + " updated.");
}

AssetBundlesMGR::InstanceHandle AssetBundlesMGR::InstantiateTemplate(
    const std::string& key, const engine::content::InstantiationParameters& placement, std::any refObj) {
    backend::DatabaseManager::Log("Instantiating: " + key);
    InstanceHandle handle = Content().InstantiateAsync(key, placement, true);
    const engine::Ref<AssetBundlesMGR> self(this);
    // Captures the checked reference rather than `this`: an instantiation that finishes after the
    // manager is gone does nothing here.
    handle.Completed() += [self, refObj = std::move(refObj)](InstanceHandle done) {
        if (AssetBundlesMGR* manager = self.Get()) manager->InstantiationHandler_Completed(done, refObj);
    };
    return handle;
}

void AssetBundlesMGR::InstantiationHandler_Completed(const InstanceHandle& handle, const std::any& refObj) {
    // The result is read only after success, and it can still be null if the instance is already
    // gone; both cases take the failure path.
    engine::SceneObject* instance =
        handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result().Get() : nullptr;
    if (!instance) {
        // The content system keeps no stack trace; the error text is all there is.
        backend::DatabaseManager::LogError("Instantiation failed: " + handle.ErrorText());
        return;
    }
    backend::DatabaseManager::Log("Instantiation successful: " + instance->Name(), instance);
    // Attached before the event, so a listener already finds the marker and its refObj on the
    // instance.
    instance->AddComponent<AssetBundleSceneObject>()->refObj = refObj;
    OnInstantiationCompleted(instance, refObj);
}

}  // namespace selector
