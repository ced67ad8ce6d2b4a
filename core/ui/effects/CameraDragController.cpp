/*
 * Moves its object across the ground by polling the mouse. The first held frame only stores the
 * pointer in `DragStart`; later frames step by the offset from it, and a release clears it.
 */
#include "core/ui/effects/CameraDragController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"

namespace core {

void CameraDragController::EachFrame() {
    if (engine::EventSystem* events = engine::EventSystem::Current();
        events && events->IsPointerOverGameObject())
        return;
    bool held = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1);
    engine::Vector3 mouse = engine::Input::MousePosition();
    engine::Vector2 pointer{mouse.x, mouse.y};
    if (DragStart) {
        if (!held) {
            DragStart.reset();
            return;
        }
        engine::Vector2 offset = pointer - *DragStart;
        // An offset of 100 at speed 0.5 and a frame time of 0.02 gives a step of 1 unit.
        float speed = engine::Mathf::Clamp(DragSpeed, 0.1f, 2.0f);
        engine::Vector3 step =
            engine::Vector3(offset.x, 0, offset.y) * speed * engine::Time::SmoothDeltaTime();
        engine::Transform* t = GetTransform();
        // Only the yaw is used, so a tilted object still moves level.
        engine::Quaternion heading = engine::Quaternion::Euler(0, t->EulerAngles().y, 0);
        t->SetPosition(t->Position() + heading * step);
    } else if (held) {
        DragStart = pointer;
    }
}

}  // namespace core
