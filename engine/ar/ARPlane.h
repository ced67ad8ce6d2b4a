#pragma once
#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// One tracked plane on a scene object of its own: the object's pose is the plane's centre, its
// local x and z span `Size` (metres).
class ARPlane : public Component {
public:
    TrackableId GetTrackableId() const { return _trackableId; }
    void SetTrackableId(TrackableId id) { _trackableId = id; }
    PlaneAlignment Alignment() const { return _alignment; }
    void SetAlignment(PlaneAlignment alignment) { _alignment = alignment; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

private:
    TrackableId _trackableId = 0;
    PlaneAlignment _alignment = PlaneAlignment::HorizontalUp;
    Vector2 _size{1, 1};
};

}  // namespace engine
