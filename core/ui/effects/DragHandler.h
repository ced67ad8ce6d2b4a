#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace core {

// A pointer drag detector: a drag triggers once it has gone further than `dragTriggerDistance`
// within 60 degrees of that vector's direction, and again on every later drag event that still
// qualifies. Subclasses act in `OnDragTriggered`.
class DragHandler : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    engine::Vector2 dragTriggerDistance;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // Does nothing here.
    virtual void OnDragTriggered(bool triggered);

    // Whether a drag of `delta` from its start qualifies.
    bool Triggers(engine::Vector2 delta) const;

protected:
    engine::Vector2 downPosition;
};

}  // namespace core
