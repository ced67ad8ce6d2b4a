#pragma once
#include <memory>
#include <string>

#include "engine/ui/RawImage.h"

namespace backend {
class DownloadedTexture;
}

namespace core {

// A raw image whose texture is downloaded by its path relative to the content host, through the
// downloaded-texture manager: it shows the manager's placeholder at once and the picture once it
// is ready. It holds at most one handle; setting another path gives up the previous one first.
// A copy (a clone) holds no handle until it applies its path.
class DownloadedRawImage : public engine::RawImage {
public:
    using Handle = std::shared_ptr<backend::DownloadedTexture>;

    DownloadedRawImage() = default;
    DownloadedRawImage(const DownloadedRawImage& other);

    ~DownloadedRawImage() override;

    const std::string& RelativeUrl() const { return _url; }
    // A different path is stored and applied.
    void SetRelativeUrl(const std::string& url);
    // Gives up the held handle (when it is ours to release) and asks the manager for the path.
    // Without a manager (logged) nothing is shown.
    void ApplyURL();
    // Gives up the held handle (when it is ours to release) and keeps `handle` with its own
    // release flag; the picture shown is not changed.
    void SetDownloadedTexture(Handle handle, bool releaseWhenDestroyed);
    // Gives up the held handle when it is ours to release, and forgets it.
    void Release();

    const Handle& GetDownloadedTexture() const { return _downloadedTexture; }

    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void TextureReady(const Handle& handle);

    Handle _downloadedTexture;
    bool _releaseWhenDestroyed = true;
    std::string _url;
};

}  // namespace core
