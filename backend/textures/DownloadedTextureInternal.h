#pragma once
#include <memory>
#include <string>

#include "backend/textures/DownloadedTexture.h"

namespace backend {

// One entry of the downloaded texture queue: the handle plus what the worker needs to fetch it.
class DownloadedTextureInternal : public DownloadedTexture {
public:
    DownloadedTextureInternal(std::string relativeUrl, bool createSprite, std::string sortKey,
                              std::shared_ptr<engine::Sprite> placeholder);

    const std::string& RelativeUrl() const { return _relativeUrl; }
    bool CreateSprite() const { return _createSprite; }
    const std::string& SortKey() const { return _sortKey; }

    // Why the path may not name a file under the downloads folder (the response cache's rule);
    // "" when it may.
    const std::string& PathRejectReason() const { return _pathRejectReason; }
    // persistent-data folder / "DownloadedTextures" / RelativeUrl; "" for a refused path.
    std::string LocalPath() const;
    bool IsCached() const;
    // LocalPath as an absolute file URI; "" for a refused path.
    std::string LocalLoadUrl() const;
    // The content host of the current build type followed by RelativeUrl.
    std::string RemoteUrl() const;

    // The whole handler list of OnTextureReady.
    const engine::Delegate<void(const std::shared_ptr<DownloadedTexture>&)>& OnTextureReadyOverrider() const {
        return OnTextureReady;
    }
    void SetOnTextureReadyOverrider(
        engine::Delegate<void(const std::shared_ptr<DownloadedTexture>&)> handlers) {
        OnTextureReady = std::move(handlers);
    }

    // The worker's side: the loaded texture (named with Name) and the sprite of a finished entry.
    void SetLoadedTexture(std::shared_ptr<engine::Texture2D> texture);
    void SetReadySprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }

private:
    std::string _relativeUrl;
    bool _createSprite;
    std::string _sortKey;
    std::string _pathRejectReason;
};

}  // namespace backend
