#pragma once
#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {
class Texture2D;
class Sprite;
}  // namespace engine

namespace backend {

// What a requester of a downloaded image keeps: it shows the placeholder at once and receives the
// real texture (and, for sprite requests, a sprite over it) when the image is ready. Requesters
// of the same waiting image share one handle; each gives up its share with Release, and the last
// one destroys the downloaded texture. Main thread only.
class DownloadedTexture : public std::enable_shared_from_this<DownloadedTexture> {
public:
    enum class StatusValues { Initializing = 0, Loading = 1, Ready = 2, Error = 3, Released = 4 };
    using ReadyCallback = engine::Handler<void(const std::shared_ptr<DownloadedTexture>&)>;

    DownloadedTexture(std::string name, std::shared_ptr<engine::Sprite> placeholder);
    virtual ~DownloadedTexture() = default;

    // Raised once, when the image is ready or has finally failed (Status tells which).
    engine::Delegate<void(const std::shared_ptr<DownloadedTexture>&)> OnTextureReady;

    // The file name: the part of the path after its last "/".
    const std::string& Name() const { return _name; }
    // The placeholder's texture until the image is loaded, then the loaded one.
    const std::shared_ptr<engine::Texture2D>& GetTexture() const { return _texture; }
    // The placeholder until the image is ready; then a sprite over the whole texture for sprite
    // requests and none for texture requests.
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return _sprite; }
    StatusValues Status() const { return _status; }
    // Released is final: no later status replaces it.
    void SetStatus(StatusValues status);

    operator std::shared_ptr<engine::Texture2D>() const { return _texture; }
    operator std::shared_ptr<engine::Sprite>() const { return _sprite; }

    // One more requester shares the handle.
    void AddHolder() { ++_holders; }
    int Holders() const { return _holders; }
    // Gives up one requester's share. The last one destroys the texture this handle downloaded
    // (never the shared placeholder), puts the placeholder back and sets Released.
    void Release();

protected:
    std::string _name;
    std::shared_ptr<engine::Sprite> _placeholder;
    std::shared_ptr<engine::Texture2D> _texture;
    std::shared_ptr<engine::Sprite> _sprite;
    StatusValues _status = StatusValues::Initializing;
    int _holders = 1;
};

}  // namespace backend
