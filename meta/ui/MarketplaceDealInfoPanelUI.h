/*
 * Declares the detail panel for a special offer, which shares its parameter type with the offer's
 * card. The panel keeps a copy of the offer last set and sends that copy out when the unlock
 * button is pressed. The market is attached separately from the data, so the offer can change
 * without a new subscription.
 */
#pragma once
#include <memory>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"
#include "meta/ui/CountdownTimerUI.h"
#include "meta/ui/MarketplaceDealItemUI.h"

namespace meta {

// Declared only, since the header just stores and passes the pointer; the source file includes the
// full type to call it.
class IMarketplaceUI;

// A special offer's detail panel over the market's lists; its unlock button confirms the offer.
class MarketplaceSpecialInfoPanelUI : public core::BaseUI {
public:
    using Parameters = MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters;

    static MarketplaceSpecialInfoPanelUI* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textCost;
    engine::Ref<engine::Text> _textDescription;
    engine::Ref<engine::Text> _textDealEnds;
    engine::Ref<CountdownTimerUI> _countdownTimer;
    engine::Ref<engine::Text> _textCountdown;
    engine::Ref<engine::Text> _textDiscount;
    engine::Ref<engine::Transform> _spendablesContainer;
    engine::Ref<engine::Image> _spendableIconTemplate;
    engine::Ref<engine::Button> _buttonUnlock;
    engine::Ref<engine::SceneObject> _discountBadge;

    // The attached market is one listener among possibly several; changing it leaves the others
    // subscribed.
    engine::Delegate<void(const Parameters&)> OnUnlockSpecialItemButtonPressed;

    void Setup() override;
    void Cleanup() override;
    // Base hide, then the offer's icons go.
    void Hide() override;
    void SetMarketData(IMarketplaceUI* market);
    // The description is the fixed localized one, whatever the offer's own says.
    void SetData(const Parameters& parameters);

    // Setup, Cleanup, Hide and the click run through these four, so a subclass can replace one
    // step. A replaced button setup has to bind the click itself, or no press is reported.
    virtual void ButtonUnlockSetup();
    virtual void ButtonUnlockCleanup();
    virtual void DataSpendablesHide();
    virtual void DoUnlockButtonClicked();

    const Parameters& GetParameters() const { return _parameters; }

private:
    Parameters _parameters;
    // Not owned; null while no market is attached.
    IMarketplaceUI* _market = nullptr;
    // Null until Setup creates it.
    std::shared_ptr<host::LocString> _description;
};

}  // namespace meta
