/*
 * Counts the requesters that share one image handle and cleans up after the last of them. Until a
 * load succeeds, texture and sprite are the placeholder's, and Release compares against these so
 * that the shared placeholder is never destroyed.
 */
#include "backend/textures/DownloadedTexture.h"

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace backend {

namespace {
std::shared_ptr<engine::Texture2D> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->GetTexture() : nullptr;
}
}  // namespace

DownloadedTexture::DownloadedTexture(std::string name, std::shared_ptr<engine::Sprite> placeholder)
    : _name(std::move(name)),
      _placeholder(std::move(placeholder)),
      _texture(TextureOf(_placeholder)),
      _sprite(_placeholder) {}

void DownloadedTexture::SetStatus(StatusValues status) {
    if (_status == StatusValues::Released) return;
    _status = status;
}

void DownloadedTexture::Release() {
    // A surplus call changes nothing: with two holders the first call leaves 1, the second cleans
    // up, and a third stops here.
    if (_holders <= 0) return;
    if (--_holders > 0) return;
    std::shared_ptr<engine::Texture2D> placeholderTexture = TextureOf(_placeholder);
    if (engine::Engine::CurrentOrNull()) {
        if (_sprite && _sprite != _placeholder) engine::Destroy(_sprite.get());
        if (_texture && _texture != placeholderTexture) engine::Destroy(_texture.get());
    }
    _texture = placeholderTexture;
    _sprite = _placeholder;
    _status = StatusValues::Released;
}

}  // namespace backend
