#pragma once
#include "core/ui/panels/TweenFadeUI.h"

namespace engine {
class Transform;
}

namespace location {

// The "move your phone" animation shown while AR looks for a surface: a plain fade panel.
class PlaneDetectAnimationUI : public core::TweenFadeUI {
public:
    static PlaneDetectAnimationUI* Create(engine::Transform* parent);
};

}  // namespace location
