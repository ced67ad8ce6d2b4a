/*
 * Decides whether pointers reach what lies under a mask: a mask that is not active and enabled
 * lets every point through, otherwise only points inside its rect pass, whatever its graphic.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic* Mask::GetGraphic() const {
    return GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    return IsActive() && GetGraphic() != nullptr;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

}  // namespace engine
