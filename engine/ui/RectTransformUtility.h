#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Conversions between screen points and rect transforms. The camera is the canvas's event
// camera: none for an overlay canvas (screen pixels are its world units), the canvas camera
// for camera-space and world-space canvases.
class RectTransformUtility {
public:
    // The ray a screen point casts: through the camera, or straight along +z without one.
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
    // Where the screen point's ray meets the rect's plane; false when it misses the plane (or
    // the plane lies behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);

    // Pixel snapping is a rendering nicety; headless it returns its input.
    static Vector2 PixelAdjustPoint(Vector2 point, const Transform* elementTransform, const Canvas* canvas);
    static engine::Rect PixelAdjustRect(const RectTransform* rectTransform, const Canvas* canvas);
};

}  // namespace engine
