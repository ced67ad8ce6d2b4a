#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "meta/ui/HomepageTileUI.h"
#include "session/ui/GameSceneUI.h"

namespace location {
class SpendablesTutorialPanel;
}

namespace chapters {

// The chapter game scene's UI root: the framework's panels plus the marketplace, the impulse
// purchase and its reward, and the spendables tutorial; each of the four may be absent. Its
// homepage tiles show each chapter's level (none for Training and Forest).
class TumbraSceneUI : public session::GameSceneUI {
public:
    // Fields set in the scene.
    engine::Ref<meta::MarketplaceUI> _marketplaceUI;
    engine::Ref<meta::ImpulsePurchaseUI> _impulsePurchaseUI;
    engine::Ref<meta::ImpulsePurchaseRewardUI> _impulsePurchaseRewardUI;
    engine::Ref<location::SpendablesTutorialPanel> _spendablesTutorialPanelUI;

    void Setup() override;
    void Cleanup() override;

    meta::MarketplaceUI* GetMarketplaceUI() const override { return _marketplaceUI.Get(); }
    meta::ImpulsePurchaseUI* GetImpulsePurchaseUI() const override { return _impulsePurchaseUI.Get(); }
    meta::ImpulsePurchaseRewardUI* GetImpulsePurchaseRewardUI() const override {
        return _impulsePurchaseRewardUI.Get();
    }
    location::SpendablesTutorialPanel* SpendablesTutorialPanelUI() const { return _spendablesTutorialPanelUI.Get(); }

    std::optional<meta::HomepageTileUI::Parameters> CreateCollectibleUIParams(
        const std::shared_ptr<session::DataCollectible>& collectible) override;
    void RefreshHomepage() override;

private:
    void SetupMarketplace();
    void CleanupMarketplace();
    void SetupImpulse();
    void CleanupImpulse();
    void SetupSpendablesTutorial();
    void CleanupSpendablesTutorial();
};

}  // namespace chapters
