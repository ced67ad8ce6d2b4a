/*
 * Animates the marker's scale from a single phase value: showing and hiding only set the sign of
 * the speed and enable the component, and the frame step does the rest.
 */
#include "location/core/TapPromptUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/EaseFunctions.h"

namespace location {

void TapPromptUI::ShowTapPrompt() {
    _speed = Speed;
    SetEnabled(true);
}

void TapPromptUI::HideTapPrompt() {
    _speed = -Speed;
    SetEnabled(true);
}

void TapPromptUI::EachFrame() {
    // The phase carries on from where it is, so hiding halfway through the growth shrinks from
    // there; a 0.1 s frame moves it by 0.3.
    _phase = engine::Mathf::Clamp01(_phase + _speed * engine::Engine::Current().DeltaTime());
    const float size = engine::EaseFunctions::Evaluate(engine::Ease::OutBack, _phase);
    if (engine::Transform* t = GetTransform()) t->SetLocalScale({size, size, size});
    if (_phase <= 0) {
        _speed = 0;
        SetEnabled(false);
    }
}

}  // namespace location
