/*
 * Scales a UI element's height each frame by the tilt of a camera and maps a 0 to 1 value to a
 * height between two child markers. The start hook caches the full height and the nodes that the
 * other methods rely on.
 */
#include "core/PitchHelper.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace core {

void PitchHelper::WhenStarted() {
    rectTrans = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (engine::RectTransform* r = rectTrans.Get()) fFullHeight = r->Rect().height;
    canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    tBL = GetTransform()->Find("BL");
    tTR = GetTransform()->Find("TR");
    if (!WorldCam) SetEnabled(false);
}

void PitchHelper::EachFrame() {
    engine::Transform* cam = WorldCam.Get();
    engine::RectTransform* r = rectTrans.Get();
    if (!cam || !r) return;
    // The absolute y of the camera's up vector: with a full height of 300 and a minimum of 100,
    // 0.5 gives 200.
    float b = std::fabs(engine::Vector3::Dot(cam->Up(), v3Up));
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                 (1 - b) * fFullHeight + b * MinimumHeight);
}

float PitchHelper::GetCanvasSpaceLerpedY(float t) const {
    engine::CanvasScaler* scaler = canvasScaler.Get();
    engine::Transform* bl = tBL.Get();
    engine::Transform* tr = tTR.Get();
    if (!scaler || !bl || !tr) return 0;
    engine::Transform* space = scaler->GetTransform();
    float yBL = space->InverseTransformPoint(bl->Position()).y;
    float yTR = space->InverseTransformPoint(tr->Position()).y;
    // Half the reference height is added: markers at -400 and 200, t = 0.5 and a reference height
    // of 1000 give -100 + 500 = 400.
    return engine::Mathf::Lerp(yBL, yTR, t) + scaler->ReferenceResolution().y / 2;
}

}  // namespace core
