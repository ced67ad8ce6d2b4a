#include "backend/web/IWebService.h"

#include "engine/image/ImageCodec.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace backend {

std::shared_ptr<engine::Texture2D> IWebService::ResponseTexture() {
    // As the engine's image loading does: the texture takes the image's size, and an unreadable
    // body leaves the (logged) placeholder.
    auto texture = engine::Texture2D::Create(2, 2);
    std::vector<uint8_t> bytes = ResponseData();
    engine::LoadImage(*texture, bytes);
    return texture;
}

std::shared_ptr<engine::Sprite> IWebService::ResponseSprite() {
    std::shared_ptr<engine::Texture2D> texture = ResponseTexture();
    if (!texture) return nullptr;
    engine::Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return engine::Sprite::Create(texture, rect, engine::Vector2(0.5f, 0.5f));
}

void IWebService::ReleaseOutcomeCallbacks() {
    OnSuccess = nullptr;
    OnError = nullptr;
    OnDrop = nullptr;
    OnTimeout = nullptr;
    OnCancelled = nullptr;
}

std::string IWebService::LoggableResponseText() const {
    return _carriesCredentials ? std::string() : ResponseText();
}

}  // namespace backend
