/*
 * Groups road segments by name and gives each name one label. `AddRoadSegment` looks the name up:
 * a new one gets a label cloned from the template and its own `MapRoad`, a known one passes the
 * segment to its road. The list exists from `Setup` to `Cleanup`; outside that span adding,
 * searching and removing do nothing.
 */
#include "legacymap/map/MapRoadLabeller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "host/log/DeveloperLog.h"
#include "legacymap/map/MapLabel.h"

namespace legacymap {

namespace {

const engine::maps::Line& FirstLine(const engine::maps::Segment& segment) {
    static const engine::maps::Line none;
    return segment.Lines.empty() ? none : segment.Lines.front();
}

}  // namespace

MapRoadLabeller::MapRoadLabeller(const MapRoadLabeller& other)
    : core::ComponentSetup(other), _templateLabel(other._templateLabel), FaceTransform(other.FaceTransform) {
    // The copy has a list only if the original has one, so a copy of a set-up labeller can take
    // roads at once.
    if (other._roads) _roads.emplace();
}

void MapRoadLabeller::Setup() {
    ComponentSetup::Setup();
    _roads.emplace();
}

void MapRoadLabeller::Cleanup() {
    ComponentSetup::Cleanup();
    _roads.reset();
}

void MapRoadLabeller::Enable() {
    ComponentSetup::Enable();
    EnableRoads();
}

void MapRoadLabeller::Disable() {
    ComponentSetup::Disable();
    DisableRoads();
}

void MapRoadLabeller::EnableRoads() {
    if (!_roads) return;
    for (auto& road : *_roads) road->Enable();
}

void MapRoadLabeller::DisableRoads() {
    if (!_roads) return;
    for (auto& road : *_roads) road->Disable();
}

void MapRoadLabeller::AddRoadSegment(engine::SceneObject* segmentObject, const engine::maps::Segment& segment) {
    if (!_roads) return;
    if (MapRoad* road = GetRoadFromName(segment.Metadata.Name))
        UpdateRoad(*road, segmentObject, segment);
    else
        AddRoad(segmentObject, segment);
}

void MapRoadLabeller::AddRoad(engine::SceneObject* segmentObject, const engine::maps::Segment& segment) {
    const engine::maps::Line& line = FirstLine(segment);
    const std::string& name = segment.Metadata.Name;
    MapLabel* label = CreateLabel();
    if (!label) return;
    label->SetText(name);
    // Gives the new label the labeller's current state. `MapLabel::Enable` checks the text again,
    // so a road with an empty name stays disabled here.
    if (IsEnabled())
        label->Enable();
    else
        label->Disable();
    _roads->push_back(std::make_unique<MapRoad>(name, label, segmentObject, line));
}

void MapRoadLabeller::UpdateRoad(MapRoad& road, engine::SceneObject* segmentObject,
                                 const engine::maps::Segment& segment) {
    road.Add(segmentObject, FirstLine(segment));
}

MapLabel* MapRoadLabeller::CreateLabel() {
    if (!_templateLabel) {
        host::DeveloperLog::LogError("MapRoadLabeller: no label template is set", GetSceneObject());
        return nullptr;
    }
    MapLabel* label = engine::Instantiate(*_templateLabel, GetTransform());
    if (!label) return nullptr;
    label->FaceTransform = FaceTransform;
    label->Setup();
    return label;
}

MapRoad* MapRoadLabeller::GetRoadFromName(const std::string& name) {
    if (!_roads) return nullptr;
    // Names must match exactly, and segments with an empty name share one road.
    for (auto& road : *_roads)
        if (road->GetRoadName() == name) return road.get();
    return nullptr;
}

void MapRoadLabeller::RemoveRoadsOutside(const engine::Vector3& center, float radius) {
    if (!_roads) return;
    // Collected first and removed afterwards, because `RemoveRoad` erases from the list that the
    // loop walks.
    std::vector<MapRoad*> outside;
    for (auto& road : *_roads) {
        // A label destroyed from outside leaves nothing to show: its road goes too.
        const engine::Vector3 p = road->GetLabelPosition();
        // Height is left out: with the centre at the origin and a radius of 5, a label at (3, 90,
        // 4) is 5 away and stays, since only a greater distance removes it.
        if (!road->GetLabel() || std::hypot(p.x - center.x, p.z - center.z) > radius) outside.push_back(road.get());
    }
    for (MapRoad* road : outside) RemoveRoad(road);
}

void MapRoadLabeller::RemoveRoad(MapRoad* road) {
    if (!_roads) return;
    auto it = std::find_if(_roads->begin(), _roads->end(), [road](const auto& r) { return r.get() == road; });
    if (it == _roads->end()) return;
    // Taking ownership keeps the road alive past the erase until its label is destroyed; once this
    // returns, the caller's `road` pointer is no longer valid.
    std::unique_ptr<MapRoad> removed = std::move(*it);
    _roads->erase(it);
    removed->Remove();
}

}  // namespace legacymap
