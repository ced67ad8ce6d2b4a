#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace video {

// Tap to record: a press fills the image over `recordingDuration` seconds of game time, then the
// fill empties and `onButtonUp` is raised. Releasing the pointer changes nothing, so a recording
// started here always lasts the full duration.
class ReactionRecordButton : public engine::Component, public engine::IPointerDownHandler {
public:
    float recordingDuration = 2;
    engine::Ref<engine::Image> fillImage;
    engine::Delegate<void()> onButtonDown;
    engine::Delegate<void()> onButtonUp;

    // Empties the fill and forgets the running fill without stopping it: that fill still runs
    // to its end and raises `onButtonUp`, and a new press may start another one meanwhile.
    void Reset();
    // True while a fill this button still knows of runs.
    bool IsFilling() const { return static_cast<bool>(_fillRoutine); }

    void OnPointerDown(engine::PointerEventData& eventData) override;

private:
    engine::Routine FillCR();
    void SetFill(float amount);

    engine::RoutineHandle _fillRoutine;
    int _fillRun = 0;  // which fill `_fillRoutine` names; an older, forgotten fill leaves it alone
};

}  // namespace video
