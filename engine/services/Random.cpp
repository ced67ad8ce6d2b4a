#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    SetSeed(seed);
}

void Random::SetSeed(uint64_t seed) {
    uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
    // The all-zero state is the one state the generator never leaves.
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 (exact) reaches 1 itself.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: no modulo bias, usually one draw.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    if (static_cast<uint32_t>(m) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // The convex form gives min at t = 0 and max at t = 1 exactly and cannot overflow; the clamp
    // keeps rounding in between from stepping past either end.
    const float v = minInclusive * (1.0f - t) + maxInclusive * t;
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points too near the centre would lose their direction to rounding.
        float sq = v.SqrMagnitude();
        if (sq > 1e-4f && sq <= 1.0f) return v * (1.0f / std::sqrt(sq));
    }
}

Quaternion Random::Rotation() {
    // Shoemake's uniform unit quaternion.
    constexpr float kTwoPi = 6.28318531f;
    const float u1 = Value(), u2 = Value(), u3 = Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return {a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3),
            b * std::cos(kTwoPi * u3)};
}

}  // namespace engine
