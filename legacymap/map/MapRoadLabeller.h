#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/maps/MapTypes.h"
#include "engine/math/Vector3.h"
#include "legacymap/map/MapRoad.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace legacymap {

class MapLabel;

// Puts one label over each named road of the loaded map: segments are grouped by road name, the
// label goes near the middle of the road's first segment, and roads whose label falls outside the
// loaded circle are removed.
class MapRoadLabeller : public core::ComponentSetup {
public:
    MapRoadLabeller() = default;
    // A copy keeps the settings; its road list starts empty (the labels stay with the original).
    MapRoadLabeller(const MapRoadLabeller& other);

    engine::Ref<MapLabel> _templateLabel;
    engine::Ref<engine::Transform> FaceTransform;

    // A new empty road list.
    void Setup() override;
    // Drops the road list.
    void Cleanup() override;
    // Base behaviour, then every road's label.
    void Enable() override;
    void Disable() override;

    virtual void AddRoadSegment(engine::SceneObject* segmentObject, const engine::maps::Segment& segment);

    // Removes every road whose label lies horizontally farther than `radius` from `center`.
    void RemoveRoadsOutside(const engine::Vector3& center, float radius);
    void RemoveRoad(MapRoad* road);
    MapRoad* GetRoadFromName(const std::string& name);
    MapLabel* CreateLabel();
    void EnableRoads();
    void DisableRoads();

    // The roads in order of first appearance; none outside Setup..Cleanup.
    const std::vector<std::unique_ptr<MapRoad>>* Roads() const { return _roads ? &*_roads : nullptr; }

private:
    void AddRoad(engine::SceneObject* segmentObject, const engine::maps::Segment& segment);
    void UpdateRoad(MapRoad& road, engine::SceneObject* segmentObject, const engine::maps::Segment& segment);

    std::optional<std::vector<std::unique_ptr<MapRoad>>> _roads;
};

}  // namespace legacymap
