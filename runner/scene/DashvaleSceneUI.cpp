/*
 * Adds the market panel to the framework's scene UI and keeps its coin count in step with the
 * player's. The panel comes in through SetMarketplaceUI, which must run before Setup, or the panel
 * is neither set up nor hidden.
 */
#include "runner/scene/DashvaleSceneUI.h"

#include "meta/ui/MarketplaceUI.h"
#include "runner/data/DashvaleUserGameDataManager.h"

namespace runner {

void DashvaleSceneUI::SetMarketplaceUI(meta::MarketplaceUI* panel) {
    _marketplaceUI = panel;
}

void DashvaleSceneUI::Setup() {
    session::GameSceneUI::Setup();
    MarketplaceSetup();
}

void DashvaleSceneUI::Cleanup() {
    session::GameSceneUI::Cleanup();
    MarketplaceCleanup();
}

void DashvaleSceneUI::MarketplaceSetup() {
    meta::MarketplaceUI* panel = _marketplaceUI.Get();
    if (!panel) return;
    panel->Setup();
    panel->Hide();
}

// Drops only the reference, so a later coin refresh finds no panel and skips it.
void DashvaleSceneUI::MarketplaceCleanup() { _marketplaceUI = nullptr; }

void DashvaleSceneUI::RefreshCoinCount() {
    session::GameSceneUI::RefreshCoinCount();
    // A guest's coins are not shown on the market.
    auto* user = dynamic_cast<DashvaleUserGameDataManager*>(userGameDataManager());
    meta::MarketplaceUI* panel = _marketplaceUI.Get();
    if (user && panel) panel->SetCoinCount(user->Coins());
}

void DashvaleSceneUI::RefreshHomepage() { InitHomepage(); }

}  // namespace runner
