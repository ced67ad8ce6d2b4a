#pragma once
#include "engine/core/Component.h"

namespace legacymap {

// The flying-token animation after a market purchase. For now only the call the display forwards;
// the animation comes with the market.
class PurchaseTokenAnimation : public engine::Component {
public:
    void PlayPurchaseAnimation(int tokenIndex, float fDelay, bool instanced) {
        (void)tokenIndex;
        (void)fDelay;
        (void)instanced;
    }
};

}  // namespace legacymap
