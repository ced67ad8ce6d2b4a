#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// An on-screen stick: a press on its rect and a drag move the knob, and the direction is the
// knob's offset over `movementRange` pixels, each axis clamped to −1..1. Letting go (or `Release`
// from code) puts it back to the centre. `SetDirection` holds it at a direction without a
// pointer (the host simulator, tests).
class OnScreenStick : public UIBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float movementRange = 100;
    // The knob that follows the direction (optional).
    Ref<RectTransform> knob;

    Vector2 Direction() const { return _direction; }
    void SetDirection(Vector2 direction);
    // Back to the centre, as when the finger is lifted.
    void Release();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void WhenDisabled() override;

private:
    void Follow(const PointerEventData& eventData);
    Vector2 _direction;
};

}  // namespace engine
