/*
 * Connects the detector's swipe up to the icon's use while the icon is enabled; disabling removes
 * the same binding, so enabling again does not make one swipe count twice.
 */
#include "location/core/SpendableAbilityIconSwipeUp.h"

#include "location/core/DetectTouch.h"

namespace location {

void SpendableAbilityIconSwipeUp::WhenEnabled() {
    if (DetectTouch* detector = GetComponent<DetectTouch>())
        detector->OnSwipeUp() += engine::Bind(this, &SpendableAbilityIconSwipeUp::DoSwipeUp);
}

void SpendableAbilityIconSwipeUp::WhenDisabled() {
    if (DetectTouch* detector = GetComponent<DetectTouch>())
        detector->OnSwipeUp() -= engine::Bind(this, &SpendableAbilityIconSwipeUp::DoSwipeUp);
}

}  // namespace location
