#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/IContentFetcher.h"
#include "engine/content/ResourceLocation.h"
#include "engine/content/SceneInstance.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::content {

struct ContentSettings {
    // The content host: a folder, a file:// URI, or an http(s):// base URL.
    std::string host;
    // The catalog's path on the host.
    std::string catalogPath = "catalog.json";
    // Where downloaded bundles are kept; empty: "<persistent data path>/ContentCache".
    std::string cacheFolder;
    // Operations that need nothing from the host complete within the call that starts them.
    // Off (the default), every completion arrives in a later frame through the main-thread queue.
    bool completeCachedWithinCall = false;
    // Replaces the transport the host would get (tests count requests through it).
    std::shared_ptr<IContentFetcher> fetcher;
};

// Where an instantiated template goes.
struct InstantiationParameters {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Transform* parent = nullptr;
    bool instantiateInWorldSpace = false;
    bool setPositionRotation = false;

    static InstantiationParameters Under(Transform* parent, bool instantiateInWorldSpace = false);
    static InstantiationParameters At(const Vector3& position, const Quaternion& rotation,
                                      Transform* parent = nullptr);
};

// The content system: catalogs and bundles from a content host, kept in a device cache, loaded by
// key or label on the main thread. Every operation returns a handle and completes on the main
// thread; an operation started before the catalog has arrived waits for it (the first one starts
// the initialisation). A bundle is fetched once and then served from the cache, without asking
// the host again, until its catalog hash changes or the cache is cleared. Failures fail the
// operation with an error text (also logged); nothing throws.
//
// One per engine: Content(). Configure it before the first operation.
class ContentSystem {
public:
    ContentSystem();
    ~ContentSystem();
    ContentSystem(const ContentSystem&) = delete;
    ContentSystem& operator=(const ContentSystem&) = delete;

    // New settings: forgets the catalog, loaded assets and operations in flight (those never
    // complete); the device cache stays.
    void Configure(ContentSettings settings);
    const ContentSettings& Settings() const;

    // Fetches the catalog. When the host cannot be reached, the catalog saved with the cache is
    // used (bundles already cached stay usable offline).
    AsyncOperationHandle<void> Initialize();
    bool IsInitialized() const;
    // The current catalog; null before initialisation.
    const ContentCatalog* Catalog() const;

    // Locations whose key or label is `keyOrLabel`, of any type or of the given type or a type
    // derived from it. An unknown key gives an empty list; only a missing catalog fails.
    AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocations(const std::string& keyOrLabel);
    AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocations(const std::string& keyOrLabel,
                                                                              const std::string& typeName);
    template <class T>
    AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocations(const std::string& keyOrLabel) {
        return LocationsWhere(keyOrLabel, ShortTypeName(typeid(T)),
                              [](const std::string& type) { return AssetTypes().IsA(type, typeid(T)); });
    }

    // Fetches every bundle the key's (or label's, or locations') content needs into the cache.
    // Percent: bundles done; download status: bytes. An unknown key fails.
    AsyncOperationHandle<void> DownloadDependencies(const std::string& keyOrLabel,
                                                    bool autoReleaseHandle = false);
    AsyncOperationHandle<void> DownloadDependencies(const std::vector<ResourceLocation>& locations,
                                                    bool autoReleaseHandle = false);

    // The asset of the first location with that key or label whose type is T or derived from it,
    // fetching its bundles when they are not cached. Loads of one asset share one object until
    // every handle to it is released.
    template <class T>
    AsyncOperationHandle<std::shared_ptr<T>> LoadAsset(const std::string& keyOrLabel) {
        return LoadTyped<T>(keyOrLabel, nullptr);
    }
    template <class T>
    AsyncOperationHandle<std::shared_ptr<T>> LoadAsset(const ResourceLocation& location) {
        return LoadTyped<T>(location.PrimaryKey(), &location);
    }

    // Loads the scene of a "Scene" entry: its bundle's file is {"scene": "<registered scene name>"}
    // and the scene is built by the engine's SceneManager. With activateOnLoad false the operation
    // completes once the scene is ready to activate (SceneInstance::ActivateAsync).
    AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                       LoadSceneMode mode = LoadSceneMode::Single,
                                                       bool activateOnLoad = true, int priority = 100);
    // Unloads a scene loaded by LoadSceneAsync; releases that handle when done (autoReleaseHandle).
    AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& scene,
                                                         bool autoReleaseHandle = true);

    // Instantiates the "Template" entry at key. A tracked instance is destroyed when its handle is
    // released, or by ReleaseInstance.
    AsyncOperationHandle<Ref<SceneObject>> InstantiateAsync(const std::string& key,
                                                            Transform* parent = nullptr,
                                                            bool instantiateInWorldSpace = false,
                                                            bool trackHandle = true);
    AsyncOperationHandle<Ref<SceneObject>> InstantiateAsync(const std::string& key,
                                                            const InstantiationParameters& parameters,
                                                            bool trackHandle = true);
    // Destroys an instance made by InstantiateAsync and releases its operation; false (nothing
    // destroyed) for an object the content system did not make.
    bool ReleaseInstance(SceneObject* instance);

    template <class T>
    void Release(const AsyncOperationHandle<T>& handle) {
        handle.Release();
    }

    // Some location has this key or label (false before the catalog has arrived).
    bool Exists(const std::string& keyOrLabel) const;

    // Removes the cached bundles the key needs; the result says whether all went.
    AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& keyOrLabel,
                                                         bool autoReleaseHandle = true);
    // Removes every cached bundle (the saved catalog stays). False while a download is running or
    // when something could not be removed.
    bool ClearCache();

    // The ids of catalogs whose host copy differs from the one in use.
    AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(bool autoReleaseHandle = true);
    // Replaces the catalog with the host's copy; the result lists the ids that changed. Empty ids:
    // every catalog.
    AsyncOperationHandle<std::vector<std::string>> UpdateCatalogs(
        const std::vector<std::string>& catalogIds = {}, bool autoReleaseHandle = true);

    // Bookkeeping, for tests and leak checks.
    size_t LoadedAssetCount() const;
    size_t TrackedInstanceCount() const;

private:
    struct Impl;

    template <class T>
    AsyncOperationHandle<std::shared_ptr<T>> LoadTyped(const std::string& key,
                                                       const ResourceLocation* location) {
        auto op = std::make_shared<detail::Operation<std::shared_ptr<T>>>();
        std::weak_ptr<detail::Operation<std::shared_ptr<T>>> weak = op;
        StartLoad(op, key, location, typeid(T), ShortTypeName(typeid(T)),
                  [weak](const std::shared_ptr<void>& object) {
                      if (auto o = weak.lock()) o->result = std::static_pointer_cast<T>(object);
                  });
        return AsyncOperationHandle<std::shared_ptr<T>>(op);
    }
    void StartLoad(const std::shared_ptr<detail::OperationBase>& op, const std::string& key,
                   const ResourceLocation* location, std::type_index type, const std::string& typeLabel,
                   std::function<void(const std::shared_ptr<void>&)> setResult);
    AsyncOperationHandle<std::vector<ResourceLocation>> LocationsWhere(
        const std::string& keyOrLabel, const std::string& filterLabel,
        std::function<bool(const std::string&)> filter);

    std::shared_ptr<Impl> _impl;
};

// The current engine's content system.
ContentSystem& Content();

}  // namespace engine::content
