/*
 * Hands pointer events on to the delegates that are set, and turns the enter and exit pair into a
 * repeated hover report. Entering registers `PointerOverUpdate` with the update manager, and exit
 * or cleanup takes it off again, so all three must bind the same method.
 */
#include "legacymap/map/MapGroundManager.h"

#include "core/UpdateManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace legacymap {

void MapGroundManager::Cleanup() {
    ComponentSetup::Cleanup();
    // Cleanup may come while the pointer is still over the ground, before an exit event has ended
    // the updates.
    if (core::UpdateManager* manager = core::UpdateManager::Instance())
        manager->UnregisterUpdate(engine::Bind(this, &MapGroundManager::PointerOverUpdate));
}

void MapGroundManager::SetPosition(const engine::Vector3& position) { GetTransform()->SetPosition(position); }

void MapGroundManager::OnPointerEnter(engine::PointerEventData&) {
    if (core::UpdateManager* manager = core::UpdateManager::InstanceLazy())
        manager->RegisterUpdate(engine::Bind(this, &MapGroundManager::PointerOverUpdate));
}

void MapGroundManager::OnPointerExit(engine::PointerEventData&) {
    if (core::UpdateManager* manager = core::UpdateManager::Instance())
        manager->UnregisterUpdate(engine::Bind(this, &MapGroundManager::PointerOverUpdate));
}

void MapGroundManager::PointerOverUpdate() {
    if (onPointerOver) {
        // An update carries no event data, so the position is read from the input, without its z.
        const engine::Vector3 mouse = engine::Input::MousePosition();
        onPointerOver(engine::Vector2(mouse.x, mouse.y));
    }
}

void MapGroundManager::OnPointerDown(engine::PointerEventData& eventData) {
    if (onPointerDown) onPointerDown(eventData.position);
}

void MapGroundManager::OnPointerUp(engine::PointerEventData& eventData) {
    if (onPointerUp) onPointerUp(eventData.position);
}

void MapGroundManager::OnDrag(engine::PointerEventData& eventData) {
    if (onDrag) onDrag(eventData.position);
}

}  // namespace legacymap
