#include "core/ui/controls/DownloadedImage.h"

#include "backend/textures/DownloadedTextureManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace core {

DownloadedImage::DownloadedImage(const DownloadedImage& other)
    : engine::Image(other), _releaseWhenDestroyed(other._releaseWhenDestroyed), _url(other._url) {}

DownloadedImage::~DownloadedImage() = default;

void DownloadedImage::SetRelativeUrl(const std::string& url) {
    if (url == _url) return;
    _url = url;
    ApplyURL();
}

void DownloadedImage::Release() {
    if (!_releaseWhenDestroyed || !_downloadedTexture) return;
    // Forget it too: the handle counts its holders, and a second release (say by the destruction
    // after the owner's own) would take away another holder's share.
    _downloadedTexture->Release();
    _downloadedTexture = nullptr;
}

void DownloadedImage::SetDownloadedTexture(Handle handle, bool releaseWhenDestroyed) {
    Release();
    _downloadedTexture = std::move(handle);
    _releaseWhenDestroyed = releaseWhenDestroyed;
}

void DownloadedImage::ApplyURL() {
    Release();
    _downloadedTexture = nullptr;
    backend::DownloadedTextureManager* manager = backend::DownloadedTextureManager::Instance();
    if (!manager) {
        engine::Debug::LogError("DownloadedImage: no downloaded-texture manager for \"" + _url + "\"");
        return;
    }
    _downloadedTexture =
        manager->GetSprite(_url, std::nullopt, engine::Bind(this, &DownloadedImage::TextureReady));
    if (_downloadedTexture) SetSprite(_downloadedTexture->GetSprite());
}

void DownloadedImage::TextureReady(const Handle& handle) {
    // A handle given up for another path may still report; only the held one is shown.
    if (handle && handle == _downloadedTexture) SetSprite(handle->GetSprite());
}

void DownloadedImage::WhenStarted() {
    engine::Image::WhenStarted();
    if (!_url.empty()) ApplyURL();
}

void DownloadedImage::WhenDestroyed() {
    Release();
    engine::Image::WhenDestroyed();
}

}  // namespace core
