#pragma once
#include "legacymap/map/RoadLabeller.h"

namespace legacymap {

// The map view's road labeller: unnamed roads get a hidden label, and roads far from a point can
// be dropped.
class ZarvoCoreRoadLabeller : public RoadLabeller {
public:
    void NameRoad(engine::SceneObject* roadObject, const engine::maps::Segment& segment) override;
    // Removes every road whose label lies farther than `threshold` from `center` on x and z.
    virtual void RoadsRemove(const engine::Vector3& center, float threshold);
    void RoadRemove(const std::string& name);
    int GetRoadsCount() const { return static_cast<int>(Roads.size()); }
};

}  // namespace legacymap
