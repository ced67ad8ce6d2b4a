#pragma once
#include "core/ui/panels/TweenFadeUI.h"

namespace session {

// The swipe-toss hint over the play scene. Stand-in: the collectible tutorial state that drives it
// is built with that state; here it is a plain fade panel so the scene UI can hold and set it up.
class SwipeTossTutorialUI : public core::TweenFadeUI {};

}  // namespace session
