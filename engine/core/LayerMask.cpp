/*
 * Translates between layer names and indices and builds bit masks from names. The table is fetched
 * from the current engine's registry on each use, so no reference to it is kept between calls.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                          "",        "Water",         "UI"};
};
LayerNames& Names() {
    return Engine::Current().GetRegistry().Get<LayerNames>();
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3
    // of the initial table.
    if (name.empty()) return -1;
    auto& n = Names().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names().names[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("Layer index out of range: " + std::to_string(layer));
        return;
    }
    Names().names[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

}  // namespace engine
