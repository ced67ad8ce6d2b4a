#include "tutorials/TutorialElement.h"

#include "tutorials/TutorialRenderer.h"

namespace tutorials {

void TutorialElement::WhenCreated() {
    // Only a renderer's copy lies under a renderer, so the hooks never run on the screen.
    _isPresenting = GetComponentInParent<TutorialRenderer>(true) != nullptr;
    if (_isPresenting) OnPresent();
}

void TutorialElement::WhenDestroyed() {
    if (_isPresenting) OnDismiss();
}

}  // namespace tutorials
