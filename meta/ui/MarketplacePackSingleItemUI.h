#pragma once
#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace meta {

// The card at the end of the market's pack list that opens the singles cart.
class MarketplacePackSingleItemUI : public core::BaseUI {
public:
    static MarketplacePackSingleItemUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _buttonOpen;
    engine::Delegate<void()> OnPackSelect;

    void Setup() override;
    void Cleanup() override;
    virtual void ButtonOpenPackSetup();
    virtual void ButtonOpenPackCleanup();

private:
    void DoOpenPackButtonClicked();
};

}  // namespace meta
