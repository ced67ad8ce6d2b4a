/*
 * Converts colours to and from hex text, blends them through hue, saturation and value, and copies
 * a render texture into an ordinary texture. Hex output is built by AppendChannel one channel at a
 * time; hex input is read by Pair, which relies on HexToInt for each digit. The texture copy
 * switches the engine's active render target while it runs.
 */
#include "core/ColorExtension.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace core {

namespace {
constexpr const char* kDigits = "0123456789ABCDEF";

// Clamping first keeps v within 0..255, so two digits are enough: 0.5 gives 127.5, rounds to 128
// and appends "80".
void AppendChannel(std::string& out, float c) {
    int v = engine::Mathf::RoundToInt(engine::Mathf::Clamp01(c) * 255.0f);
    out += kDigits[(v >> 4) & 0xF];
    out += kDigits[v & 0xF];
}

// The caller must make sure that at + 1 is still inside the text. "80" gives (8 * 16 + 0) / 255,
// about 0.502.
float Pair(std::string_view hex, size_t at) {
    return static_cast<float>(ColorExtension::HexToInt(hex[at]) * 16 +
                              ColorExtension::HexToInt(hex[at + 1])) /
           255.0f;
}
}  // namespace

std::string ColorExtension::GetHex(const engine::Color& color, bool alphaToo) {
    std::string out;
    AppendChannel(out, color.r);
    AppendChannel(out, color.g);
    AppendChannel(out, color.b);
    if (alphaToo) AppendChannel(out, color.a);
    return out;
}

void ColorExtension::SetHex(engine::Color& color, std::string_view hex) {
    // Each size test lets a channel through only when both of its digits are present: with seven
    // digits r, g and b are read, the seventh is ignored and alpha becomes 1.
    if (hex.size() > 1) color.r = Pair(hex, 0);
    if (hex.size() > 3) color.g = Pair(hex, 2);
    if (hex.size() > 5) color.b = Pair(hex, 4);
    if (hex.size() > 7)
        color.a = Pair(hex, 6);
    else
        color.a = 1.0f;
}

char ColorExtension::IntToHex(int value) {
    if (value < 0 || value > 15) {
        engine::Debug::LogError("IntToHex: " + std::to_string(value) + " is not a hex digit value");
        return '0';
    }
    return kDigits[value];
}

int ColorExtension::HexToInt(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

std::shared_ptr<engine::Texture2D> ColorExtension::RenderTexture2D(engine::RenderTexture* renderTexture,
                                                                   engine::TextureFormat format) {
    if (!renderTexture) {
        engine::Debug::LogError("RenderTexture2D: no render texture");
        return nullptr;
    }
    // ReadPixels takes its data from the active target, so the source has to be active during the
    // copy; the earlier target is remembered to be put back.
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(renderTexture);
    auto texture =
        std::make_shared<engine::Texture2D>(renderTexture->Width(), renderTexture->Height(), format, false);
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(renderTexture->Width()),
                                     static_cast<float>(renderTexture->Height())),
                        0, 0);
    texture->Apply();
    engine::RenderTexture::SetActive(previous);
    return texture;
}

// Hues 0.9 and 0.1 at t = 0.5 give 0.5, passing through the middle of the range and not across 0.
engine::Color ColorExtension::LerpHSV(const engine::Color& from, const engine::Color& to, float t) {
    float h1, s1, v1, h2, s2, v2;
    engine::Color::RGBToHSV(from, h1, s1, v1);
    engine::Color::RGBToHSV(to, h2, s2, v2);
    t = engine::Mathf::Clamp01(t);
    // The angle interpolation reads its inputs as degrees, so between hues of 0..1 it never wraps.
    float h = engine::Mathf::LerpAngle(h1, h2, t);
    float s = engine::Mathf::Lerp(s1, s2, t);
    float v = engine::Mathf::Lerp(v1, v2, t);
    engine::Color c = engine::Color::HSVToRGB(h, s, v);
    // The HSV values carry no alpha, so it is blended separately from the two inputs.
    c.a = engine::Mathf::Lerp(from.a, to.a, t);
    return c;
}

}  // namespace core
