#pragma once
#include "chapters/goldencircle/GoldenCircleGameplayUI.h"

namespace chapters {

// The Kingdom HUD is the GoldenCircle HUD.
class KingdomGameplayUI : public GoldenCircleGameplayUI {};

}  // namespace chapters
