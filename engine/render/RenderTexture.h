#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// What a render target is made with: size, colour format, depth-buffer bits and whether it reads
// and writes sRGB (kept for callers; the software renderer works in 8-bit values throughout).
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    TextureFormat colorFormat = TextureFormat::ARGB32;
    int depthBufferBits = 0;
    bool sRGB = false;
};

// A render target: size, depth-buffer bits, format and, once created, 8-bit RGBA pixels (row 0 at
// the bottom) that a renderer writes and `Texture2D::ReadPixels` reads. The active target and the
// temporary pool belong to the current engine.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth, TextureFormat format = TextureFormat::ARGB32);
    RenderTexture(const RenderTexture& other);

    int Depth() const { return _depth; }
    void SetDepth(int depth);
    TextureFormat Format() const { return _format; }
    RenderTextureDescriptor Descriptor() const { return {_width, _height, _format, _depth, false}; }
    int AntiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(int samples);
    // Size changes are refused (logged) once the pixels exist.
    void SetWidth(int width);
    void SetHeight(int height);

    // Allocates the pixels (cleared to transparent black); true when they exist afterwards.
    bool Create();
    void Release();
    bool IsCreated() const { return _created; }

    // Pixel storage; the mutable accessor creates the target first, as binding it would.
    const std::vector<Color32>& Data() const { return _pixels; }
    std::vector<Color32>& MutableData();
    const std::vector<Color32>* ReadablePixels() const override;
    // Clamped read, for readers that do not want to index the storage.
    Color32 GetPixel32(int x, int y) const;
    void Fill(Color32 color);
    // Times a camera rendered into it (a camera's render clears or draws here).
    int RenderCount() const { return _renderCount; }
    void NoteRendered() { ++_renderCount; }

    // The target that reads and renders go to; null means the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

    // A pooled target matching the request; give it back with `ReleaseTemporary`. Released
    // targets are reused for the next matching request and freed with the engine.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       TextureFormat format = TextureFormat::ARGB32);
    static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor);
    static void ReleaseTemporary(RenderTexture* target);
    // Targets in the pool, in use or free (for tests and diagnostics).
    static int TemporaryPoolSize();

private:
    int _depth;
    TextureFormat _format;
    int _antiAliasing = 1;
    bool _created = false;
    int _renderCount = 0;
    std::vector<Color32> _pixels;
};

}  // namespace engine
