#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace location {

class UseSpendablesPanelUI;

// One unit of a spendable on the use-spendables panel: dragging it starts a throw, releasing it
// uses the unit (the button then goes away).
class UseSpendableButtonUI : public engine::Component, public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
public:
    std::string spendableId;
    engine::Ref<UseSpendablesPanelUI> panel;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The same, without pointer data (host simulator, tests).
    void BeginDrag();
    void EndDrag();

private:
    bool _dragging = false;
};

}  // namespace location
