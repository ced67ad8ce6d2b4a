#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A CPU-side texture: 8-bit RGBA pixels, row 0 at the bottom. Only mip level 0 is stored; the
// mip-chain flag is kept for callers that ask. Out-of-range reads clamp to the edge; out-of-range
// writes are ignored. Reading a texture made unreadable by `Apply(..., true)` logs an error and
// yields defaults; drawing it still shows its pixels, as a GPU copy would.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    Texture2D(const Texture2D&) = default;

    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32);

    TextureFormat Format() const { return _format; }
    bool MipChain() const { return _mipChain; }
    int MipmapCount() const;

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, const Color32& color);

    // Whole texture, row by row from the bottom.
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& pixels);
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& pixels);
    // A block; reads clamp per pixel, a write must lie inside and match w*h in size.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels);

    // Bilinear sample at normalised (u, v) with texel centres at (i + 0.5) / size; coordinates
    // outside [0, 1] follow the wrap mode.
    Color GetPixelBilinear(float u, float v) const;

    // "Uploads" the pixels. Headless there is no GPU copy: the call counts, and making the texture
    // no longer readable keeps the pixels only as that copy, for drawing (reads and writes refuse).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int ApplyCount() const { return _applyCount; }
    bool IsReadable() const { return _readable; }

    // New size, cleared pixels. Fails on an unreadable texture or a non-positive size.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    const std::vector<Color32>& Data() const { return _pixels; }
    std::vector<Color32>& MutableData() { return _pixels; }
    const std::vector<Color32>* ReadablePixels() const override;

    // Raw bytes in the format's layout (RGBA32: r g b a; ARGB32: a r g b; RGB24: r g b; Alpha8: a;
    // R8: r; RGBAHalf: four IEEE halves, little endian; ARGB4444: 16-bit a r g b nibbles, little
    // endian). Loading needs at least width*height pixels of data.
    bool LoadRawTextureData(const uint8_t* data, size_t size);
    std::vector<uint8_t> GetRawTextureData() const;

    // Copies `source` (pixels, origin bottom-left) of the active render target into this texture
    // at (destX, destY). With no active target it reads the headless screen, which is opaque black.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

private:
    bool CheckReadable(const char* what) const;
    Color32 Masked(Color32 c) const;
    int Index(int x, int y) const { return y * _width + x; }
    Color32 Texel(int x, int y) const;  // wrap mode applied

    TextureFormat _format;
    bool _mipChain;
    bool _readable = true;
    int _applyCount = 0;
    std::vector<Color32> _pixels;
};

}  // namespace engine
