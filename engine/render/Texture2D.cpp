/*
 * Holds a texture as one array of 8-bit RGBA pixels whatever its declared format, and converts to
 * or from the format's byte layout only when raw data is loaded or fetched. The pixel setters pass
 * each colour through Masked, so a stored pixel keeps just what the format can represent. Pixel
 * getters and setters first ask CheckReadable, which refuses once Apply has dropped readability,
 * while ReadablePixels skips that check so that drawing goes on. Indexing relies on the array's
 * length being width times height, so the size and the pixels must change together.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return 4;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
            return 1;
        case TextureFormat::RGBAHalf:
            return 8;
        case TextureFormat::ARGB4444:
            return 2;
    }
    // Reached only by a value outside the listed formats, which is then sized like RGBA32.
    return 4;
}

namespace {

// Converts by moving the exponent from the float bias of 127 to the half bias of 15 and cutting
// the mantissa from 23 bits to 10. For 1.0 the stored exponent 127 becomes 15, which gives 0x3C00.
uint16_t FloatToHalf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity keeps an empty mantissa; a NaN needs at least one mantissa bit set, or it would
    // turn into infinity.
    if (((bits >> 23) & 0xFF) == 0xFF)
        return static_cast<uint16_t>(sign | 0x7C00u | (mantissa ? 0x200u : 0u));
    // Too large for a half, so it becomes infinity: 65536 is 2^16, and 16 + 15 = 31.
    if (exponent >= 31) return static_cast<uint16_t>(sign | 0x7C00u);
    if (exponent <= 0) {
        // Below 2^-25 even rounding up cannot reach the smallest half, so only the sign is left.
        if (exponent < -10) return sign;
        mantissa |= 0x800000u;
        // Subnormal halves have no implied leading one, so it was made explicit above and is
        // shifted into place with the rest. For 2^-24 the exponent is -9 and the shift 23, leaving
        // a mantissa of 1, the smallest half.
        int shift = 14 - exponent;
        uint32_t half = mantissa >> shift;
        if ((mantissa >> (shift - 1)) & 1u) ++half;  // round half up; exact enough for 8-bit sources
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13);
    // A carry out of the mantissa runs into the exponent, which is the right result: a value just
    // under 1.0 goes from 0x3BFF to 0x3C00.
    if (mantissa & 0x1000u) ++half;
    return static_cast<uint16_t>(sign | half);
}

float HalfToFloat(uint16_t h) {
    uint32_t sign = static_cast<uint32_t>(h & 0x8000u) << 16;
    uint32_t exponent = (h >> 10) & 0x1Fu;
    uint32_t mantissa = h & 0x3FFu;
    uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else {
            // A subnormal half is an ordinary float, so the mantissa is shifted until its leading
            // one reaches bit 10, and the exponent is lowered to match. A mantissa of 1 takes ten
            // shifts, so e ends at 9 and the exponent is 127 - 15 - 9 = 103, meaning 2^-24.
            int e = -1;
            do {
                ++e;
                mantissa <<= 1;
            } while ((mantissa & 0x400u) == 0);
            bits = sign | (static_cast<uint32_t>(127 - 15 - e) << 23) | ((mantissa & 0x3FFu) << 13);
        }
    } else if (exponent == 31) {
        // Infinity and NaN stay what they are, because the mantissa is carried over with the
        // largest exponent.
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else {
        bits = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

// A bad size is logged and leaves an empty 0x0 texture instead of throwing, which is why the
// readers below test for empty pixels. The cleared colour goes through Masked too, so an RGB24
// texture starts opaque black and an Alpha8 one white with zero alpha.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), _format(format), _mipChain(mipChain) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Debug::LogError("Texture2D: invalid size " + std::to_string(width) + "x" + std::to_string(height) +
                        "; using 0x0");
        _width = _height = 0;
    }
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Masked(Color32(0, 0, 0, 0)));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
    return std::make_shared<Texture2D>(width, height, format, false);
}

// Counts the halvings of the longer side down to 1, plus the full-size level: 256 x 64 gives 9.
// Odd sizes round down, so 100 goes 50, 25, 12, 6, 3, 1 and gives 7.
int Texture2D::MipmapCount() const {
    if (!_mipChain) return 1;
    int n = 1;
    for (int s = std::max(_width, _height); s > 1; s /= 2) ++n;
    return n;
}

// Guards the pixel operations: `what` names the refused one in the log, and the caller must return
// its own default when this is false.
bool Texture2D::CheckReadable(const char* what) const {
    if (_readable) return true;
    Debug::LogError(std::string("Texture '") + Name() + "' is not readable (" + what +
                    "): its pixels were dropped by Apply");
    return false;
}

// Channels the format does not store read back as the format's constants.
Color32 Texture2D::Masked(Color32 c) const {
    switch (_format) {
        case TextureFormat::RGB24:
            c.a = 255;
            break;
        case TextureFormat::Alpha8:
            c.r = c.g = c.b = 255;
            break;
        case TextureFormat::R8:
            c.g = c.b = 0, c.a = 255;
            break;
        // Multiplying by 17 repeats the nibble in both halves of the byte, so 15 becomes 255 and 0
        // stays 0. A channel of 200 keeps nibble 12 and is stored as 204, whose upper nibble is 12
        // again.
        case TextureFormat::ARGB4444:
            // 4 bits per channel: a round trip through the raw layout reproduces these values.
            c.r = static_cast<uint8_t>((c.r >> 4) * 17), c.g = static_cast<uint8_t>((c.g >> 4) * 17);
            c.b = static_cast<uint8_t>((c.b >> 4) * 17), c.a = static_cast<uint8_t>((c.a >> 4) * 17);
            break;
        default:
            break;
    }
    return c;
}

// Leaves out the readability check on purpose of drawing, and gives null for a 0x0 texture. The
// pointer refers to this texture's own array, so it must not outlive the texture.
const std::vector<Color32>* Texture2D::ReadablePixels() const {
    return !_pixels.empty() ? &_pixels : nullptr;
}

// Needs a texture that is not empty; GetPixelBilinear makes sure of that before calling.
Color32 Texture2D::Texel(int x, int y) const {
    return _pixels[static_cast<size_t>(Index(detail::WrapTexelCoord(x, _width, WrapMode()),
                                             detail::WrapTexelCoord(y, _height, WrapMode())))];
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // The empty test has to come before the clamps, whose upper bound would be -1 for a 0x0
    // texture, below the lower one.
    if (!CheckReadable("GetPixel") || _pixels.empty()) return {};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(Index(x, y))];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

void Texture2D::SetPixel32(int x, int y, const Color32& color) {
    if (!CheckReadable("SetPixel")) return;
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;  // outside: nothing to write
    _pixels[static_cast<size_t>(Index(x, y))] = Masked(color);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    SetPixel32(x, y, Color32(color));
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable("GetPixels32")) return {};
    return _pixels;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (!CheckReadable("SetPixels32")) return;
    // A wrong count rejects the whole array before anything is written, so the old pixels stay
    // intact.
    if (pixels.size() != _pixels.size()) {
        Debug::LogError("Texture2D.SetPixels32: array size " + std::to_string(pixels.size()) +
                        " does not match the texture's " + std::to_string(_pixels.size()) + " pixels");
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) _pixels[i] = Masked(pixels[i]);
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels(0, 0, _width, _height);
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    SetPixels(0, 0, _width, _height, pixels);
}

// Each coordinate is clamped by itself, so a block hanging over the edge still returns its full
// size with edge pixels repeated: x = -1 with width 3 reads columns 0, 0 and 1.
std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (!CheckReadable("GetPixels") || _pixels.empty() || blockWidth <= 0 || blockHeight <= 0) return {};
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int j = 0; j < blockHeight; ++j) {
        int py = std::clamp(y + j, 0, _height - 1);
        for (int i = 0; i < blockWidth; ++i) {
            int px = std::clamp(x + i, 0, _width - 1);
            out.push_back(_pixels[static_cast<size_t>(Index(px, py))]);
        }
    }
    return out;
}

// Unlike the block read, this does not clamp: both checks run before the first write, so a refused
// call changes nothing. A block of zero width or height inside the texture is accepted with an
// empty array.
void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels) {
    if (!CheckReadable("SetPixels")) return;
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > _width ||
        y + blockHeight > _height) {
        Debug::LogError("Texture2D.SetPixels: block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                        std::to_string(blockWidth) + ", " + std::to_string(blockHeight) +
                        ") lies outside the texture");
        return;
    }
    if (pixels.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        Debug::LogError("Texture2D.SetPixels: array size " + std::to_string(pixels.size()) +
                        " does not match the block");
        return;
    }
    size_t k = 0;
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i)
            _pixels[static_cast<size_t>(Index(x + i, y + j))] = Masked(Color32(pixels[k++]));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear") || _pixels.empty()) return Color::Clear();
    // NaN and infinity have no texel to fall on, and a NaN would pass through the clamp below into
    // an undefined conversion to int.
    if (!std::isfinite(u) || !std::isfinite(v)) return Color::Clear();
    // The half-texel shift puts whole numbers on texel centres. With width 4, u = 0.5 gives 1.5,
    // an even blend of columns 1 and 2.
    float fx = u * static_cast<float>(_width) - 0.5f;
    float fy = v * static_cast<float>(_height) - 0.5f;
    // Floor, not truncation, keeps the fraction in the range from 0 to 1 for negative positions:
    // -0.5 gives texel -1 and fraction 0.5, and Texel then wraps the -1.
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    // Far-off coordinates would overflow int; wrapping makes their exact value irrelevant anyway.
    auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1.0e8f, 1.0e8f)); };
    int x0 = toInt(x0f), y0 = toInt(y0f);
    Color c00 = Texel(x0, y0), c10 = Texel(x0 + 1, y0), c01 = Texel(x0, y0 + 1), c11 = Texel(x0 + 1, y0 + 1);
    Color bottom = Color::LerpUnclamped(c00, c10, tx);
    Color top = Color::LerpUnclamped(c01, c11, tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

// Dropping readability is final, as no method here turns it back on; a later Apply is refused as
// well and does not raise the count.
void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    if (!CheckReadable("Apply")) return;
    ++_applyCount;
    // The pixels stay as the stand-in for the GPU copy that drawing samples.
    if (makeNoLongerReadable) _readable = false;
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, _format, _mipChain);
}

// Everything is checked before a member changes, so a failed call leaves the texture as it was.
// Readability and the apply count carry over.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (!CheckReadable("Reinitialize")) return false;
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Debug::LogError("Texture2D.Reinitialize: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return false;
    }
    _width = width;
    _height = height;
    _format = format;
    _mipChain = mipChain;
    // The format must already be the new one here, because Masked reads it to choose the cleared
    // colour.
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Masked(Color32(0, 0, 0, 0)));
    return true;
}

// Decodes level 0 only and ignores bytes past what it needs: a 2 x 2 RGB24 texture takes 12. Null
// or short data is refused before any pixel changes.
bool Texture2D::LoadRawTextureData(const uint8_t* data, size_t size) {
    if (!CheckReadable("LoadRawTextureData")) return false;
    size_t bpp = static_cast<size_t>(BytesPerPixel(_format));
    size_t need = _pixels.size() * bpp;
    if (!data || size < need) {
        Debug::LogError("LoadRawTextureData: not enough data provided (" + std::to_string(size) +
                        " bytes for " + std::to_string(need) + ")");
        return false;
    }
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const uint8_t* p = data + i * bpp;
        Color32 c;
        switch (_format) {
            case TextureFormat::RGBA32:
                c = {p[0], p[1], p[2], p[3]};
                break;
            case TextureFormat::ARGB32:
                c = {p[1], p[2], p[3], p[0]};
                break;
            case TextureFormat::RGB24:
                c = {p[0], p[1], p[2], 255};
                break;
            case TextureFormat::Alpha8:
                c = {255, 255, 255, p[0]};
                break;
            case TextureFormat::R8:
                c = {p[0], 0, 0, 255};
                break;
            // Each half is put together low byte first, so the result does not depend on the
            // machine's byte order. The values end up as 8-bit channels, so the extra precision of
            // the halves is not kept.
            case TextureFormat::RGBAHalf: {
                float ch[4];
                for (int k = 0; k < 4; ++k)
                    ch[k] = HalfToFloat(static_cast<uint16_t>(p[2 * k] | (p[2 * k + 1] << 8)));
                c = Color32(Color(ch[0], ch[1], ch[2], ch[3]));
                break;
            }
            // Alpha sits in the top nibble, then red, green and blue. Bytes 0x21 0xF3 make 0xF321,
            // which is alpha 255, red 51, green 34 and blue 17.
            case TextureFormat::ARGB4444: {
                uint16_t v = static_cast<uint16_t>(p[0] | (p[1] << 8));
                auto nib = [v](int shift) { return static_cast<uint8_t>(((v >> shift) & 0xF) * 17); };
                c = {nib(8), nib(4), nib(0), nib(12)};
                break;
            }
        }
        // Masked is not needed here, since each case above has already filled in the constants for
        // channels its format lacks.
        _pixels[i] = c;
    }
    return true;
}

// The inverse of LoadRawTextureData, so the channel order of the two switches must be changed
// together. A refused read returns no bytes.
std::vector<uint8_t> Texture2D::GetRawTextureData() const {
    if (!CheckReadable("GetRawTextureData")) return {};
    size_t bpp = static_cast<size_t>(BytesPerPixel(_format));
    std::vector<uint8_t> out(_pixels.size() * bpp);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        uint8_t* p = out.data() + i * bpp;
        const Color32& c = _pixels[i];
        switch (_format) {
            case TextureFormat::RGBA32:
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
                break;
            case TextureFormat::ARGB32:
                p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b;
                break;
            case TextureFormat::RGB24:
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
                break;
            case TextureFormat::Alpha8:
                p[0] = c.a;
                break;
            case TextureFormat::R8:
                p[0] = c.r;
                break;
            case TextureFormat::RGBAHalf: {
                Color f = c;
                float ch[4] = {f.r, f.g, f.b, f.a};
                for (int k = 0; k < 4; ++k) {
                    uint16_t h = FloatToHalf(ch[k]);
                    p[2 * k] = static_cast<uint8_t>(h & 0xFF);
                    p[2 * k + 1] = static_cast<uint8_t>(h >> 8);
                }
                break;
            }
            case TextureFormat::ARGB4444: {
                // Taking the upper nibble loses nothing for pixels stored through Masked, where
                // both nibbles are equal.
                uint16_t v = static_cast<uint16_t>(((c.a >> 4) << 12) | ((c.r >> 4) << 8) |
                                                   ((c.g >> 4) << 4) | (c.b >> 4));
                p[0] = static_cast<uint8_t>(v & 0xFF);
                p[1] = static_cast<uint8_t>(v >> 8);
                break;
            }
        }
    }
    return out;
}

// Copies the part where source and destination overlap. A rectangle reaching outside either one is
// logged, but the loops still run and skip the pixels that do not fit.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    if (!CheckReadable("ReadPixels")) return;
    RenderTexture* src = RenderTexture::Active();
    int srcW = src ? src->Width() : 0, srcH = src ? src->Height() : 0;
    // The origin is rounded down and the size to the nearest whole number, so a fractional
    // rectangle still maps to whole pixels.
    int sx = Mathf::FloorToInt(source.x), sy = Mathf::FloorToInt(source.y);
    int w = Mathf::RoundToInt(source.width), h = Mathf::RoundToInt(source.height);
    if (w <= 0 || h <= 0) return;
    w = std::min(w, kMaxTextureSize);
    h = std::min(h, kMaxTextureSize);
    if (src && (sx < 0 || sy < 0 || sx + w > srcW || sy + h > srcH))
        Debug::LogError("ReadPixels: reading pixels out of bounds of the current render target");
    if (destX < 0 || destY < 0 || destX + w > _width || destY + h > _height)
        Debug::LogError("ReadPixels: destination lies partly outside texture '" + Name() + "'");
    // The target's storage has to exist before its pixels are read in the loops.
    if (src && !src->IsCreated()) src->Create();
    for (int j = 0; j < h; ++j) {
        int ty = destY + j, ry = sy + j;
        if (ty < 0 || ty >= _height) continue;
        for (int i = 0; i < w; ++i) {
            // Source and destination advance together, so clipping does not shift the picture:
            // with destX = -2 and width 5, columns 0 to 2 receive source columns sx + 2 to sx + 4.
            int tx = destX + i, rx = sx + i;
            if (tx < 0 || tx >= _width) continue;
            Color32 c(0, 0, 0, 255);  // the headless screen
            if (src) {
                // Outside the source there is nothing to copy, so the destination pixel keeps its
                // old value.
                if (rx < 0 || ry < 0 || rx >= srcW || ry >= srcH) continue;
                c = src->Data()[static_cast<size_t>(ry * srcW + rx)];
            }
            _pixels[static_cast<size_t>(Index(tx, ty))] = Masked(c);
        }
    }
}

}  // namespace engine
