#pragma once
#include "engine/core/Component.h"

namespace legacymap {

// The legacy market as the display opens and closes it. For now only the part the display uses:
// showing, hiding and whether it shows; the offers, cards and purchases come with the market itself.
class MarketPanel : public engine::Component {
public:
    void Show() { _isActive = true; }
    void Hide(bool isInstant) {
        (void)isInstant;
        _isActive = false;
    }
    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
};

}  // namespace legacymap
