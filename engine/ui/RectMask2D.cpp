/*
 * Works out the padded clipping rect in local space and lets pointers through only inside it,
 * edges included, while the mask is active and enabled.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

engine::Rect RectMask2D::ClipRect() const {
    RectTransform* rt = GetRectTransform();
    engine::Rect r = rt ? rt->Rect() : engine::Rect{};
    // Left and bottom move inwards by adding, right and top by subtracting: x from -50 to 50 with
    // left 10 and right 20 becomes -40 to 30.
    return engine::Rect::MinMaxRect(r.XMin() + _padding.x, r.YMin() + _padding.y, r.XMax() - _padding.z,
                                    r.YMax() - _padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint,
                                                                  eventCamera, local))
        return false;
    engine::Rect r = ClipRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace engine
