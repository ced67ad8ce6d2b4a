/*
 * Sets the curtain up through the fade panel, then hides it.
 */
#include "core/ui/scenes/TransitionController.h"

namespace core {

void TransitionController::Setup() {
    TweenFadeUI::Setup();
    Hide();
}

void TransitionController::Cleanup() {
    TweenFadeUI::Cleanup();
}

}  // namespace core
