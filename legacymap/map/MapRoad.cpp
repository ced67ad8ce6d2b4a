#include "legacymap/map/MapRoad.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "legacymap/map/MapLabel.h"

namespace legacymap {

MapRoad::MapRoad(std::string roadName, MapLabel* label, engine::SceneObject* segment, const engine::maps::Line& line)
    : _roadName(std::move(roadName)), _label(label) {
    Add(segment, line);
}

void MapRoad::Add(engine::SceneObject* segment, const engine::maps::Line& line) {
    // A line of fewer than two vertices has no piece to put the label on.
    if (line.Vertices.size() < 2 || !segment) return;
    const engine::Vector3 origin = segment->GetTransform()->Position();
    for (size_t k = 0; k + 1 < line.Vertices.size(); ++k) {
        const engine::Vector3 a = engine::Vector3(line.Vertices[k].x, 0, line.Vertices[k].y) + origin;
        const engine::Vector3 b = engine::Vector3(line.Vertices[k + 1].x, 0, line.Vertices[k + 1].y) + origin;
        _lineMidPoints.push_back((a + b) * 0.5f);
    }
    engine::Vector3 mean;
    for (const engine::Vector3& p : _lineMidPoints) mean = mean + p;
    mean = mean / static_cast<float>(_lineMidPoints.size());
    const engine::Vector3* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Vector3& p : _lineMidPoints) {
        const float d = engine::Vector3::Distance(p, mean);
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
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
