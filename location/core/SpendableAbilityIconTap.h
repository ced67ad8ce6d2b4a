#pragma once
#include "location/core/ITapPrompt.h"
#include "location/core/UISpendableIcon.h"

namespace location {

// An icon used by a tap; shows and hides the icon's tap prompt.
class SpendableAbilityIconTap : public UISpendableIcon, public ITapPrompt {
public:
    void ShowTapPrompt() override;
    void HideTapPrompt() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void DoTap();
};

}  // namespace location
