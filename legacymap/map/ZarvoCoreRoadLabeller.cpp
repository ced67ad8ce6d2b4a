/*
 * Extends road naming with hidden labels for unnamed roads and with removal by distance. A removed
 * road leaves Roads entirely, so a later segment of that name gets a fresh label.
 */
#include "legacymap/map/ZarvoCoreRoadLabeller.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace legacymap {

void ZarvoCoreRoadLabeller::NameRoad(engine::SceneObject* roadObject, const engine::maps::Segment& segment) {
    const bool known = Roads.count(segment.Metadata.Name) > 0;
    RoadLabeller::NameRoad(roadObject, segment);
    // Only the segment that first creates the unnamed entry hides its label; later ones just add
    // to it.
    if (known || !segment.Metadata.Name.empty()) return;
    auto it = Roads.find(segment.Metadata.Name);
    if (it != Roads.end())
        if (engine::Transform* label = it->second.Label.Get()) label->GetSceneObject()->SetActive(false);
}

void ZarvoCoreRoadLabeller::RoadsRemove(const engine::Vector3& center, float threshold) {
    // The names are copied first because RoadRemove erases from Roads, which would break a loop
    // running over the map itself.
    std::vector<std::string> names;
    for (const auto& [name, road] : Roads) names.push_back(name);
    for (const std::string& name : names) {
        engine::Transform* label = Roads.at(name).Label.Get();
        engine::Vector3 d = label ? label->Position() - center : engine::Vector3::Zero();
        // Height is ignored and the limit is inclusive: an offset of (30, 50, 40) counts as 50, so
        // a threshold of 50 keeps the road.
        d.y = 0;
        // A road whose label is gone has nothing left to show.
        if (!label || d.Magnitude() > threshold) RoadRemove(name);
    }
}

void ZarvoCoreRoadLabeller::RoadRemove(const std::string& name) {
    auto it = Roads.find(name);
    if (it == Roads.end()) return;
    engine::Transform* label = it->second.Label.Get();
    Roads.erase(it);
    if (label) engine::Destroy(label->GetSceneObject());
}

}  // namespace legacymap
