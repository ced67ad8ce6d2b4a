/*
 * Fills the button's image over recordingDuration seconds after a press and raises an event at
 * either end, whenever the pointer is released. _fillRoutine blocks a second press, and _fillRun
 * tells a fill that Reset has let go from the current one.
 */
#include "video/widgets/ReactionRecordButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace video {

void ReactionRecordButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (_fillRoutine) return;
    ++_fillRun;
    _fillRoutine = StartRoutine(FillCR());
}

engine::Routine ReactionRecordButton::FillCR() {
    const int run = _fillRun;
    if (onButtonDown) onButtonDown();
    const double start = engine::Time::GameTime();
    while (true) {
        // A duration of zero or less gives 2, which ends the fill on its first pass without a
        // division.
        const double ratio = recordingDuration > 0 ? (engine::Time::GameTime() - start) / recordingDuration : 2.0;
        if (ratio > 1) {
            SetFill(0);
            // If run 1 is reset (2) and a new press follows (3), run 1 ends with 1 != 3 and leaves
            // the newer handle alone.
            if (run == _fillRun) _fillRoutine = {};
            if (onButtonUp) onButtonUp();
            co_return;
        }
        SetFill(static_cast<float>(ratio));
        co_await engine::NextFrame{};
    }
}

void ReactionRecordButton::Reset() {
    SetFill(0);
    // The fill goes on; only this button forgets it, so a new press may start another.
    _fillRoutine = {};
    ++_fillRun;
}

void ReactionRecordButton::SetFill(float amount) {
    if (engine::Image* image = fillImage.Get()) image->SetFillAmount(amount);
}

}  // namespace video
