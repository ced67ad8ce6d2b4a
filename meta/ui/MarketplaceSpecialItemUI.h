/*
 * Data and access points for one offer card: the card keeps its own set of parameters next to a
 * reference to its button, and hands both out to the screen that shows it.
 */
#pragma once
#include "engine/ui/Button.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
class Transform;
}  // namespace engine

namespace meta {

// A special offer's card on the marketplace; a press raises `OnClicked` with its id.
class MarketplaceSpecialItemUI : public engine::Component {
public:
    // Costs and expiration date are text, so nothing can be calculated from them without parsing.
    struct MarketplaceSpecialItemParameters {
        std::string Id;
        std::string Title;
        std::string Cost;
        std::string UnitCost;
        std::string DiscountText;
        std::string Description;
        std::string ExpirationDate;
        std::vector<std::shared_ptr<engine::Sprite>> Spendables;
    };

    static MarketplaceSpecialItemUI* Create(engine::Transform* parent, const MarketplaceSpecialItemParameters& p);

    engine::Delegate<void(const std::string&)> OnClicked;
    // The reference points into the card itself; copy what must outlive the card.
    const MarketplaceSpecialItemParameters& GetParameters() const { return _parameters; }
    engine::Button* GetButton() const { return _button.Get(); }
    void WhenDestroyed() override;

private:
    void DoClick();
    MarketplaceSpecialItemParameters _parameters;
    engine::Ref<engine::Button> _button;
};

}  // namespace meta
