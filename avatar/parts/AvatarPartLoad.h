/*
 * Requests a part's bundle by name and records the outcome in the part's loaded and failed flags
 * before passing it to the caller's callback.
 */
#pragma once
// The typed bundle load shared by the part kinds with assets of their own. Include from .cpp files.
#include "avatar/parts/AvatarPart.h"
#include "core/assets/AssetBundleService.h"

namespace avatar {

template <class T>
void AvatarPart::LoadAssetBundles(engine::Handler<void(const std::shared_ptr<T>&)> onLoaded,
                                  PartErrorCallback onError) {
    core::AssetBundleService* service = core::AssetBundleService::InstanceLazy();
    if (!service) return;
    // Held weakly so that a pending load does not keep the part alive. The part must be owned by a
    // shared_ptr, or lock() fails and both callbacks are dropped.
    std::weak_ptr<AvatarPart> self = weak_from_this();
    const std::string key = AssetBundleName();
    service->LoadObject<T>(
        key,
        [self, onLoaded](const std::shared_ptr<T>& asset) {
            auto part = self.lock();
            if (!part) return;
            part->_isAssetBundlesLoaded = true;
            part->_isAssetBundlesFailed = false;
            if (onLoaded) onLoaded(asset);
        },
        [self, key, onError](std::exception_ptr error) {
            auto part = self.lock();
            if (!part) return;
            part->_isAssetBundlesFailed = true;
            LogLoadFailure(key, error);
            if (onError) onError(error);
        });
}

}  // namespace avatar
