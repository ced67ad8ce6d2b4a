/*
 * Builds the style options for a map load from private material copies and the public road widths.
 * GetMapStyle makes the copies when there is no structure copy yet; otherwise it hands out the
 * ones it has. Calling CreateMaterialsCopies directly replaces all five.
 */
#include "legacymap/map/MapStyleCollection.h"

#include "engine/render/Material.h"

namespace legacymap {

namespace {

std::shared_ptr<engine::Material> CopyOf(const std::shared_ptr<engine::Material>& source) {
    return source ? engine::Material::Instantiate(*source) : nullptr;
}

}  // namespace

void MapStyleCollection::CreateMaterialsCopies() {
    _extrudedStructureMaterial = CopyOf(extrudedStructureMaterial);
    _roadMaterial = CopyOf(roadMaterial);
    _roadBorderMaterial = CopyOf(roadBorderMaterial);
    _regionMaterial = CopyOf(regionMaterial);
    _areaWaterMaterial = CopyOf(areaWaterMaterial);
}

engine::maps::GameObjectOptions MapStyleCollection::GetMapStyle() {
    if (!_extrudedStructureMaterial) CreateMaterialsCopies();
    engine::maps::GameObjectOptions options;
    // One copy serves walls, roofs and modelled structures, and one serves both kinds of water, so
    // an edit to either copy concerns every feature that uses it.
    options.ExtrudedStructureStyle.WallMaterial = _extrudedStructureMaterial;
    options.ExtrudedStructureStyle.RoofMaterial = _extrudedStructureMaterial;
    options.ModeledStructureStyle.Material = _extrudedStructureMaterial;
    options.RegionStyle.FillMaterial = _regionMaterial;
    options.AreaWaterStyle.FillMaterial = _areaWaterMaterial;
    options.LineWaterStyle.Material = _areaWaterMaterial;
    options.SegmentStyle.Material = _roadMaterial;
    options.SegmentStyle.BorderMaterial = _roadBorderMaterial;
    options.SegmentStyle.Width = roadWidth;
    options.SegmentStyle.BorderWidth = roadBorderWidth;
    return options;
}

}  // namespace legacymap
