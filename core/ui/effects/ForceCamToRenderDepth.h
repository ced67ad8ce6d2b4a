#pragma once
#include "engine/core/Component.h"

namespace core {

// When enabled, makes the camera on its object render a depth texture (logged without a camera).
class ForceCamToRenderDepth : public engine::Component {
public:
    void WhenEnabled() override;
};

}  // namespace core
