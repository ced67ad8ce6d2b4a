#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTypes.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace backend {
struct PayloadMarketItem;
}

namespace host {
class LocString;
}

namespace legacymap {

class MarketPackItem;
class MarketSingleItem;
class MarketSpecialItem;

// What the three purchase handlers are given to report their outcome: true closes the market,
// false opens the key shop.
using MarketPurchaseCompletion = engine::Delegate<void(bool isSuccess)>;

// The detail of a special offer: the card's title, price, pictures and discount, the daily-deal
// text and its own countdown to the card's deal end.
class MarketSpecialInfoPanel : public engine::Component {
public:
    using PurchaseHandler = engine::Delegate<void(MarketSpecialItem* item, MarketPurchaseCompletion completion)>;
    // Per engine; unset, Unlock does nothing.
    static PurchaseHandler& OnPurchase();

    static constexpr float _spendableSize = 300;

    static MarketSpecialInfoPanel* Create(engine::Transform* parent);
    MarketSpecialInfoPanel();
    MarketSpecialInfoPanel(const MarketSpecialInfoPanel& other);
    ~MarketSpecialInfoPanel() override;

    engine::Ref<engine::Text> _text_Title, _textCost, _textDescription, _textDealEnds, _textCountdown, _textDiscount;
    engine::Ref<engine::Transform> _rectSpendables;
    engine::Ref<engine::Image> _templateSpendable;
    engine::Ref<engine::Button> _buttonUnlock;
    engine::Ref<engine::SceneObject> _goDiscount;

    void WhenCreated() override;

    void Set(MarketSpecialItem* item);
    void StartTimer();
    void StopTimer();
    void SetDiscount(const std::string& text);
    void DoClickPurchase();
    void DoProcessPurchase(bool isSuccess);

    MarketSpecialItem* ActiveMarketSpecialItem() const { return _activeMarketSpecialItem.Get(); }
    bool IsTimerActive() const { return _isTimerActive; }

private:
    engine::Routine UpdateTimer(engine::compat::DateTime dealEndUtc);
    void Clear();

    engine::Ref<MarketSpecialItem> _activeMarketSpecialItem;
    std::vector<engine::Ref<engine::Image>> _imageObjects;
    bool _isTimerActive = false;
    engine::RoutineHandle _crUpdateTimer;
    std::shared_ptr<host::LocString> _locDescription;
};

// The detail of a pack: the card's name, price, description, picture and discount.
class MarketPackInfoPanel : public engine::Component {
public:
    using PurchaseHandler = engine::Delegate<void(MarketPackItem* item, MarketPurchaseCompletion completion)>;
    static PurchaseHandler& OnPurchase();

    static MarketPackInfoPanel* Create(engine::Transform* parent);

    engine::Ref<engine::Text> text_packName, text_price, text_description, _textDiscount;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> _buttonUnlock;
    engine::Ref<engine::SceneObject> _goDiscount;

    void WhenCreated() override;

    void Set(MarketPackItem* item);
    void Clear();
    void SetDiscount(const std::string& text);
    void DoClickPurchase();
    void DoProcessPurchase(bool isSuccess);

    MarketPackItem* ActiveMarketPackItem() const { return _activeMarketPackItem.Get(); }

private:
    engine::Ref<MarketPackItem> _activeMarketPackItem;
};

// One row of the singles cart.
struct SingleItemData {
    engine::Ref<legacymap::MarketSingleItem> MarketSingleItem;
    engine::Ref<engine::SceneObject> SceneObject;
    int Cost = 0;
};

// The singles cart: one row per single, counted up and down, with the total in coins; Unlock
// takes input while at least one unit is chosen.
class MarketSinglePanel : public engine::Component {
public:
    using Cart = engine::OrderedMap<std::string, int>;
    using PurchaseHandler = engine::Delegate<void(const Cart& units, int totalCost, MarketPurchaseCompletion completion)>;
    static PurchaseHandler& OnPurchase();

    static MarketSinglePanel* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle, _textTotalCost;
    engine::Ref<engine::Transform> _rectContent;
    engine::Ref<legacymap::MarketSingleItem> _templateSingleItem;
    engine::Ref<engine::Button> _buttonUnlock;

    void WhenCreated() override;

    // A record without spendables, or whose first spendable id already keys a row, is skipped
    // with a warning.
    void Add(const backend::PayloadMarketItem& item);
    void Clear();
    void DoAdd(const std::string& key);
    void DoSubtract(const std::string& key);
    void DoClickPurchase();
    void DoProcessPurchase(bool isSuccess);

    std::vector<legacymap::MarketSingleItem*> MarketSingleItems() const;
    int TotalCost() const { return _totalCost; }
    const Cart& TotalSpendablesToPurchase() const { return _totalSpendablesToPurchase; }

private:
    void ShowTotal();

    int _totalCost = 0;
    engine::OrderedMap<std::string, SingleItemData> _itemsAdded;
    Cart _totalSpendablesToPurchase;
};

}  // namespace legacymap
