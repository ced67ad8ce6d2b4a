#pragma once
#include "core/Constraint.h"
#include "engine/core/Component.h"

namespace core {

// Each frame looks at the main camera with the flagged axes held: a flagged coordinate of the
// look target is the object's own instead of the camera's (with `Y` it turns only about the
// vertical).
class LookAtCameraConstraint : public engine::Component {
public:
    core::Constraint Constraint;

    void EachFrame() override;

private:
    float x = 0, y = 0, z = 0;
};

}  // namespace core
