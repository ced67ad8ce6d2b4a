#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"

namespace engine {
class Sprite;
}

namespace devtools {

// Drives the impulse offer, its reward panel and the insufficient-spendables sheet with test
// offers, without backend, coins or host: the magic pouch is on screen at start; closing an
// offer or letting it run out opens the sheet built from the offer shown last, and taking one
// shows its reward.
class ImpulsePurchaseTest : public engine::Component {
public:
    static constexpr const char* SceneName = "ImpulsePurchaseTest";
    static void Register();

    struct TestSpendablesBundleData {
        std::shared_ptr<engine::Sprite> Sprite;
        int NumberRequired = 0;
        int NumberPosessed = 0;  // not read
    };

    using SpendablePairs = std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>>;

    // Set in the test scene.
    engine::Ref<meta::ImpulsePurchaseUI> ImpulsePurchaseUITemplate;
    engine::Ref<meta::ImpulsePurchaseRewardUI> ImpulsePurchaseRewardUITemplate;
    engine::Ref<meta::InsufficientSpendablesPanelUI> InsufficientSpendablesPanelUITemplate;
    meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters ExchangeOffer;
    meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters MagicPouchOffer;
    std::vector<TestSpendablesBundleData> TestSpendables;

    // The instances made at start.
    engine::Ref<meta::ImpulsePurchaseUI> _impulsePurchaseUI;
    engine::Ref<meta::ImpulsePurchaseRewardUI> _impulsePurchaseRewardUI;
    engine::Ref<meta::InsufficientSpendablesPanelUI> _insufficientSpendablesPanelUI;
    // True when the exchange offer was shown last.
    bool _isExchange = false;

    void ShowPanelMagicPouch();
    void ShowPanelCoinExchange();

    void OnPurchaseDeniedExplicit(bool isCoinExchange, float secondsLeft);
    void OnPurchaseDeniedCountdownExpired(bool isCoinExchange);
    void OnPurchaseDenied();
    void OnPurchaseConfirmExchange(bool isCoinExchange);
    void OnPurchaseConfirmMagicPouch(bool isCoinExchange);

    static SpendablePairs GetSpendablesForTestData(const std::vector<TestSpendablesBundleData>& data);
    // Sprites key the sheet's and the reward's entries: of two equal sprites the first is kept
    // and the second is logged as skipped.
    static meta::InsufficientSpendablesPanelUI::Parameters GetInsufficientSpendablesParameters(
        const meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters& offer);
    static meta::ImpulsePurchaseRewardUI::ImpulsePurchaseRewardUIPanelParamaters GetRewardParametersForImpulsePurchase(
        const meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters& offer);

protected:
    void WhenStarted() override;
};

}  // namespace devtools
