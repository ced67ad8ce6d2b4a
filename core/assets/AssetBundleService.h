#pragma once
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/assets/IAssetBundleService.h"

namespace core {

// The content system's operations turned into the service's callbacks. Progress is polled once per
// frame through the UpdateManager while an operation runs. One catalog load and one dependency
// download are current at a time: an operation replaced by a newer one is released when it
// completes and raises nothing.
class AssetBundleService : public ComponentSingleton<AssetBundleService>, public virtual IAssetBundleService {
public:
    using LocationsHandle = engine::content::AsyncOperationHandle<Catalog>;
    using DependenciesHandle = engine::content::AsyncOperationHandle<void>;
    using InstanceHandle = engine::content::AsyncOperationHandle<engine::Ref<engine::SceneObject>>;

    // Registers the singleton (once), starts the content system's initialisation (nothing waits
    // for it) and starts an empty list of typed loads.
    void Setup() override;
    // Unregisters the singleton, then CleanupActiveObjectLoaders.
    void Cleanup() override;
    void Remove() override { ComponentSingleton::Remove(); }

    // Releases the typed loads still in flight (they never report) and forgets the catalog key;
    // the catalog stays.
    void CleanupActiveObjectLoaders();

    void Cancel() override {}
    // An empty key is refused with an error; nothing changes and nothing is raised.
    void LoadCatalog(const std::string& key, bool flagLoadDependencies) override;
    void LoadDependencies(const Catalog& catalog) override;
    void LoadDependencies(const std::string& key) override;
    void InstantiateTemplate(const std::string& key,
                             const engine::content::InstantiationParameters& parameters,
                             std::any obj) override;
    const Catalog& GetCatalog() const override { return _catalog; }
    void ClearCache() override;

    // Key of the current catalog load; empty after CleanupActiveObjectLoaders.
    const std::string& CatalogKey() const { return _catalogKey; }
    // Typed loads that have not completed yet.
    size_t LoadObjectCount() const { return _loadObjectHandles.size(); }

protected:
    void TrackObjectLoad(const engine::content::AsyncOperationHandle<>& handle,
                         engine::Handler<void(const engine::content::AsyncOperationHandle<>&)> onSuccess,
                         ErrorHandler onError) override;

    void LoadCatalogDone(LocationsHandle handle);
    void UpdateLoadCatalogProgress();
    void StartLoadDependencies(DependenciesHandle handle);
    void LoadDependenciesDone(DependenciesHandle handle);
    void UpdateLoadDependenciesProgress();

private:
    LocationsHandle _operationLoadCatalog;
    DependenciesHandle _operationLoadDependencies;
    InstanceHandle _operationInstantiateTemplate;
    Catalog _catalog;
    std::string _catalogKey;
    bool _flagLoadDependencies = false;
    std::vector<engine::content::AsyncOperationHandle<>> _loadObjectHandles;
};

}  // namespace core
