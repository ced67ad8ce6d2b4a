#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class CanvasScaler;
}  // namespace engine

namespace core {

// Shrinks a UI element's height as the phone is raised: full height when the camera looks
// straight down, MinimumHeight when it is held upright.
class PitchHelper : public engine::Component {
public:
    engine::Ref<engine::Transform> WorldCam;  // the camera node whose tilt is followed
    float MinimumHeight = 100;

    void WhenStarted() override;
    void EachFrame() override;
    // The height in canvas space between the children "BL" (t = 0) and "TR" (t = 1).
    float GetCanvasSpaceLerpedY(float t) const;

private:
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Vector3 v3Up{0, 1, 0};
    float fFullHeight = 0;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Transform> tBL;
    engine::Ref<engine::Transform> tTR;
};

}  // namespace core
