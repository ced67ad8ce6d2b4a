#pragma once
#include "engine/core/Ref.h"
#include "session/ui/GameSceneUI.h"

namespace meta {
class MarketplaceUI;
}

namespace runner {

// The runner scene's panels: the framework's, and the runner's market panel with the player's
// coins.
class DashvaleSceneUI : public session::GameSceneUI {
public:
    DashvaleSceneUI() = default;
    DashvaleSceneUI(const DashvaleSceneUI& other) = default;

    void Setup() override;
    void Cleanup() override;
    meta::MarketplaceUI* GetMarketplaceUI() const override { return _marketplaceUI.Get(); }
    meta::MarketplaceUI* MarketplaceUI() const { return _marketplaceUI.Get(); }
    void SetMarketplaceUI(meta::MarketplaceUI* panel);
    void RefreshHomepage() override;

protected:
    void RefreshCoinCount() override;
    virtual void MarketplaceSetup();
    virtual void MarketplaceCleanup();

    engine::Ref<meta::MarketplaceUI> _marketplaceUI;
};

}  // namespace runner
