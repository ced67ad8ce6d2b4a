#pragma once
#include "location/core/IUISpendableIcon.h"

namespace location {

// The bar of spendable icons, as the HUD hands it its icons.
class IUISpendableSelector {
public:
    virtual ~IUISpendableSelector() = default;
    virtual void SetSpendableIcons(const SpendableIconTable& spendableIcons) = 0;
};

}  // namespace location
