#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/OrderedMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}

namespace meta {

class MarketplaceSinglePanelUI;

// One row of the singles cart: a count the player raises and lowers (never below 0), reported to
// its cart at every change.
class MarketplaceSingleItemUI : public core::BaseUI {
public:
    struct MarketplaceSingleItemParameters {
        std::string Id;
        std::string Title;
        std::shared_ptr<engine::Sprite> Icon;
        std::string ImageURL;
        int Cost = 0;  // coins per unit
        // The item's spendable table; its first key is the spendable one unit buys.
        engine::OrderedMap<std::string, int> Spendable;
    };

    // A row template (inactive) under `parent`.
    static MarketplaceSingleItemUI* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Text> _textCount;
    engine::Ref<engine::Button> _buttonAdd;
    engine::Ref<engine::Button> _buttonSubtract;
    engine::Ref<engine::Image> _image;

    void Setup() override;
    void Cleanup() override;
    // Base hide; the count returns to 0 and is reported.
    void Hide() override;
    // The count text is left as it is.
    void SetData(const MarketplaceSingleItemParameters& parameters, MarketplaceSinglePanelUI* panel);

    void DoButtonAddPressed();
    void DoButtonSubtractPressed();

    const MarketplaceSingleItemParameters& GetParameters() const { return _parameters; }
    int CurrentCount() const { return _currentCount; }

private:
    void SetCount(int count);

    int _currentCount = 0;
    MarketplaceSinglePanelUI* _panel = nullptr;
    MarketplaceSingleItemParameters _parameters;
};

}  // namespace meta
