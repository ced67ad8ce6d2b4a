#pragma once
#include <memory>

#include "engine/maps/MapTypes.h"

namespace engine {
class Material;
}

namespace legacymap {

// The map's style set: a material per feature kind and the road widths. The styles use private
// copies of the materials, made once, so that changing a loaded road never edits the shared asset.
class MapStyleCollection {
public:
    std::shared_ptr<engine::Material> extrudedStructureMaterial;
    std::shared_ptr<engine::Material> roadMaterial;
    std::shared_ptr<engine::Material> roadBorderMaterial;
    float roadWidth = 7;
    float roadBorderWidth = 0.1f;
    std::shared_ptr<engine::Material> regionMaterial;
    std::shared_ptr<engine::Material> areaWaterMaterial;

    // Each private copy becomes a new material copied from its public one (none stays none).
    void CreateMaterialsCopies();
    // The style options of a load; the copies are made first when there are none yet.
    engine::maps::GameObjectOptions GetMapStyle();

private:
    std::shared_ptr<engine::Material> _extrudedStructureMaterial;
    std::shared_ptr<engine::Material> _roadMaterial;
    std::shared_ptr<engine::Material> _roadBorderMaterial;
    std::shared_ptr<engine::Material> _regionMaterial;
    std::shared_ptr<engine::Material> _areaWaterMaterial;
};

}  // namespace legacymap
