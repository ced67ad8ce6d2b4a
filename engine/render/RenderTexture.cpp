/*
 * Implements render targets as CPU pixel buffers with a two-stage life: size, depth and sample
 * count can be changed until Create allocates the pixels, then stay fixed until Release drops
 * them. Fill, MutableData and SetActive create the storage on demand, while the read accessors
 * only look at what exists. The active target and the pool of temporaries sit in one per-engine
 * state, where GetTemporary and ReleaseTemporary lend targets out by flipping an in-use flag.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The engine's render-target state: what a managed runtime keeps in static fields.
struct RenderTargetState {
    Ref<RenderTexture> active;
    struct PoolEntry {
        // This shared_ptr owns the temporary; callers get a raw pointer and give it back without
        // deleting it.
        std::shared_ptr<RenderTexture> target;
        bool inUse = false;
    };
    std::vector<PoolEntry> pool;
};

RenderTargetState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<RenderTargetState>() : nullptr;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : Texture(width, height), _depth(depth), _format(format) {
    // The base class has already taken the raw size, so a bad one is corrected here: -5 x 64
    // becomes 0 x 64, which Create later refuses, while an oversized side is cut to the maximum.
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Debug::LogError("RenderTexture: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height));
        _width = std::clamp(width, 0, kMaxTextureSize);
        _height = std::clamp(height, 0, kMaxTextureSize);
    }
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) {
        Debug::LogWarning("RenderTexture: unsupported depth " + std::to_string(depth) + "; using 24");
        _depth = 24;
    }
}

// A copy describes the same target; its pixels are its own and not created yet.
RenderTexture::RenderTexture(const RenderTexture& other)
    : Texture(other), _depth(other._depth), _format(other._format), _antiAliasing(other._antiAliasing) {}

void RenderTexture::SetDepth(int depth) {
    if (_created) {
        Debug::LogError("Setting depth of already created render texture is not supported!");
        return;
    }
    _depth = depth;
}

void RenderTexture::SetAntiAliasing(int samples) {
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
        Debug::LogError("RenderTexture.antiAliasing must be 1, 2, 4 or 8");
        return;
    }
    if (_created) {
        Debug::LogError("Setting anti-aliasing of already created render texture is not supported!");
        return;
    }
    _antiAliasing = samples;
}

void RenderTexture::SetWidth(int width) {
    if (_created) {
        Debug::LogError("Setting width of already created render texture is not supported!");
        return;
    }
    _width = std::clamp(width, 0, kMaxTextureSize);
}

void RenderTexture::SetHeight(int height) {
    if (_created) {
        Debug::LogError("Setting height of already created render texture is not supported!");
        return;
    }
    _height = std::clamp(height, 0, kMaxTextureSize);
}

// Returns early when the pixels exist, leaving them untouched, so callers can use it before each
// access without wiping the image.
bool RenderTexture::Create() {
    if (_created) return true;
    if (_width <= 0 || _height <= 0) {
        Debug::LogError("RenderTexture.Create failed: size is " + std::to_string(_width) + "x" +
                        std::to_string(_height));
        return false;
    }
    // The sides are widened to size_t before multiplying so that the product is not computed in
    // int.
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32(0, 0, 0, 0));
    _created = true;
    return true;
}

void RenderTexture::Release() {
    _pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    _pixels.shrink_to_fit();
    _created = false;
}

// Comes back empty when Create refuses the size, so check before indexing.
std::vector<Color32>& RenderTexture::MutableData() {
    Create();
    return _pixels;
}

const std::vector<Color32>* RenderTexture::ReadablePixels() const {
    return _created ? &_pixels : nullptr;
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
    if (!_created || _pixels.empty()) return {};
    // On a created 4 x 4 target, (-3, 9) reads pixel (0, 3), index 3 * 4 + 0 = 12.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y * _width + x)];
}

void RenderTexture::Fill(Color32 color) {
    if (!Create()) return;
    std::fill(_pixels.begin(), _pixels.end(), color);
}

RenderTexture* RenderTexture::Active() {
    RenderTargetState* s = State();
    return s ? s->active.Get() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
    RenderTargetState* s = State();
    if (!s) {
        Debug::LogWarning("RenderTexture.active set with no engine running");
        return;
    }
    if (target) target->Create();  // binding a target makes its storage
    s->active = target;
}

// A free entry is reused only when size, depth and format all match exactly; a free 256 x 256
// target does not serve a 128 x 128 request.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, TextureFormat format) {
    RenderTargetState* s = State();
    if (!s) {
        Debug::LogError("RenderTexture.GetTemporary needs a running engine");
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Debug::LogError("RenderTexture.GetTemporary: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return nullptr;
    }
    // Entries whose target was destroyed are no longer poolable.
    std::erase_if(s->pool, [](const RenderTargetState::PoolEntry& e) { return !e.target->IsAlive(); });
    for (auto& e : s->pool) {
        RenderTexture& t = *e.target;
        if (!e.inUse && t.Width() == width && t.Height() == height && t.Depth() == depth &&
            t.Format() == format) {
            e.inUse = true;
            // Needed in case the last holder called Release on it; otherwise the old pixels stay,
            // so the new user must clear them.
            t.Create();
            return &t;
        }
    }
    auto t = std::make_shared<RenderTexture>(width, height, depth, format);
    t->SetName("TempBuffer " + std::to_string(s->pool.size() + 1) + " " + std::to_string(width) + "x" +
               std::to_string(height));
    t->Create();
    // The pool's copy of the pointer keeps the target alive after the local one goes.
    s->pool.push_back({t, true});
    return t.get();
}

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& d) {
    return GetTemporary(d.width, d.height, d.depthBufferBits, d.colorFormat);
}

// Only the flag changes: the pixels stay allocated for the next match.
void RenderTexture::ReleaseTemporary(RenderTexture* target) {
    if (!target) return;
    RenderTargetState* s = State();
    if (!s) return;
    for (auto& e : s->pool) {
        if (e.target.get() == target) {
            e.inUse = false;
            return;
        }
    }
    Debug::LogError("RenderTexture.ReleaseTemporary: '" + target->Name() +
                    "' was not obtained from GetTemporary");
}

// Destroyed targets still count until a later GetTemporary call purges them.
int RenderTexture::TemporaryPoolSize() {
    RenderTargetState* s = State();
    return s ? static_cast<int>(s->pool.size()) : 0;
}

}  // namespace engine
