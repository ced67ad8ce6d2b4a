/*
 * Provides a float colour for arithmetic and a byte colour for compact storage, with implicit
 * conversions between the two. Float colours are not clamped by arithmetic, so values above 1
 * survive until a step that clamps, such as the conversion to bytes. The HSV pair splits a colour
 * into hue, saturation and value and rebuilds it, with hue treated as a circle of length 1.
 * Interpolation comes in a clamped form that limits t and then calls the unclamped one.
 */
#pragma once
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear RGBA colour with float components, nominally in [0, 1] (HDR values may exceed 1).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // The engine's yellow is slightly warm, not pure (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    float operator[](int i) const {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
        }
        detail::ReportMathError("Invalid Color index!");
        return 0.0f;
    }
    // A bad index yields a per-thread dummy, so the write is dropped and the colour stays
    // unchanged.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
        }
        detail::ReportMathError("Invalid Color index!");
        return detail::ScratchFloat();
    }

    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    Color Linear() const {
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
    }
    Color Gamma() const {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
    }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, const Color& c) { return c * d; }
    friend constexpr Color operator/(const Color& c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    // Approximate, compared as a Vector4.
    friend constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
    constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Hue, saturation and value, each in [0, 1].
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Hue wraps; with hdr false the result is clamped to [0, 1]. Alpha is 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

// The largest channel picks a base of 0, 2 or 4 sixths of the hue circle, and the signed
// difference of the other two, divided by delta, shifts it by up to one sixth either way. (1, 0.5,
// 0) gives sector 0.5 and hue 0.083.
inline void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float max = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    // Black has max 0, where the ratio would be 0 / 0.
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue and would make the sector formulas divide by zero, so hue is reported as
    // 0.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    // Reds leaning towards blue give a negative sector: (1, 0, 0.5) yields -0.5, hue -0.083, which
    // wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
    // Adding 1 to a tiny negative hue can round to exactly 1, which is the same hue as 0.
    if (h >= 1.0f) h -= 1.0f;
}

// In each of six sectors one channel stays at v, one at p, and the third ramps through q (falling)
// or t (rising). Hue 0.25 with s = v = 1 gives h6 = 1.5, sector 1, f = 0.5, q = 0.5 and p = 0, so
// the result is (0.5, 1, 0).
inline Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c(v, v, v, 1.0f);
    if (s != 0.0f) {
        float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        int sector = Mathf::FloorToInt(h6);
        float f = h6 - static_cast<float>(sector);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // Repeat can return its upper bound 1 when a tiny negative hue rounds up, which makes
        // sector 6; the modulo maps that back to red.
        switch (sector % 6) {
            case 0:
                c = {v, t, p, 1.0f};
                break;
            case 1:
                c = {q, v, p, 1.0f};
                break;
            case 2:
                c = {p, v, t, 1.0f};
                break;
            case 3:
                c = {p, q, v, 1.0f};
                break;
            case 4:
                c = {t, p, v, 1.0f};
                break;
            default:
                c = {v, p, q, 1.0f};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

// 8-bit RGBA colour.
struct Color32 {
    // Alpha defaults to 0 here, so a default Color32 is fully transparent while a default Color is
    // opaque.
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel becomes round(clamp01(c) * 255), rounding half to even.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // Dividing by 255 mirrors ToByte, so a byte turned into a Color and back is unchanged.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    uint8_t operator[](int i) const {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
        }
        detail::ReportMathError("Invalid Color32 index!");
        return 0;
    }

    friend constexpr bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // Works on the bytes directly and truncates, so halfway from 0 to 255 is 127, whereas
    // converting a Color channel of 0.5 rounds 127.5 to 128. Going from 200 to 250 with t = 2
    // reaches 300 and is held at 255.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        auto ch = [t](uint8_t p, uint8_t q) {
            // Truncation as the engine does; clamped so extrapolation cannot wrap around.
            float v = static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t;
            // Clamp lets NaN through because both its comparisons fail, so NaN is caught first. An
            // infinite t on equal channels produces one, as 0 times infinity.
            if (std::isnan(v)) return uint8_t{0};
            return static_cast<uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
        };
        return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
    }

private:
    static uint8_t ToByte(float c) {
        if (std::isnan(c)) return 0;  // a NaN channel must not reach the integer conversion
        // Clamping before scaling keeps the product within 0..255, which the cast can represent.
        return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(c) * 255.0f));
    }
};

}  // namespace engine
