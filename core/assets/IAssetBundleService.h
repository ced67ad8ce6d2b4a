#pragma once
#include <any>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/IComponentSingleton.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Delegate.h"

namespace engine {
class SceneObject;
}

namespace core {

// The app's one gateway to the content system: catalogs by key or label, dependency downloads,
// template instantiation and typed loads, with results reported through the callback members.
// Every subscriber hears the events of every operation of that kind, whoever started it; `=`
// replaces all other subscribers, `+=` / `-=` add and remove one. Main thread only.
class IAssetBundleService : public virtual IComponentSingleton<IAssetBundleService> {
public:
    using Catalog = std::vector<engine::content::ResourceLocation>;
    using ErrorHandler = engine::Handler<void(std::exception_ptr)>;

    // Catalog load progress, 0 to 1.
    engine::Delegate<void(float)> OnLoadCatalogProgress;
    engine::Delegate<void(std::exception_ptr)> OnLoadCatalogError;
    // The key whose catalog arrived.
    engine::Delegate<void(const std::string&)> OnLoadCatalogSuccess;
    // Dependency download progress, 0 to 1.
    engine::Delegate<void(float)> OnLoadDependenciesProgress;
    engine::Delegate<void(std::exception_ptr)> OnLoadDependenciesError;
    engine::Delegate<void()> OnLoadDependenciesSuccess;
    // The caller's context object and the failure.
    engine::Delegate<void(const std::any&, std::exception_ptr)> OnInstantiateTemplateError;
    // The new object (the caller's from now on) and the caller's context object.
    engine::Delegate<void(engine::SceneObject*, const std::any&)> OnInstantiateTemplateSuccess;

    // Changes nothing: operations in flight still end and raise what is set then.
    virtual void Cancel() = 0;
    // Loads the catalog of `key`; with the flag, downloads its dependencies once it arrives.
    virtual void LoadCatalog(const std::string& key, bool flagLoadDependencies) = 0;
    // Downloads every bundle the locations (or the key) need.
    virtual void LoadDependencies(const Catalog& catalog) = 0;
    virtual void LoadDependencies(const std::string& key) = 0;
    virtual void InstantiateTemplate(const std::string& key,
                                     const engine::content::InstantiationParameters& parameters,
                                     std::any obj) = 0;
    // Loads the asset of type T at `key`. The asset stays loaded until the caller releases the
    // returned handle.
    template <class T>
    engine::content::AsyncOperationHandle<std::shared_ptr<T>> LoadObject(
        const std::string& key, engine::Handler<void(const std::shared_ptr<T>&)> onSuccess = {},
        ErrorHandler onError = {}) {
        auto handle = engine::content::Content().LoadAsset<T>(key);
        TrackObjectLoad(
            handle,
            [onSuccess](const engine::content::AsyncOperationHandle<>& done) {
                if (onSuccess) onSuccess(done.Convert<std::shared_ptr<T>>().Result());
            },
            std::move(onError));
        return handle;
    }
    // The catalog of the last catalog load that succeeded; empty before the first.
    virtual const Catalog& GetCatalog() const = 0;
    // Deletes every downloaded bundle kept on the device.
    virtual void ClearCache() = 0;

protected:
    // Keeps a typed load until it completes, then calls `onSuccess` or `onError`.
    virtual void TrackObjectLoad(
        const engine::content::AsyncOperationHandle<>& handle,
        engine::Handler<void(const engine::content::AsyncOperationHandle<>&)> onSuccess,
        ErrorHandler onError) = 0;
};

}  // namespace core
