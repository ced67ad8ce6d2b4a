#pragma once
#include <any>
#include <exception>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ResourceLocation.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace selector {

// The older code paths' access to the content bundles: gathers the locations of content keys
// into one catalog, downloads their bundles with one progress fraction, instantiates templates
// and checks for catalog updates. Its routines run on a component the caller chooses and stop
// reporting once this manager is gone.
class AssetBundlesMGR : public core::Singleton<AssetBundlesMGR> {
public:
    static constexpr const char* DEFAULT_PLUMORA_ASSET_BUNDLE_KEY = "Plumora_Birds";
    static constexpr const char* EVENT_PLUMORA_ASSET_BUNDLE_KEY = "Plumora_EventAnimal";
    static constexpr const char* DEFAULT_NIRA_ASSET_BUNDLE_KEY = "Nira_Collectibles";
    static constexpr const char* DEFAULT_GORILLAS_ASSET_BUNDLE_KEY = "Gorillas_MagicItems";

    using Locations = std::vector<engine::content::ResourceLocation>;
    using InstanceHandle = engine::content::AsyncOperationHandle<engine::Ref<engine::SceneObject>>;

    // The key whose catalog load ended.
    engine::Delegate<void(const std::string& key)> OnCatalogCached;
    // 0 to 1 over lookup (first tenth) and bundle download.
    engine::Delegate<void(float fraction)> OnCatalogDownloadProgress;
    engine::Delegate<void(std::exception_ptr exception)> OnCatalogError;
    // The new instance and the object its requester passed along.
    engine::Delegate<void(engine::SceneObject* instance, const std::any& refObj)> OnInstantiationCompleted;

    // The locations gathered by the catalog loads, until ClearCurrentCatalog.
    Locations& ResourceCatalog() { return _resourceCatalog; }
    const Locations& ResourceCatalog() const { return _resourceCatalog; }

    void WhenCreated() override;

    // Appends the key's locations to ResourceCatalog and, with andCache, downloads their bundles;
    // ends with OnCatalogCached, or with OnCatalogError alone when the lookup fails (a failed
    // download still ends with progress 1 and OnCatalogCached).
    engine::Routine LoadCatalogCR(std::string key, bool andCache);
    engine::Routine DownloadDependenciesCR(Locations locations);
    void ClearCurrentCatalog();
    // Logs the ids of the catalogs that have updates; updates nothing.
    engine::Routine UpdateCatalogCR();
    InstanceHandle InstantiateTemplate(const std::string& key,
                                       const engine::content::InstantiationParameters& placement,
                                       std::any refObj);

private:
    void DownloadHandle_Completed(const engine::content::AsyncOperationHandle<>& handle);
    void CatalogsToUpdateOp_Completed(const std::vector<std::string>& catalogIds);
    void InstantiationHandler_Completed(const InstanceHandle& handle, const std::any& refObj);

    Locations _resourceCatalog;
};

}  // namespace selector
