#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// The time-limited offer of the missing spendables: paid with coins (coin exchange) or through
// the host's payment (the paid layout). The countdown runs on unscaled time while shown.
class ImpulsePurchaseUI : public core::TweenFadeUI {
public:
    struct ImpulsePurchaseUIPanelParameters {
        std::string Message;
        float SecondsToPurchase = 0;
        std::string Price;
        std::string PurchaseButtonTitle;
        std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>> Spendables;
        // Called with "is coin exchange" when the player takes the offer.
        engine::Delegate<void(bool)> OnPurchaseButtonSelected;
    };

    static ImpulsePurchaseUI* Create(engine::Transform* parent);

    // Assignable callbacks, raised only when set.
    engine::Delegate<void()> OnPurchaseFailed;
    // (is coin exchange, seconds remaining)
    engine::Delegate<void(bool, float)> OnPurchaseDeniedExplicit;
    engine::Delegate<void(bool)> OnPurchaseDeniedCountdownExpired;

    void Setup() override;
    void Cleanup() override;
    void AddDataCollectible(const std::string& name);
    void AddDataExchange(ImpulsePurchaseUIPanelParameters parameters);
    void AddDataMagicPouch(ImpulsePurchaseUIPanelParameters parameters);
    // Shows the panel and starts the countdown from `SecondsToPurchase`.
    void Show() override;
    // Immediate hide; the countdown stops.
    void Hide() override;

    // The player's presses.
    void DoPurchaseButton();
    void DoCloseButton();

    bool IsCoinExchange() const { return _isCoinExchange; }
    bool IsCountingDown() const { return _counting; }
    float SecondsRemaining() const { return _remaining; }
    const std::string& CollectibleName() const { return _collectibleName; }
    const ImpulsePurchaseUIPanelParameters& GetParameters() const { return _parameters; }
    engine::SceneObject* ExchangeLayout() const { return _exchangeLayout.Get(); }
    engine::SceneObject* PaidLayout() const { return _paidLayout.Get(); }

    void EachFrame() override;

private:
    void AddData(ImpulsePurchaseUIPanelParameters parameters, bool isCoinExchange);
    void WriteCountdown();

    ImpulsePurchaseUIPanelParameters _parameters;
    std::string _collectibleName;
    bool _isCoinExchange = false;
    bool _counting = false;
    float _remaining = 0;

    engine::Ref<engine::SceneObject> _exchangeLayout;
    engine::Ref<engine::SceneObject> _paidLayout;
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Text> _buttonTitle;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Text> _collectible;
    engine::Ref<engine::Transform> _spendablesRoot;
    engine::Ref<engine::Button> _purchaseButton;
    engine::Ref<engine::Button> _closeButton;
};

}  // namespace meta
