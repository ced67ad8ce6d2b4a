#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/maps/MapTypes.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace legacymap {

class MapLabel;

// One named road of the loaded map: its label and the midpoints of every line piece of its
// segments, in order of arrival.
class MapRoad {
public:
    MapRoad(std::string roadName, MapLabel* label, engine::SceneObject* segment, const engine::maps::Line& line);

    // Adds the line's piece midpoints (lifted to the ground at the segment object's position) and
    // places the label at the midpoint nearest their mean, unless it is placed already.
    void Add(engine::SceneObject* segment, const engine::maps::Line& line);
    void SetLabelPosition(const engine::Vector3& position);
    engine::Vector3 GetLabelPosition() const;
    const std::string& GetRoadName() const { return _roadName; }
    MapLabel* GetLabel() const;
    void Enable();
    void Disable();
    // Destroys the label's object.
    void Remove();

    bool isAllowLabelPositionUpdate = false;
    bool isLabelPositionPlaced = false;

private:
    std::string _roadName;
    engine::Ref<MapLabel> _label;
    std::vector<engine::Vector3> _lineMidPoints;
};

}  // namespace legacymap
