#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's random generator: xoshiro128** seeded through splitmix64. Our own generator and our
// own mapping to ranges (not the standard distributions, whose output differs between standard
// libraries), so a seed gives the same sequence on every platform and run.
class Random {
public:
    explicit Random(uint64_t seed);
    void SetSeed(uint64_t seed);

    uint32_t NextUInt();
    // [0, 1], both ends included.
    float Value();
    // [min, max): min when max <= min. Unbiased over the whole span.
    int Range(int minInclusive, int maxExclusive);
    // Between min and max, both ends included (in either order).
    float Range(float minInclusive, float maxInclusive);

    // Uniform over the disc / ball of radius 1, and over the sphere's surface.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // A uniformly distributed rotation.
    Quaternion Rotation();

    // Fisher-Yates, drawing from this generator.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

private:
    uint32_t _state[4] = {};
};

}  // namespace engine
