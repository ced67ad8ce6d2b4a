/*
 * Converts between screen points and points on a UI rectangle by casting a ray from the screen and
 * meeting it with the rectangle's plane. The calls build on one another: the containment test asks
 * for a local point, which asks for a world point, which asks for the ray. A null rectangle or a
 * missed plane travels back up that chain as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
    if (cam) return cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100), Vector3::Forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    Vector3 p = cam->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    worldPoint = Vector3::Zero();
    if (!rect) return false;
    Ray ray = ScreenPointToRay(cam, screenPoint);
    Matrix4x4 m = rect->LocalToWorldMatrix();
    Vector3 normal = m.MultiplyVector(Vector3::Back());
    Vector3 origin = m.GetPosition();
    float along = Vector3::Dot(ray.direction, normal);
    // A ray nearly parallel to the plane has no usable crossing, and dividing by so small a value
    // would throw the point far away.
    if (std::fabs(along) < 1e-8f) return false;
    // Distance along the ray to the plane through the rect's origin. Without a camera the ray
    // starts at z = -100, so an unrotated rect at z = -150 gives -50, which is still accepted.
    float distance = Vector3::Dot(origin - ray.origin, normal) / along;
    // Without a camera the ray is a line through the screen; with one, only what lies ahead counts.
    if (cam && distance < 0) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    localPoint = Vector2::Zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    // The hit lies on the rect's own plane, so its local z is about zero and can be dropped.
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    engine::Rect r = rect->Rect();
    // Edges inclusive on both sides, so a point on a shared border hits both neighbours' test.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform*, const Canvas*) {
    return point;
}

engine::Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rectTransform, const Canvas*) {
    return rectTransform ? rectTransform->Rect() : engine::Rect{};
}

}  // namespace engine
