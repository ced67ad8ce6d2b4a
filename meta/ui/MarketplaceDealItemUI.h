/*
 * Declares the card that presents a special offer in a list, together with the struct that
 * describes such an offer. The detail panel takes the same struct, so one set of values can serve
 * both views. The card stores its own copy in SetData and hands it to listeners on a press.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/ui/CountdownTimerUI.h"

namespace engine {
// A declaration is enough here, because a shared_ptr may point to a type that is not yet complete.
class Sprite;
}

namespace meta {

class IMarketplaceUI;

// A special offer's card on the market's lists: title, price, discount badge, the deal's
// countdown and the offer's spendables. Its purchase button opens the offer's detail panel.
class MarketplaceSpecialItemUI : public core::BaseUI {
public:
    struct MarketplaceSpecialItemParameters {
        std::string Id;
        std::string Title;
        // Text, not a number: it is shown as given, followed by a space and UnitCost, and no
        // arithmetic is done on it here.
        std::string Cost;
        std::string UnitCost;
        std::string DiscountText;
        std::string Description;
        // Passed on unparsed; SetDataCountdown receives it along with the timer and the two deal
        // labels.
        std::string ExpirationDate;
        // Shared ownership, so each copy of the parameters keeps its icons alive.
        std::vector<std::shared_ptr<engine::Sprite>> Spendables;
    };

    // A card template (inactive) under `parent`.
    static MarketplaceSpecialItemUI* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textCost;
    engine::Ref<engine::Text> _textDealEnds;
    engine::Ref<CountdownTimerUI> _countdownTimer;
    engine::Ref<engine::Text> _textCountdown;
    engine::Ref<engine::Text> _textDiscount;
    engine::Ref<engine::Button> _buttonPurchase;
    engine::Ref<engine::Image> _spendableIconTemplate;
    engine::Ref<engine::Transform> _spendablesContainer;
    engine::Ref<engine::SceneObject> _discountBadge;

    // The argument refers to the card's stored offer, which the next SetData overwrites; a
    // listener that needs it for longer should take a copy.
    engine::Delegate<void(const MarketplaceSpecialItemParameters&)> OnPurchaseSpecialItemButtonPressed;

    void Setup() override;
    void Cleanup() override;
    void SetData(const MarketplaceSpecialItemParameters& parameters, IMarketplaceUI* market);

    // Setup, Cleanup and the click handler call these, so a subclass can change how the button is
    // wired without repeating the rest.
    virtual void ButtonPurchaseSetup();
    virtual void ButtonPurchaseCleanup();
    virtual void DoPurchaseButtonClicked();

    const MarketplaceSpecialItemParameters& GetParameters() const { return _parameters; }

private:
    // Not owned, and also the key by which the market's subscription is removed.
    IMarketplaceUI* _market = nullptr;
    MarketplaceSpecialItemParameters _parameters;
};

}  // namespace meta
