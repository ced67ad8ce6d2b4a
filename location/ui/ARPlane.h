#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace location {

// A surface the device's plane detection found; its scene object's pose is the plane's centre
// and `Size` its extent (metres) in the plane.
class ARPlane : public engine::Component {
public:
    engine::Vector2 Size() const { return _size; }
    void SetSize(engine::Vector2 size) { _size = size; }

private:
    engine::Vector2 _size{1, 1};
};

}  // namespace location
