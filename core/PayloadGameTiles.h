#pragma once
#include <optional>
#include <vector>

#include "core/PayloadGameTile.h"

namespace backend {
struct PayloadAppData;
}

namespace core {

// The game selector's tiles: one per game of the app data, ordered by display index; games with
// the same index keep the app data's order. Made without app data, there are none at all.
struct PayloadGameTiles {
    std::optional<std::vector<PayloadGameTile>> games;

    PayloadGameTiles() = default;
    // Games without a definition have no id to open and are left out, and so is a repeated id.
    // Built by the app data manager (core/app/PayloadGameTiles.cpp), the one that reads app data.
    explicit PayloadGameTiles(const backend::PayloadAppData& appData);
};

}  // namespace core
