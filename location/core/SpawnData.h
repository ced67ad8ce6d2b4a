#pragma once
#include <array>

namespace location {

// Where and how a spawned object was placed.
struct SpawnData {
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    std::array<float, 3> scale{};
};

}  // namespace location
