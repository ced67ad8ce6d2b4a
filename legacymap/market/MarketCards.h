#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTypes.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace backend {
struct PayloadMarketItem;
struct PayloadMarketSpecialItem;
}  // namespace backend

namespace legacymap {

class MarketPanel;

// The deal-end arithmetic the special card and the special detail panel share.
struct MarketDealTime {
    // The deal end named by an expiration text, in UTC; a text without a zone is local time of
    // the countdown clock. An unreadable text is logged and ends one day from now.
    static engine::compat::DateTime DealEndUtc(const std::string& expirationDate);
    static engine::compat::DateTime UtcNow();
    // "HH:mm:ss" of the time left read as a time of day: whole days are dropped.
    static std::string TimeOfDay(engine::compat::TimeSpan left);
    // The price text: the cost, a blank and the unit.
    static std::string PriceText(int cost, const std::string& costUnit);
    // The discount label gets the text; the badge shows exactly when it is not empty.
    static void SetDiscount(const engine::Ref<engine::Text>& label, const engine::Ref<engine::SceneObject>& badge,
                            const std::string& text);
};

// A special offer's card: title, price, discount badge, picture tiles and a countdown to the deal
// end that raises `OnExpired` once when the deal has ended.
class MarketSpecialItem : public engine::Component {
public:
    // A hidden card template with a button among its children, under `parent`.
    static MarketSpecialItem* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textTitle, _textCost, _textDealEnds, _textCountdown, _textDiscount;
    engine::Ref<engine::SceneObject> _goDiscount;
    engine::Ref<engine::Image> _templateSpendable;
    engine::Ref<engine::Transform> _rectSpendables;

    engine::Delegate<void()> OnExpired;

    void WhenCreated() override;

    void Set(const backend::PayloadMarketSpecialItem& item);
    void OnClickPurchase();
    void StartTimer();
    void StopTimer();
    // The countdown text for the deal end `dealEndUtc`; once the deal has ended it stops the
    // countdown, raises `OnExpired`, shows the refreshing message and gives the empty text.
    std::string GetTimeLeft(const engine::compat::DateTime& dealEndUtc);

    const std::string& Id() const { return _id; }
    const std::string& Type() const { return _type; }
    const std::string& Title() const { return _title; }
    int Cost() const { return _cost; }
    const std::string& CostUnit() const { return _costUnit; }
    const std::string& Description() const { return _description; }
    const std::string& ExpirationDate() const { return _expirationDate; }
    const std::vector<engine::Ref<engine::Image>>& ImageObjects() const { return _imageObjects; }
    const backend::IdCounts& Spendables() const { return _spendables; }
    std::string DiscountText() const;
    bool IsTimerActive() const { return _isTimerActive; }

private:
    engine::Routine UpdateTimer(engine::compat::DateTime dealEndUtc);
    void ClearImages();

    std::string _id, _type, _title, _description, _costUnit, _expirationDate;
    int _cost = 0;
    backend::IdCounts _spendables;
    std::vector<engine::Ref<engine::Image>> _imageObjects;
    bool _isTimerActive = false;
    engine::RoutineHandle _crUpdateTimer;
};

// A pack's card: name, price, discount badge and picture.
class MarketPackItem : public engine::Component {
public:
    static MarketPackItem* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textPackName, _textPrice, _textDiscount;
    engine::Ref<engine::Image> _imagePack;
    engine::Ref<engine::SceneObject> _goDiscount;

    void WhenCreated() override;

    void Set(const backend::PayloadMarketItem& item);
    void SetDiscount(const std::string& text);
    void OnClickPurchase();

    const std::string& Id() const { return _id; }
    const std::string& Type() const { return _type; }
    const std::string& ItemName() const { return _itemName; }
    int Cost() const { return _cost; }
    const std::string& CostUnit() const { return _costUnit; }
    const std::string& Description() const { return _description; }
    const backend::IdCounts& Spendables() const { return _spendables; }
    std::shared_ptr<engine::Sprite> Sprite() const;
    std::string DiscountText() const;

private:
    std::string _id, _type, _itemName, _description, _costUnit;
    int _cost = 0;
    backend::IdCounts _spendables;
};

// One row of the singles cart: name, picture, count and the add and subtract buttons.
class MarketSingleItem : public engine::Component {
public:
    static MarketSingleItem* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textItemName, _textCount;
    engine::Ref<engine::Button> _buttonAdd, _buttonSubtract;
    engine::Ref<engine::Image> _image;

    void Set(const backend::PayloadMarketItem& item);
    void SetCountText(int count);

    engine::Button* ButtonAdd() const;
    engine::Button* ButtonSubtract() const;
    const std::string& Id() const { return _id; }
    const std::string& ItemName() const { return _itemName; }
    int Cost() const { return _cost; }
    const std::string& CostUnit() const { return _costUnit; }
    const std::string& Description() const { return _description; }
    const backend::IdCounts& Spendables() const { return _spendables; }
    std::shared_ptr<engine::Sprite> Sprite() const;

private:
    std::string _id, _itemName, _description, _costUnit;
    int _cost = 0;
    backend::IdCounts _spendables;
};

// The market panel among the parents of `component`; none (with an error) outside one.
MarketPanel* FindMarketPanel(const engine::Component& component);

}  // namespace legacymap
