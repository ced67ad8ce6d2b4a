#pragma once
#include "engine/core/Component.h"

namespace core {

// Each frame copies the main camera's position and rotation (nothing without a main camera).
class ConstrainTransformToCamera : public engine::Component {
public:
    void EachFrame() override;
};

}  // namespace core
