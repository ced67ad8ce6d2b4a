#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names (per engine). Layers 0, 1, 2, 4 and 5 have the built-in
// names "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI"; the others are unnamed until
// the game names them.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);      // empty for an unnamed or invalid layer
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
