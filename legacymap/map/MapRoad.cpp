/*
 * Gathers piece midpoints from the road's segments and chooses one of them as the label's spot.
 * `Add` collects and picks, while `SetLabelPosition` decides whether the pick counts: with the
 * default flags the first placement stands, and later segments only lengthen the list.
 */
#include "legacymap/map/MapRoad.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "legacymap/map/MapLabel.h"
#include "legacymap/map/RoadMidpoints.h"

namespace legacymap {

MapRoad::MapRoad(std::string roadName, MapLabel* label, engine::SceneObject* segment, const engine::maps::Line& line)
    : _roadName(std::move(roadName)), _label(label) {
    Add(segment, line);
}

void MapRoad::Add(engine::SceneObject* segment, const engine::maps::Line& line) {
    // A line of fewer than two vertices has no piece to put the label on.
    if (line.Vertices.size() < 2 || !segment) return;
    roadmidpoints::Append(line, segment->GetTransform()->Position(), _lineMidPoints);
    // The mean itself can lie off the road, on a bend for instance, so a real midpoint is used:
    // with midpoints at x = 0, 2 and 10 the mean is 4, and the label goes to 2.
    const engine::Vector3* nearest = roadmidpoints::NearestToMean(_lineMidPoints);
    if (nearest) SetLabelPosition(*nearest);
}

void MapRoad::SetLabelPosition(const engine::Vector3& position) {
    if (isLabelPositionPlaced && !isAllowLabelPositionUpdate) return;
    if (_label) _label->GetTransform()->SetPosition(position);
    isLabelPositionPlaced = true;
}

engine::Vector3 MapRoad::GetLabelPosition() const {
    return _label ? _label->GetTransform()->Position() : engine::Vector3();
}

MapLabel* MapRoad::GetLabel() const { return _label.Get(); }

void MapRoad::Enable() {
    if (_label) _label->Enable();
}

void MapRoad::Disable() {
    if (_label) _label->Disable();
}

void MapRoad::Remove() {
    if (_label) engine::Destroy(_label->GetSceneObject());
}

}  // namespace legacymap
