#include "engine/render/StandInSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> StandInRingSprite(float innerRadius) {
    constexpr int size = 128;
    const float outer = size * 0.5f;
    const float inner = std::clamp(innerRadius, 0.0f, 1.0f) * outer;
    auto texture = Texture2D::Create(size, size);
    std::vector<Color32> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - outer, static_cast<float>(y) + 0.5f - outer);
            // Coverage falls off linearly across the last pixel at each edge.
            float cover = std::clamp(outer - d, 0.0f, 1.0f);
            if (inner > 0) cover = std::min(cover, std::clamp(d - inner, 0.0f, 1.0f));
            pixels[static_cast<size_t>(y) * size + x] = Color32(255, 255, 255, static_cast<uint8_t>(std::lround(cover * 255)));
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = Sprite::Create(std::move(texture), Rect(0, 0, size, size), Vector2(0.5f, 0.5f));
    if (sprite) sprite->SetName(inner > 0 ? "Ring" : "Disc");
    return sprite;
}

}  // namespace engine
