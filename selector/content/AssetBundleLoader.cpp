/*
 * Ends a load: failure clears the loading flag before reporting, so a handler can retry at once,
 * while success reports first and then destroys the component.
 */
#include "selector/content/AssetBundleLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace selector {

void AssetBundleLoader::LoadFailed(const engine::content::AsyncOperationHandle<>& operation) {
    engine::Debug::LogError("Error");
    // A failed operation holds nothing worth keeping.
    if (operation.IsValid()) operation.Release();
    _bLoading = false;
    OnError(this);
}

void AssetBundleLoader::LoadSucceeded() {
    OnLoadComplete(this);
    _bLoading = false;
    engine::Destroy(this);
}

}  // namespace selector
