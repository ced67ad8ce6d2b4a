#include "core/ui/controls/DownloadedRawImage.h"

#include "backend/textures/DownloadedTextureManager.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace core {

DownloadedRawImage::DownloadedRawImage(const DownloadedRawImage& other)
    : engine::RawImage(other), _releaseWhenDestroyed(other._releaseWhenDestroyed), _url(other._url) {}

DownloadedRawImage::~DownloadedRawImage() = default;

void DownloadedRawImage::SetRelativeUrl(const std::string& url) {
    if (url == _url) return;
    _url = url;
    ApplyURL();
}

void DownloadedRawImage::Release() {
    if (!_releaseWhenDestroyed || !_downloadedTexture) return;
    // Forget it too: the handle counts its holders, and a second release (say by the destruction
    // after the owner's own) would take away another holder's share.
    _downloadedTexture->Release();
    _downloadedTexture = nullptr;
}

void DownloadedRawImage::SetDownloadedTexture(Handle handle, bool releaseWhenDestroyed) {
    Release();
    _downloadedTexture = std::move(handle);
    _releaseWhenDestroyed = releaseWhenDestroyed;
}

void DownloadedRawImage::ApplyURL() {
    Release();
    _downloadedTexture = nullptr;
    backend::DownloadedTextureManager* manager = backend::DownloadedTextureManager::Instance();
    if (!manager) {
        engine::Debug::LogError("DownloadedRawImage: no downloaded-texture manager for \"" + _url + "\"");
        return;
    }
    _downloadedTexture =
        manager->GetTexture(_url, std::nullopt, engine::Bind(this, &DownloadedRawImage::TextureReady));
    if (_downloadedTexture) SetTexture(_downloadedTexture->GetTexture());
}

void DownloadedRawImage::TextureReady(const Handle& handle) {
    // A handle given up for another path may still report; only the held one is shown.
    if (handle && handle == _downloadedTexture) SetTexture(handle->GetTexture());
}

void DownloadedRawImage::WhenStarted() {
    engine::RawImage::WhenStarted();
    if (!_url.empty()) ApplyURL();
}

void DownloadedRawImage::WhenDestroyed() {
    Release();
    engine::RawImage::WhenDestroyed();
}

}  // namespace core
