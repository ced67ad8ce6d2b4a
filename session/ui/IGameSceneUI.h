#pragma once
#include "core/ui/scenes/ISceneUI.h"
#include "engine/core/Delegate.h"

namespace core {
class ITweenUI;
class LoadingSpinnerUI;
class SplashScreenUI;
}  // namespace core
namespace location {
class CameraJoystickUI;
class GoToHomepageUI;
class GoBackUI;
class UseSpendablesPanelUI;
class SpendableCollectedUI;
class PlaneDetectAnimationUI;
}  // namespace location
namespace meta {
class InventoryPanelUI;
class GiftBoxUI;
class MyStatsUI_RF;
class TutorialUI;
class InsufficientSpendablesPanelUI;
class MarketplaceUI;
class ImpulsePurchaseUI;
class ImpulsePurchaseRewardUI;
class CollectibleCollectionFlowUI;
class HomepageUI;
}  // namespace meta

namespace session {

class PreviewModeUI;
class ItemCollectedSequenceUI;
class SwipeTossTutorialUI;
class HomepageNavBarUI;

// The game scene's shared panels as the session states reach them. Every getter may give null:
// optional panels (go-to-homepage, use-spendables, collection flow, nav bar, market) are absent in
// some scenes, and the market and impulse panels exist only in the games that bring their own.
class IGameSceneUI : public virtual core::ISceneUI {
public:
    IGameSceneUI() = default;
    IGameSceneUI(const IGameSceneUI&) = default;
    IGameSceneUI& operator=(const IGameSceneUI&) = delete;

    virtual location::CameraJoystickUI* GetCameraJoystickUI() const = 0;
    virtual core::LoadingSpinnerUI* GetLoadingSpinnerUI() const = 0;
    virtual meta::InventoryPanelUI* GetInventoryPanelUI() const = 0;
    virtual meta::GiftBoxUI* GetGiftBoxUI() const = 0;
    virtual location::GoToHomepageUI* GetGoToHomepageUI() const = 0;
    virtual location::GoBackUI* GetGoBackUI() const = 0;
    virtual meta::MyStatsUI_RF* MyStatsUI() const = 0;
    virtual PreviewModeUI* GetPreviewModeUI() const = 0;
    virtual meta::TutorialUI* GetTutorialUI() const = 0;
    virtual location::UseSpendablesPanelUI* GetUseSpendablesPanelUI() const = 0;
    virtual meta::InsufficientSpendablesPanelUI* GetInsufficientSpendablesPanelUI() const = 0;
    virtual ItemCollectedSequenceUI* GetItemCollectedSequenceUI() const = 0;
    virtual core::SplashScreenUI* GetSplashScreenUI() const = 0;
    virtual SwipeTossTutorialUI* GetSwipeTossTutorialUI() const = 0;
    virtual meta::MarketplaceUI* GetMarketplaceUI() const = 0;
    virtual meta::ImpulsePurchaseUI* GetImpulsePurchaseUI() const = 0;
    virtual meta::ImpulsePurchaseRewardUI* GetImpulsePurchaseRewardUI() const = 0;
    // The template the spendable-location state instantiates; not a live panel.
    virtual location::SpendableCollectedUI* SpendableCollectedUITemplate() const = 0;
    virtual location::PlaneDetectAnimationUI* GetPlaneDetectAnimationUI() const = 0;
    virtual meta::CollectibleCollectionFlowUI* GetCollectibleCollectionFlowUI() const = 0;
    virtual meta::HomepageUI* GetHomepageUI() const = 0;
    virtual HomepageNavBarUI* NavBarUI() const = 0;

    // Shows one of the panels that replace each other: a visible one hides first; `onShow` runs
    // once the requested panel is up.
    virtual void ShowUIPanel(core::ITweenUI* panelToShow, engine::Delegate<void()> onShow = {}) = 0;
    // A panel is open that handles the back button itself.
    virtual bool IsAnyUIPanelVisible() const = 0;
    // The player is a guest; set before `Enter`.
    virtual bool IsPreview() const = 0;
    virtual void SetIsPreview(bool value) = 0;
};

}  // namespace session
