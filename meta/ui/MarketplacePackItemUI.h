/*
 * Declares a pack's card together with the parameter record that the card, the detail panel and
 * the market's handlers pass along. The card keeps its own copy of the record from SetData and
 * hands it out on a click.
 */
#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}

namespace meta {

class IMarketplaceUI;

// A pack's card on the market's lists; its purchase button opens the pack's detail panel.
class MarketplacePackItemUI : public core::BaseUI {
public:
    struct MarketplacePackItemParameters {
        std::string Id;
        std::string Title;
        // Display text, not a number: it is joined with UnitCost and a space between them.
        std::string Cost;
        std::string UnitCost;
        std::string Description;
        // Empty means no discount, which hides the badge.
        std::string DiscountText;
        // May be null; the sprite is shared with the other holders of the record.
        std::shared_ptr<engine::Sprite> Image;
        // Carried along with the record; the card itself shows only Image.
        std::string ImageURL;
    };

    // A card template (inactive) under `parent`.
    static MarketplacePackItemUI* Create(engine::Transform* parent);

    engine::Delegate<void(const MarketplacePackItemParameters&)> OnPurchasePackItemButtonPressed;
    engine::Ref<engine::Text> _textPackName;
    engine::Ref<engine::Text> _textPrice;
    engine::Ref<engine::Button> _buttonPurchase;
    engine::Ref<engine::Image> _imagePack;
    engine::Ref<engine::SceneObject> _discountBadge;
    engine::Ref<engine::Text> _textDiscount;

    void Setup() override;
    void Cleanup() override;
    void SetData(const MarketplacePackItemParameters& parameters, IMarketplaceUI* market);

    virtual void ButtonPurchaseSetup();
    virtual void ButtonPurchaseCleanup();

    const MarketplacePackItemParameters& GetParameters() const { return _parameters; }

private:
    void DoPurchaseButtonClicked();

    // Not owned; null until SetData binds a market and again after Cleanup.
    IMarketplaceUI* _market = nullptr;
    MarketplacePackItemParameters _parameters;
};

}  // namespace meta
