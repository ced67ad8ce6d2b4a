/*
 * Turns the detector's press and release into a held use of the icon. A press marks the hold and
 * announces the use; a release requests it at once and starts a routine that requests it again and
 * clears the hold.
 */
#include "location/core/SpendableAbilityIconHold.h"

#include "location/core/LocationServices.h"
#include "location/core/DetectTouch.h"

namespace location {

void SpendableAbilityIconHold::WhenEnabled() {
    if (DetectTouch* detector = GetComponent<DetectTouch>()) {
        detector->OnPress += engine::Bind(this, &SpendableAbilityIconHold::DoPress);
        detector->OnRelease += engine::Bind(this, &SpendableAbilityIconHold::DoRelease);
    }
}

void SpendableAbilityIconHold::WhenDisabled() {
    if (DetectTouch* detector = GetComponent<DetectTouch>()) {
        detector->OnPress -= engine::Bind(this, &SpendableAbilityIconHold::DoPress);
        detector->OnRelease -= engine::Bind(this, &SpendableAbilityIconHold::DoRelease);
    }
}

void SpendableAbilityIconHold::DoPress() {
    _isHeld = true;
    timeHoldStarted = GameTimeNow();
    if (OnPreExecute) OnPreExecute(SpendableAbilityType());
    // A release still waiting from the last press is cancelled, or it would end the new hold
    // early.
    if (_timedRelease) {
        StopRoutine(_timedRelease);
        _timedRelease = {};
    }
}

void SpendableAbilityIconHold::DoRelease() {
    if (!_isHeld) return;
    ExecuteTried();
    // Held for 0.05 s, the wait is 0.15 s; held for 0.5 s, the delay is negative and the routine
    // does not wait.
    _timedRelease = StartRoutine(ReleaseAfter(MinimumHold - (GameTimeNow() - timeHoldStarted)));
}

engine::Routine SpendableAbilityIconHold::ReleaseAfter(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    _isHeld = false;
    if (OnTryExecute) OnTryExecute(SpendableAbilityType());
    _timedRelease = {};
}

}  // namespace location
