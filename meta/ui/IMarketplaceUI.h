#pragma once
#include <utility>
#include <vector>

#include "core/ui/panels/ITweenUI.h"
#include "meta/ui/MarketplacePackItemUI.h"
#include "meta/ui/MarketplaceSingleItemUI.h"
#include "meta/ui/MarketplaceDealItemUI.h"

namespace meta {

// The market as its cards and detail panels see it: the one way they report a tap.
class IMarketplaceUI : public virtual core::ITweenUI {
public:
    // One (record, count) entry per cart row, in row order.
    using SingleItemsCart =
        std::vector<std::pair<MarketplaceSingleItemUI::MarketplaceSingleItemParameters, int>>;

    virtual void DoSpecialItemButtonClicked(
        const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) = 0;
    virtual void DoSpecialItemPurchaseButtonClicked(
        const MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters& parameters) = 0;
    virtual void DoPackItemButtonClicked(
        const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) = 0;
    virtual void DoPackItemPurchaseButtonClicked(
        const MarketplacePackItemUI::MarketplacePackItemParameters& parameters) = 0;
    virtual void DoSingleItemsPurchaseButtonClicked(const SingleItemsCart& cart) = 0;
};

}  // namespace meta
