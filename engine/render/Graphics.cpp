#include "engine/render/Graphics.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::vector<Color32>* WritablePixels(Texture* texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) return rt->Create() ? &rt->MutableData() : nullptr;
    if (auto* t2 = dynamic_cast<Texture2D*>(texture)) return t2->IsReadable() ? &t2->MutableData() : nullptr;
    return nullptr;
}

bool IsWatermarkPass(const Material* m) {
    return m && m->ShaderName() == "Hidden/Recording/BlitCopyDiscard";
}

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest) {
    Blit(source, dest, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int /*pass*/) {
    if (!dest) {
        Debug::LogWarning("Graphics.Blit to the screen is dropped: the headless screen keeps no pixels");
        return;
    }
    if (!dest->Create()) return;
    std::vector<Color32>& out = dest->MutableData();
    int w = dest->Width(), h = dest->Height();
    // Reading and writing one texture: sample a copy.
    std::vector<Color32> copy;
    const Texture* src = source;
    if (source == dest) copy = out;
    auto sample = [&](Vector2 uv) -> Color {
        if (source != dest) return detail::SampleTexture(src, uv);
        int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(w)), 0, w - 1);
        int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(h)), 0, h - 1);
        return copy[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    bool watermark = IsWatermarkPass(material);
    Vector4 scale = watermark ? material->GetVector("_Scale") : Vector4(1, 1, 0, 0);
    Color tint = Color::White();
    if (!watermark && material && material->HasProperty("_Color")) tint = material->GetColor("_Color");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Vector2 u((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            Color32& px = out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (!watermark) {
                px = Color32(sample(u) * tint);
                continue;
            }
            Vector2 m((u.x - 0.5f) * scale.x + 0.5f + scale.z, (u.y - 0.5f) * scale.y + 0.5f + scale.w);
            if (!(m.x >= 0 && m.x <= 1 && m.y >= 0 && m.y <= 1)) continue;
            detail::BlendPixel(px, sample(m), detail::BlendMode::Alpha);
        }
    }
}

void Graphics::CopyTexture(Texture* source, Texture* dest) {
    if (!source || !dest) {
        Debug::LogError("Graphics.CopyTexture: source or destination is null");
        return;
    }
    if (source->Width() != dest->Width() || source->Height() != dest->Height()) {
        Debug::LogError("Graphics.CopyTexture called with mismatching sizes (" +
                        std::to_string(source->Width()) + "x" + std::to_string(source->Height()) + " to " +
                        std::to_string(dest->Width()) + "x" + std::to_string(dest->Height()) + ")");
        return;
    }
    const std::vector<Color32>* from = detail::TexturePixels(source);
    std::vector<Color32>* to = WritablePixels(dest);
    if (!from || !to) {
        Debug::LogError("Graphics.CopyTexture: a texture has no pixels");
        return;
    }
    if (from != to) *to = *from;
}

}  // namespace engine
