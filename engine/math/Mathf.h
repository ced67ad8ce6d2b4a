#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

namespace detail {
// Out-of-range component access is reported through the engine log; these live in Mathf.cpp so
// that the log header stays out of every header that touches a vector.
void ReportMathError(const char* message);
// A per-thread dummy that out-of-range writes land in, so a bad index never corrupts a component.
float& ScratchFloat();
int& ScratchInt();

template <class T>
inline constexpr bool kArithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
}  // namespace detail

// Scalar helpers with the game engine's semantics: single precision, clamped interpolation, angles
// in degrees, half-to-even rounding.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = 0.0174532924f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive (denormal) float, as the engine defines its epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // --- basic ---
    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Empty lists give 0, as the engine's params overloads do.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    // Mixed argument types (Max(0, someFloat)) resolve to float as they would in C#, and to int when
    // every argument is integral; without these the int/float overloads are ambiguous.
    template <class A, class B>
    requires(detail::kArithmetic<A>&& detail::kArithmetic<B>) static constexpr auto Min(A a, B b) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return Min(static_cast<int>(a), static_cast<int>(b));
        else
            return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <class A, class B>
    requires(detail::kArithmetic<A>&& detail::kArithmetic<B>) static constexpr auto Max(A a, B b) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return Max(static_cast<int>(a), static_cast<int>(b));
        else
            return Max(static_cast<float>(a), static_cast<float>(b));
    }
    template <class T>
    requires detail::kArithmetic<T>
    static auto Abs(T v) {
        if constexpr (std::is_integral_v<T>)
            return Abs(static_cast<int>(v));
        else
            return Abs(static_cast<float>(v));
    }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    template <class V, class A, class B>
    requires(detail::kArithmetic<V>&& detail::kArithmetic<A>&&
                 detail::kArithmetic<B>) static constexpr auto Clamp(V value, A min, B max) {
        if constexpr (std::is_integral_v<V> && std::is_integral_v<A> && std::is_integral_v<B>)
            return Clamp(static_cast<int>(value), static_cast<int>(min), static_cast<int>(max));
        else
            return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // 1 for zero and positive values.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // --- rounding ---
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Half to even, independent of the floating-point environment's rounding mode.
    static float Round(float f) {
        float lower = std::floor(f);
        float diff = f - lower;  // exact for floats
        if (diff > 0.5f) return lower + 1.0f;
        if (diff < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    // Saturating conversions (NaN gives 0): out-of-range values must not be undefined behaviour.
    static int ToIntSaturated(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
    static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }

    // --- functions ---
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float b) { return std::log(f) / std::log(b); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // --- interpolation ---
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Returns 0 when a == b rather than dividing by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // --- wrapping and angles (degrees) ---
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Critically damped spring towards target (never overshoots). Velocity is carried by the caller.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // --- powers of two (non-positive input: false / 0) ---
    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    // --- colour space (exact sRGB curve) ---
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};

}  // namespace engine
