/*
 * Drives a recording light by switching a scene object on and off and tinting its image. Showing
 * it on starts an endless blink routine, and the other two states end that routine before they
 * settle the circle or hide everything.
 */
#include "video/widgets/ReactionRecordStatus.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace video {

void ReactionRecordStatus::WhenCreated() {
    if (engine::Image* circle = Circle.Get()) _circleSceneObject = circle->GetSceneObject();
    GetSceneObject()->SetActive(false);
}

void ReactionRecordStatus::ShowOn() {
    GetSceneObject()->SetActive(true);
    if (engine::Image* circle = Circle.Get()) circle->SetColor(OnColor);
    StopBlinking();
    _blink = StartRoutine(BlinkCR());
}

void ReactionRecordStatus::ShowOff() {
    GetSceneObject()->SetActive(true);
    StopBlinking();
    // The blink may have been stopped in its dark half, so the circle is switched on again here.
    if (engine::SceneObject* circle = _circleSceneObject.Get()) circle->SetActive(true);
    if (engine::Image* circle = Circle.Get()) circle->SetColor(OffColor);
}

void ReactionRecordStatus::Disable() {
    StopBlinking();
    GetSceneObject()->SetActive(false);
}

void ReactionRecordStatus::StopBlinking() {
    if (_blink) StopRoutine(_blink);
    _blink = {};
}

// Lit at 0 s, dark at 0.25 s, lit at 0.5 s; only StopBlinking ends the loop.
engine::Routine ReactionRecordStatus::BlinkCR() {
    bool shown = true;
    while (true) {
        if (engine::SceneObject* circle = _circleSceneObject.Get()) circle->SetActive(shown);
        co_await engine::WaitForSeconds{BlinkInterval};
        shown = !shown;
    }
}

}  // namespace video
