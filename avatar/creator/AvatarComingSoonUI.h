#pragma once
#include "core/ui/panels/TweenFadeUI.h"

namespace avatar {

// The coming-soon panel of the creator (its help pages come with the meta-game screens).
class AvatarComingSoonUI : public core::TweenFadeUI {};

}  // namespace avatar
