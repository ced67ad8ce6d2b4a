#include "engine/render/StandInSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Signed distances (negative inside) in pixels.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - r;
}

float RoundedBox(float x, float y, float left, float bottom, float right, float top, float r) {
    const float cx = (left + right) * 0.5f, cy = (bottom + top) * 0.5f;
    const float qx = std::abs(x - cx) - ((right - left) * 0.5f - r);
    const float qy = std::abs(y - cy) - ((top - bottom) * 0.5f - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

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

std::shared_ptr<Sprite> StandInHandSprite() {
    constexpr int width = 64, height = 224;
    constexpr float outline = 3;
    constexpr uint8_t grey = 150;
    auto texture = Texture2D::Create(width, height);
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Drawn back to front, each part with its own outline, so the thumb and the finger
            // stand out from the palm they overlap.
            const float parts[] = {
                RoundedBox(px, py, 4, 1, 60, 112, 16),     // palm
                Capsule(px, py, 20, 70, 7, 100, 7),        // thumb
                Capsule(px, py, 40, 98, 54, 98, 9),        // the curled fingers' knuckles,
                Capsule(px, py, 40, 78, 54, 78, 9),        // one under the other
                Capsule(px, py, 40, 58, 54, 58, 9),        // down the palm's right
                Capsule(px, py, 32, 100, 32, 211, 12.5f),  // index finger, its tip at the top edge
            };
            float cover = 0;
            float shade = 1;
            for (float d : parts) {
                const float part = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (part <= 0) continue;
                // White inside, grey over the last pixels of the edge.
                const float inner = std::clamp(-d - outline + 0.5f, 0.0f, 1.0f);
                shade = shade * (1 - part) + part * (inner + (1 - inner) * (grey / 255.0f));
                cover = std::max(cover, part);
            }
            const auto level = static_cast<uint8_t>(std::lround(shade * 255));
            pixels[static_cast<size_t>(y) * width + x] =
                Color32(level, level, level, static_cast<uint8_t>(std::lround(cover * 255)));
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = Sprite::Create(std::move(texture), Rect(0, 0, width, height), Vector2(0.5f, 0.5f));
    if (sprite) sprite->SetName("Hand");
    return sprite;
}

}  // namespace engine
