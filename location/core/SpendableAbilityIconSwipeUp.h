#pragma once
#include "location/core/UISpendableIcon.h"

namespace location {

// An icon used by a swipe up.
class SpendableAbilityIconSwipeUp : public UISpendableIcon {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void DoSwipeUp() { ExecuteTried(); }
};

}  // namespace location
