#pragma once
#include "core/ui/panels/TweenFadeUI.h"

namespace session {

// The guest's preview banner of a game scene. Stand-in: the preview state that fills it is built
// with that state; here it is a plain fade panel so the scene UI can hold and set it up.
class PreviewModeUI : public core::TweenFadeUI {};

}  // namespace session
