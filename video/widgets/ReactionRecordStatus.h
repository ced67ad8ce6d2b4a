#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace video {

// The recording indicator: a circle that blinks while on, stays lit in the off colour while off.
class ReactionRecordStatus : public engine::Component {
public:
    engine::Ref<engine::Image> Circle;
    engine::Color OnColor = engine::Color(1, 0, 0, 1);
    engine::Color OffColor = engine::Color(1, 1, 1, 1);

    static constexpr float BlinkInterval = 0.25f;

    // Shows the indicator in the on colour, the circle lit at once, then toggling every 0.25 s.
    void ShowOn();
    // Shows the indicator with a steady circle in the off colour.
    void ShowOff();
    // Stops blinking and hides the indicator.
    void Disable();

    void WhenCreated() override;

private:
    engine::Routine BlinkCR();
    void StopBlinking();

    engine::Ref<engine::SceneObject> _circleSceneObject;
    engine::RoutineHandle _blink;
};

}  // namespace video
