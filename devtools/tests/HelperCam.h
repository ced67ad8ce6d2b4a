#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace devtools {

// A fly camera for looking around a scene: W/S, A/D and Q/E move it along its own axes, the
// right mouse button held turns it.
class HelperCam : public engine::Component {
public:
    float speed = 1;  // units per second
    engine::Vector3 vLastMousePos;  // the mouse position of the previous frame while turning

    // The angle brought into -180 .. 180 (in steps of 360), then clamped to min .. max.
    static float ClampedAngle(float angle, float min, float max);

    void EachFrame() override;
};

}  // namespace devtools
