#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace core {

struct ColorExtension {
    // "RRGGBB", or "RRGGBBAA" with alphaToo: upper-case, each channel round(c x 255) halves to
    // even. Channels outside 0..1 (HDR colours) are clamped first.
    static std::string GetHex(const engine::Color& color, bool alphaToo = false);
    // Reads "RRGGBB" or "RRGGBBAA" (no '#') pair by pair into the colour: a channel whose pair is
    // missing keeps its value; alpha is 1 unless the text has all 8 digits. Lower-case digits are
    // accepted; any other character counts -1 as a digit.
    static void SetHex(engine::Color& color, std::string_view hex);
    // One hex digit ('0'-'9', 'A'-'F'); outside 0..15 logs an error and gives '0'.
    static char IntToHex(int value);
    // The digit's value ('a'-'f' as 'A'-'F'); -1 for any other character.
    static int HexToInt(char digit);
    // A new texture of the render texture's size and the format, without mipmaps, holding its
    // pixels; the active render target is restored afterwards. Null for no render texture.
    static std::shared_ptr<engine::Texture2D> RenderTexture2D(engine::RenderTexture* renderTexture,
                                                              engine::TextureFormat format);
    // Interpolates hue (0..1, not wrapped), saturation, value and alpha; t is clamped to 0..1.
    static engine::Color LerpHSV(const engine::Color& from, const engine::Color& to, float t);
};

}  // namespace core

// The camera-texture overload of RenderTexture2D is in core/ColorExtensionCameraTexture.h: it
// needs the engine's device-camera texture, which is not there yet.
