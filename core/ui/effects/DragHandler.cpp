/*
 * Remembers where a drag began and measures every later drag event from that point, not from the
 * previous event.
 */
#include "core/ui/effects/DragHandler.h"

#include "engine/ui/PointerEventData.h"

namespace core {

void DragHandler::OnBeginDrag(engine::PointerEventData& eventData) {
    downPosition = eventData.position;
}

void DragHandler::OnDrag(engine::PointerEventData& eventData) {
    if (Triggers(eventData.position - downPosition)) OnDragTriggered(true);
}

void DragHandler::OnDragTriggered(bool) {}

bool DragHandler::Triggers(engine::Vector2 d) const {
    float length = d.Magnitude();
    float trigger = dragTriggerDistance.Magnitude();
    // No movement or no direction to move in: nothing to compare.
    if (length <= 0 || trigger <= 0) return false;
    float dot = engine::Vector2::Dot(dragTriggerDistance / trigger, d / length);
    // `dot` is the cosine of the angle between the two directions, and `dot * length` the distance
    // covered along the trigger's. With a trigger of (100, 0), a drag of (120, 50) covers 120 and
    // qualifies.
    return dot > 0.5f && trigger < dot * length;
}

}  // namespace core
