#pragma once
#include "engine/ui/Button.h"
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
class Transform;
}  // namespace engine

namespace meta {

// A pack's card on the marketplace; a press raises `OnClicked` with its id.
class MarketplacePackItemUI : public engine::Component {
public:
    struct MarketplacePackItemParameters {
        std::string Id;
        std::string Title;
        std::string Cost;
        std::string UnitCost;
        std::string Description;
        std::string DiscountText;
        std::shared_ptr<engine::Sprite> Image;
    };

    static MarketplacePackItemUI* Create(engine::Transform* parent, const MarketplacePackItemParameters& p);

    engine::Delegate<void(const std::string&)> OnClicked;
    const MarketplacePackItemParameters& GetParameters() const { return _parameters; }
    engine::Button* GetButton() const { return _button.Get(); }
    void WhenDestroyed() override;

private:
    void DoClick();
    MarketplacePackItemParameters _parameters;
    engine::Ref<engine::Button> _button;
};

}  // namespace meta
