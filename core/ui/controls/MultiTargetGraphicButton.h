#pragma once
#include "engine/ui/Button.h"

namespace core {

// A button that tints every graphic on its object and its children, not just its target: each
// state change cross-fades them all to the state's colour of the button's colour settings (alpha
// included, on unscaled time, over the fade duration or at once).
class MultiTargetGraphicButton : public engine::Button {
protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace core
