#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace engine {
class Sprite;
}

namespace meta {

// One pack row of the insufficient-spendables sheet: picture, name, price in coins, buy button.
class InsufficientSpendablesPackItemUI : public core::BaseUI {
public:
    struct Parameters {
        std::string Id;
        std::string ImageURL;
        std::shared_ptr<engine::Sprite> Icon;
        std::string Title;
        std::string Cost;
    };

    // A row template (inactive) under `parent`.
    static InsufficientSpendablesPackItemUI* Create(engine::Transform* parent);

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _textPackName;
    engine::Ref<engine::Text> _textCost;
    engine::Ref<engine::Button> _buttonPurchase;
    // Called with the pack's id; set by the sheet.
    engine::Delegate<void(const std::string&)> OnPackSelected;

    void Setup() override;
    void Cleanup() override;
    // The cost is followed by one blank and the word for coins.
    void Init(const std::string& id, const std::string& imageURL, std::shared_ptr<engine::Sprite> icon,
              const std::string& title, const std::string& cost);
    void DoClickPurchaseButton();

    const std::string& Id() const { return _id; }

private:
    std::string _id;
    std::shared_ptr<host::LocString> _currencyString;
};

}  // namespace meta
