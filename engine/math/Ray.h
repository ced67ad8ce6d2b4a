/*
 * A half-line whose constructor and SetDirection normalise the direction, so GetPoint can take a
 * true distance.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    constexpr Vector3 Origin() const { return origin; }
    constexpr Vector3 Direction() const { return direction; }
    void SetOrigin(const Vector3& o) { origin = o; }
    void SetDirection(const Vector3& d) { direction = d.Normalized(); }

    // Negative distances lie behind the origin. Assigning the direction field directly skips
    // normalising, and distances then scale with its length.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
