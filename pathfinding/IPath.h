#pragma once
#include <span>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"

namespace Zarvo::Pathfinding {

// A read-only list of points.
class IPath {
public:
    virtual ~IPath() = default;

    virtual std::span<const engine::Vector3> Points() const = 0;

    int Count() const { return static_cast<int>(Points().size()); }
    // An index outside the list is logged and reads as (0, 0, 0).
    engine::Vector3 operator[](int index) const {
        auto points = Points();
        if (index < 0 || index >= static_cast<int>(points.size())) {
            engine::Debug::LogError(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
            return engine::Vector3::Zero();
        }
        return points[static_cast<size_t>(index)];
    }
    auto begin() const { return Points().begin(); }
    auto end() const { return Points().end(); }
};

}  // namespace Zarvo::Pathfinding
