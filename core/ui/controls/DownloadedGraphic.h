#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/textures/DownloadedTextureManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

namespace core {

// A graphic whose picture is downloaded by its path relative to the content host, through the
// downloaded-texture manager: it shows the manager's placeholder at once and the picture once it
// is ready. It holds at most one handle; setting another path gives up the previous one first.
// A copy (a clone) holds no handle until it applies its path. `Kind` says how the graphic asks for
// and shows a picture: `static Handle Request(manager, url, ready)` and `static void
// Show(Graphic&, const Handle&)`.
template <class Graphic, class Kind>
class DownloadedGraphic : public Graphic {
public:
    using Handle = std::shared_ptr<backend::DownloadedTexture>;

    DownloadedGraphic() = default;
    DownloadedGraphic(const DownloadedGraphic& other)
        : Graphic(other), _releaseWhenDestroyed(other._releaseWhenDestroyed), _url(other._url) {}

    const std::string& RelativeUrl() const { return _url; }
    // A different path is stored and applied.
    void SetRelativeUrl(const std::string& url) {
        if (url == _url) return;
        _url = url;
        ApplyURL();
    }
    // Gives up the held handle (when it is ours to release) and asks the manager for the path.
    // Without a manager (logged) nothing is shown.
    void ApplyURL() {
        Release();
        _downloadedTexture = nullptr;
        backend::DownloadedTextureManager* manager = backend::DownloadedTextureManager::Instance();
        if (!manager) {
            engine::Debug::LogError(this->TypeName() + ": no downloaded-texture manager for \"" + _url + "\"");
            return;
        }
        _downloadedTexture = Kind::Request(*manager, _url, engine::Bind(this, &DownloadedGraphic::TextureReady));
        if (_downloadedTexture) Kind::Show(*this, _downloadedTexture);
    }
    // Gives up the held handle (when it is ours to release) and keeps `handle` with its own
    // release flag; the picture shown is not changed.
    void SetDownloadedTexture(Handle handle, bool releaseWhenDestroyed) {
        Release();
        _downloadedTexture = std::move(handle);
        _releaseWhenDestroyed = releaseWhenDestroyed;
    }
    // Gives up the held handle when it is ours to release, and forgets it.
    void Release() {
        if (!_releaseWhenDestroyed || !_downloadedTexture) return;
        // Forget it too: the handle counts its holders, and a second release (say by the
        // destruction after the owner's own) would take away another holder's share.
        _downloadedTexture->Release();
        _downloadedTexture = nullptr;
    }

    const Handle& GetDownloadedTexture() const { return _downloadedTexture; }

    void WhenStarted() override {
        Graphic::WhenStarted();
        if (!_url.empty()) ApplyURL();
    }
    void WhenDestroyed() override {
        Release();
        Graphic::WhenDestroyed();
    }

private:
    void TextureReady(const Handle& handle) {
        // A handle given up for another path may still report; only the held one is shown.
        if (handle && handle == _downloadedTexture) Kind::Show(*this, handle);
    }

    Handle _downloadedTexture;
    bool _releaseWhenDestroyed = true;
    std::string _url;
};

}  // namespace core
