#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class Button;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// A single spendable's row on the singles page: a quantity the player raises and lowers
// (never below 0) before buying the cart.
class MarketplaceSingleItemUI : public engine::Component {
public:
    struct MarketplaceSingleItemParameters {
        std::string Title;
        int Cost = 0;
        std::shared_ptr<engine::Sprite> Icon;
        engine::OrderedMap<std::string, int> Spendable;  // spendable id -> count per unit
        std::string Id;
    };

    static MarketplaceSingleItemUI* Create(engine::Transform* parent, const MarketplaceSingleItemParameters& p);

    const MarketplaceSingleItemParameters& GetParameters() const { return _parameters; }
    // The row's spendable: the first id of `Spendable` ("" when it has none).
    std::string SpendableId() const;
    int Quantity() const { return _quantity; }
    void Add();
    void Remove();
    void ResetQuantity();
    engine::Button* AddButton() const { return _add.Get(); }
    engine::Button* RemoveButton() const { return _remove.Get(); }
    void WhenDestroyed() override;

private:
    void WriteQuantity();
    MarketplaceSingleItemParameters _parameters;
    int _quantity = 0;
    engine::Ref<engine::Button> _add;
    engine::Ref<engine::Button> _remove;
    engine::Ref<engine::Text> _quantityText;
};

}  // namespace meta
