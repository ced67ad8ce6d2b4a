#include "location/ui/UseSpendableButtonUI.h"

#include "location/ui/UseSpendablesPanelUI.h"

namespace location {

void UseSpendableButtonUI::OnBeginDrag(engine::PointerEventData&) { BeginDrag(); }
void UseSpendableButtonUI::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void UseSpendableButtonUI::BeginDrag() {
    if (_dragging) return;
    _dragging = true;
    if (UseSpendablesPanelUI* p = panel.Get()) p->DoSpendableDragBegin(*this);
}

void UseSpendableButtonUI::EndDrag() {
    // A release without a drag (or a second release) uses nothing.
    if (!_dragging) return;
    _dragging = false;
    if (UseSpendablesPanelUI* p = panel.Get()) p->DoSpendableUsed(*this);
}

}  // namespace location
