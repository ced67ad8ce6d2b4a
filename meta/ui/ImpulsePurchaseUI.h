#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/ui/ImpulsePurchaseCountdownUI.h"
#include "meta/ui/SpendableIconUI.h"

namespace engine {
class Sprite;
}

namespace meta {

// The short-lived offer of the spendables an item lacks: for coins (the exchange) or paid through
// the host (the magic pouch). It shows a countdown and reports how the offer ended; the owner
// buys.
class ImpulsePurchaseUI : public core::TweenFadeUI {
public:
    struct ImpulsePurchaseUIPanelParameters {
        std::string CollectibleName;
        std::string Message;
        float SecondsToPurchase = 0;
        std::string Price;
        std::string PurchaseButtonTitle;
        std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>> Spendables;
        // Called with "is coin exchange" when the player takes the offer.
        engine::Delegate<void(bool)> OnPurchaseButtonSelected;
    };

    static ImpulsePurchaseUI* Create(engine::Transform* parent);

    engine::Ref<engine::SceneObject> _coinExchangePanel;
    engine::Ref<engine::SceneObject> _magicPouchPanel;
    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::Text> _textPrice;
    engine::Ref<engine::Text> _textPurchaseButtonTitle;
    engine::Ref<engine::Text> _textTimeLeft;
    engine::Ref<engine::Image> _imageCountdownFill;
    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::Button> _buttonPurchase;
    engine::Ref<engine::Transform> _requiredSpendablesContainer;
    engine::Ref<engine::Transform> _exchangeMissingContainer;
    engine::Ref<engine::Transform> _magicPouchMissingContainer;
    engine::Ref<engine::Image> _imageBorder;
    engine::Ref<SpendableIconUI> _spendableIconTemplate;
    engine::Ref<ImpulsePurchaseCountdownUI> _countdown;
    engine::Color _exchangeColor{0.95f, 0.75f, 0.2f, 1};
    engine::Color _purchaseColor{0.4f, 0.6f, 0.95f, 1};

    // Raised only when set.
    engine::Delegate<void()> OnPurchaseFailed;
    // (is coin exchange, seconds left)
    engine::Delegate<void(bool, float)> OnPurchaseDeniedExplicit;
    engine::Delegate<void(bool)> OnPurchaseDeniedCountdownExpired;

    void Setup() override;
    void Cleanup() override;
    // Shown at once; a fresh countdown of the offer's seconds starts.
    void Show() override;

    void AddDataCollectible(const std::string& collectibleName);
    void AddDataExchange(ImpulsePurchaseUIPanelParameters parameters);
    void AddDataMagicPouch(ImpulsePurchaseUIPanelParameters parameters);

    void DoButtonPurchaseSelected();
    void DoCloseButtonSelected();

    bool IsCoinExchange() const { return _isCoinExchange; }
    float SecondsLeft() const { return _secondsLeft; }
    // The offer as last filled.
    const ImpulsePurchaseUIPanelParameters& GetParameters() const { return _parameters; }
    size_t RequiredIconCount() const { return _requiredIcons.size(); }
    size_t MissingIconCount() const { return _missingIcons.size(); }

private:
    void SetBaseData(ImpulsePurchaseUIPanelParameters parameters);
    void FillSpendablesContainers(
        engine::Transform* missingContainer,
        const std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>>& spendables);
    void ClearSpendablesLists();
    void DoCountdownUpdate(float secondsLeft);
    void DoCountdownCompleted();

    ImpulsePurchaseUIPanelParameters _parameters;
    float _countdownTime = 0;
    float _secondsLeft = 0;
    bool _isCoinExchange = false;
    std::vector<engine::Ref<engine::SceneObject>> _requiredIcons;
    std::vector<engine::Ref<engine::SceneObject>> _missingIcons;
};

}  // namespace meta
