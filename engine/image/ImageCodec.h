#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

// Image file kinds told apart by their leading bytes. Only PNG and JPEG decode; the others are
// named so that a failure can say what was actually received (servers hand out WEBP and GIF).
enum class ImageFormat { Unknown, Png, Jpeg, Webp, Gif, Bmp, Tiff, Heif };

ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);
std::string_view ImageFormatName(ImageFormat format);

// The texture as an 8-bit RGBA PNG. The texture's top row (its last row in memory) becomes the
// image's first row, so the file looks as the texture does. Empty, with an error logged, for an
// unreadable or empty texture.
std::vector<uint8_t> EncodePng(const Texture2D& texture);

// One image of `EncodePngs`: the file, or the error `EncodePng` would log for it.
struct PngEncoding {
    std::vector<uint8_t> bytes;
    std::string error;
};
// `EncodePng` of each texture, encoded side by side on up to `maxThreads` threads (the caller's
// among them) and returned in order once all are done. Nothing is logged: `TakeEncodedPng` logs
// an image's error when the caller reaches it, as `EncodePng` would have. The textures must not
// change while this runs.
std::vector<PngEncoding> EncodePngs(std::span<const Texture2D* const> textures, int maxThreads = 4);
std::vector<uint8_t> TakeEncodedPng(PngEncoding& encoding);

// A new RGBA32 texture from PNG or JPEG bytes (chosen by signature), rows flipped to the
// texture's bottom-up order. Null, with an error logged that names the format, for anything else
// or for a damaged file.
std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes);
std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> bytes);
std::shared_ptr<Texture2D> DecodeJpeg(std::span<const uint8_t> bytes);

// Replaces the texture's size and pixels with the image's, as an engine's LoadImage does: the
// format becomes RGBA32 (PNG) or RGB24 (JPEG) and the pixels are uploaded. On failure the texture
// is left as an 8x8 placeholder and false is returned, so callers that check the size see that
// nothing usable arrived.
bool LoadImage(Texture2D& texture, std::span<const uint8_t> bytes, bool markNonReadable = false);

}  // namespace engine
