/*
 * Drags a target across the screen with the first touch. A press fixes a depth and the offset from
 * the touched point to the target, moves reapply both to the new touch position, and a release
 * ends the drag. Frames with no target, camera or touch, or with a UI element selected, are
 * skipped.
 */
#include "location/ar/ARDragger.h"

#include "engine/ar/ARSessionOrigin.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "location/ar/ARInput.h"

namespace location {

void ARDragger::WhenCreated() {
    if (auto* origin = GetComponent<engine::ARSessionOrigin>()) _camera = origin->GetCamera();
}

// Needs a camera, which EachFrame checks before calling.
engine::Vector3 ARDragger::WorldPointAt(engine::Vector2 screenPosition) const {
    return _camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, _distance});
}

void ARDragger::EachFrame() {
    engine::Transform* t = target.Get();
    engine::Camera* camera = _camera.Get();
    if (!t || !camera || IsUIElementSelected() || engine::Input::TouchCount() < 1) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        engine::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0});
        if (requireRaycastHit) {
            auto* collider = t->GetSceneObject()->GetComponent<engine::Collider>();
            if (!collider) return;
            engine::RaycastHit hit;
            // The ray reaches 50 units, and the target's collider must be the one hit.
            _dragging = collider->Raycast(ray, hit, 50) && hit.collider == collider;
            _distance = hit.distance;
        } else {
            _dragging = true;
            _distance = engine::Vector3::Dot(t->Position() - camera->GetTransform()->Position(), ray.direction);
        }
        // Keeps the grabbed spot under the finger instead of jumping the target's centre to it. It
        // depends on the depth, so that must be set first.
        _offset = t->Position() - WorldPointAt(touch.position);
    } else if (touch.phase == engine::TouchPhase::Moved) {
        if (_dragging) t->SetPosition(WorldPointAt(touch.position) + _offset);
    } else if (touch.phase == engine::TouchPhase::Ended) {
        _dragging = false;
    }
}

}  // namespace location
