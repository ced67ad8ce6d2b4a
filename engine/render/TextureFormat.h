#pragma once

namespace engine {

// Pixel layouts a texture can declare. Pixels are always held as 8-bit RGBA in memory; the format
// decides which channels survive a write and how raw bytes are laid out.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8, R8, RGBAHalf, ARGB4444 };

// How a texture is sampled between texels.
enum class FilterMode { Point, Bilinear, Trilinear };

// How sampling treats coordinates outside [0, 1].
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// The largest width or height a texture may have.
inline constexpr int kMaxTextureSize = 16384;

// Bytes per pixel in a format's raw layout.
int BytesPerPixel(TextureFormat format);

}  // namespace engine
