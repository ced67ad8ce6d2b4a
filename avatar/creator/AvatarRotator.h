#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class Collider;
class Transform;
}  // namespace engine

namespace avatar {

// The avatar's turntable: a drag across the screen area it covers turns the avatar's root about
// its local y axis; `ResetOrientation` turns it back to the angle it had when this was created.
class AvatarRotator : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    engine::Ref<engine::Transform> _rootAvatar;
    // Degrees per pixel per second of drag.
    float _sensitivity = 5;
    engine::Ref<engine::Camera> _camera;
    // A drag that starts on the avatar itself does not turn it.
    bool preventRotationOnAvatarDrag = false;

    void WhenCreated() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override { WhenDragBegins(eventData); }
    void OnDrag(engine::PointerEventData& eventData) override { WhenDragged(eventData); }
    void OnEndDrag(engine::PointerEventData& eventData) override { WhenDragEnds(eventData); }

    void WhenDragBegins(const engine::PointerEventData& eventData);
    void WhenDragged(const engine::PointerEventData& eventData);
    void WhenDragEnds(const engine::PointerEventData& eventData);

    // At once, or as a short eased turn along the shorter arc (a running one is left to go on).
    void ResetOrientation(bool isInstant);

    // A routine that ended without clearing its handle (its object was deactivated) no longer
    // counts, so the turntable never stays deaf to drags.
    bool _isResetting() const { return _resetCR && _resetCR.IsRunning(); }
    bool IsDragging() const { return _isDragging; }
    float OriginalEulerY() const { return _originalEulerY; }

private:
    engine::Routine ResetRoutine();
    void SetLocalY(float angle);

    engine::RoutineHandle _resetCR;
    bool _isDragging = false;
    float _originalEulerY = 0;
    engine::Ref<engine::Collider> _rootCollider;
};

}  // namespace avatar
