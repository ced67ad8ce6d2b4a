#pragma once
#include "engine/core/Routine.h"
#include "location/core/UISpendableIcon.h"

namespace location {

// An icon used by press and release (the bow): the press prepares the use, the release asks for
// it, and a second request follows no earlier than 0.2 s after the press, ending the hold.
class SpendableAbilityIconHold : public UISpendableIcon {
public:
    static constexpr float MinimumHold = 0.2f;

    bool IsHeld() const { return _isHeld; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void DoPress();
    void DoRelease();
    engine::Routine ReleaseAfter(float delay);

    bool _isHeld = false;
    float timeHoldStarted = 0;
    engine::RoutineHandle _timedRelease;
};

}  // namespace location
