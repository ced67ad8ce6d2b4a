#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace core {

// Each frame places the lantern front and the light disk on the line from the object towards the
// main camera, `offsetLantern` and `offsetLight` units out (nothing without a main camera).
class LanternController : public engine::Component {
public:
    engine::Ref<engine::Transform> lanternFront;
    engine::Ref<engine::Transform> lightDisk;
    float offsetLantern = 0.0001f;
    float offsetLight = 0.01f;

    void EachFrame() override;
};

}  // namespace core
