#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/content/ContentSystem.h"
#include "engine/content/ResourceLocation.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "selector/content/ILoadedAssetBundle.h"

namespace selector {

// Loads one asset of a requested type from one location of the content bundles, reporting its
// progress every frame. On success it reports and destroys itself (its object stays); on failure
// it reports and stays, so its owner can retry or remove it.
//
//     auto* loader = owner->AddComponent<AssetBundleLoader>();
//     loader->OnLoadComplete += ...; loader->OnError += ...;
//     loader->LoadResourceLoc<DataCollectible>(location);
class AssetBundleLoader : public engine::Component {
public:
    using Callback = engine::Delegate<void(AssetBundleLoader* loader)>;
    using ProgressCallback = engine::Delegate<void(AssetBundleLoader* loader, float fraction)>;

    ProgressCallback OnLoadProgress;
    Callback OnLoadComplete;
    Callback OnError;

    // The type asked for by the last LoadResourceLoc; owners tell their pending loads apart by it.
    std::type_index Type() const { return _type; }
    // The loaded asset (held as the requested type); null until a load succeeded.
    const std::shared_ptr<void>& LoadedResource() const { return _loadedResource; }
    // The loaded asset as a U; null unless U is exactly the requested type.
    template <class U>
    std::shared_ptr<U> LoadedResourceAs() const {
        if (!_loadedResource || _loadedType != std::type_index(typeid(U))) return nullptr;
        return std::static_pointer_cast<U>(_loadedResource);
    }
    float PercentComplete() const { return _percentComplete; }
    bool IsLoading() const { return _bLoading; }

    // Loads the asset at `location` as a T. While a load runs, only the remembered type changes:
    // the running load goes on and no second one starts.
    template <class T>
    void LoadResourceLoc(const engine::content::ResourceLocation& location) {
        _type = typeid(T);
        if (_bLoading) return;
        _bLoading = true;
        StartRoutine(LoadResourceLocCR<T>(location));
    }

private:
    template <class T>
    engine::Routine LoadResourceLocCR(engine::content::ResourceLocation location);
    void LoadFailed(const engine::content::AsyncOperationHandle<>& operation);
    void LoadSucceeded();

    std::type_index _type = typeid(void);
    std::type_index _loadedType = typeid(void);
    std::shared_ptr<void> _loadedResource;
    float _percentComplete = 0;
    bool _bLoading = false;
};

template <class T>
engine::Routine AssetBundleLoader::LoadResourceLocCR(engine::content::ResourceLocation location) {
    auto operation = engine::content::Content().LoadAsset<T>(location);
    while (operation.IsValid() && !operation.IsDone()) {
        _percentComplete = operation.PercentComplete();
        OnLoadProgress(this, _percentComplete);
        co_await engine::NextFrame{};
    }
    if (operation.Status() != engine::content::AsyncOperationStatus::Succeeded || !operation.Result()) {
        LoadFailed(operation);
        co_return;
    }
    const std::shared_ptr<T> asset = operation.Result();
    _loadedResource = asset;
    _loadedType = typeid(T);
    _percentComplete = 1;
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* aware = dynamic_cast<ILoadedAssetBundle<T>*>(asset.get())) aware->OnLoaded(operation);
    }
    // The operation is kept, not released: the asset stays loaded and shared with every later
    // load of it, as its holders (the game data manager) expect.
    LoadSucceeded();
}

}  // namespace selector
