#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace meta {

// A sprite of the whole texture with its pivot in the centre, as the panels show spendable
// icons; none without a texture.
inline std::shared_ptr<engine::Sprite> WholeTextureSprite(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f});
}

}  // namespace meta
