#pragma once
#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable control: a left click (or submit) raises `onClick` while it is active and
// interactable. A non-interactable button still catches the pointer; it just does nothing.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Delegate<void()> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
};

}  // namespace engine
