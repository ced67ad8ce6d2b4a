#pragma once
#include <string>

#include "backend/payloads/PayloadTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
namespace backend {
struct PayloadMarketItem;
}

namespace legacymap {

// One pack row of the insufficient-tokens panel: picture, name, cost and a purchase button that
// reports the pack id through `OnPurchased`.
class InsufficientTokensPackItem : public engine::Component {
public:
    // Builds a row template (inactive) under `parent`.
    static InsufficientTokensPackItem* Create(engine::Transform* parent);

    InsufficientTokensPackItem() = default;
    InsufficientTokensPackItem(const InsufficientTokensPackItem& other);
    ~InsufficientTokensPackItem() override;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _textPackName;
    engine::Ref<engine::Text> _textCost;
    engine::Ref<engine::Button> _buttonPurchase;

    engine::Delegate<void(const std::string&)> OnPurchased;

    void Set(const backend::PayloadMarketItem& item);
    void DoClickPurchasePack(const std::string& packId);

    const std::string& Id() const { return _id; }
    int Cost() const { return _cost; }

private:
    std::string _id;
    std::string _itemName;
    std::string _description;
    int _cost = 0;
    backend::IdCounts _spendables;
};

}  // namespace legacymap
