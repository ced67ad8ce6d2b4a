#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/scenes/SceneUI.h"
#include "engine/json/OrderedMap.h"
#include "engine/core/Ref.h"
#include "meta/ui/HomepageTileUI.h"
#include "session/ui/IGameSceneUI.h"

namespace engine {
class Sprite;
}
namespace core {
class IDataManager;
class TweenFadeUI;
}  // namespace core

namespace session {

class DataCollectible;

// The UI root of a game scene: holds the panels the session states share, sets them up and tears
// them down in a fixed order, runs the scene's entry (black-out, splash, black-out), shows the
// panels that replace each other one at a time and refreshes coins, spendables, challenges and
// the journal when the player's data changes.
class GameSceneUI : public core::SceneUI, public virtual IGameSceneUI {
public:
    GameSceneUI();
    // Defined where the referenced types are complete (clones copy the references).
    GameSceneUI(const GameSceneUI& other);

    // Reward spendables as shown on a challenge card: (count, sprite) in the order of the rewards,
    // so that two rewards of equal count are both kept.
    using SpendableImages = std::vector<std::pair<int, std::shared_ptr<engine::Sprite>>>;

    void Setup() override;
    void Cleanup() override;

    location::CameraJoystickUI* GetCameraJoystickUI() const override { return _cameraJoystick.Get(); }
    core::LoadingSpinnerUI* GetLoadingSpinnerUI() const override { return _loadingSpinner.Get(); }
    meta::InventoryPanelUI* GetInventoryPanelUI() const override { return _inventoryPanel.Get(); }
    meta::GiftBoxUI* GetGiftBoxUI() const override { return _giftBox.Get(); }
    location::GoToHomepageUI* GetGoToHomepageUI() const override { return _goToHomepage.Get(); }
    location::GoBackUI* GetGoBackUI() const override { return _goBack.Get(); }
    meta::MyStatsUI_RF* MyStatsUI() const override { return _myStats.Get(); }
    PreviewModeUI* GetPreviewModeUI() const override { return _previewMode.Get(); }
    meta::TutorialUI* GetTutorialUI() const override { return _tutorial.Get(); }
    location::UseSpendablesPanelUI* GetUseSpendablesPanelUI() const override { return _useSpendablesPanel.Get(); }
    meta::InsufficientSpendablesPanelUI* GetInsufficientSpendablesPanelUI() const override {
        return _insufficientSpendablesPanel.Get();
    }
    ItemCollectedSequenceUI* GetItemCollectedSequenceUI() const override { return _itemCollectedSequence.Get(); }
    core::SplashScreenUI* GetSplashScreenUI() const override { return _splashScreen.Get(); }
    SwipeTossTutorialUI* GetSwipeTossTutorialUI() const override { return _swipeTossTutorial.Get(); }
    // None here; a game's UI root returns its own market and impulse panels.
    meta::MarketplaceUI* GetMarketplaceUI() const override { return nullptr; }
    meta::ImpulsePurchaseUI* GetImpulsePurchaseUI() const override { return nullptr; }
    meta::ImpulsePurchaseRewardUI* GetImpulsePurchaseRewardUI() const override { return nullptr; }
    location::SpendableCollectedUI* SpendableCollectedUITemplate() const override;
    location::PlaneDetectAnimationUI* GetPlaneDetectAnimationUI() const override { return _planeDetectAnimationUI.Get(); }
    meta::CollectibleCollectionFlowUI* GetCollectibleCollectionFlowUI() const override {
        return _collectibleCollectionFlowUI.Get();
    }
    meta::HomepageUI* GetHomepageUI() const override { return _homepageUI.Get(); }
    HomepageNavBarUI* NavBarUI() const override { return _navBarUI.Get(); }

    void ShowUIPanel(core::ITweenUI* panelToShow, engine::Delegate<void()> onShow = {}) override;
    bool IsAnyUIPanelVisible() const override;
    bool IsPreview() const override { return _isPreview; }
    void SetIsPreview(bool value) override { _isPreview = value; }

    // The panels shown through ShowUIPanel, in the order of their first show.
    const std::vector<engine::Ref<core::ITweenUI>>& UIPanels() const { return _uiPanels.list; }

    // Fields set in the scene.
    void SetCameraJoystick(location::CameraJoystickUI* p);
    void SetBlackOut(core::TweenFadeUI* p);
    core::TweenFadeUI* BlackOut() const { return _blackOut.Get(); }
    void SetLoadingSpinner(core::LoadingSpinnerUI* p);
    void SetInventoryPanel(meta::InventoryPanelUI* p);
    void SetInsufficientSpendablesPanel(meta::InsufficientSpendablesPanelUI* p);
    void SetItemCollectedSequence(ItemCollectedSequenceUI* p);
    void SetGiftBox(meta::GiftBoxUI* p);
    void SetGoToHomepage(location::GoToHomepageUI* p);
    void SetGoBack(location::GoBackUI* p);
    void SetMyStats(meta::MyStatsUI_RF* p);
    void SetPreviewMode(PreviewModeUI* p);
    void SetSplashScreen(core::SplashScreenUI* p);
    void SetTutorial(meta::TutorialUI* p);
    void SetUseSpendablesPanel(location::UseSpendablesPanelUI* p);
    void SetSwipeTossTutorial(SwipeTossTutorialUI* p);
    void SetSpendableCollectedPanelTemplate(location::SpendableCollectedUI* p);
    void SetPlaneDetectAnimationUI(location::PlaneDetectAnimationUI* p);
    void SetHomepageUI(meta::HomepageUI* p);
    void SetCollectibleCollectionFlowUI(meta::CollectibleCollectionFlowUI* p);
    void SetNavBarUI(HomepageNavBarUI* p);

    // The reward spendables of a challenge with the sprites of the game data manager; empty
    // without a map.
    SpendableImages GetSpendablesCountsAndImages(const engine::OrderedMap<std::string, int>* spendables) const;
    void ShowFeatureNotAvailableInOfflineMode();

    // Fills the inventory panel with the game data manager's groups again, for a game whose
    // groups arrive with its content after the set-up.
    void RefreshInventoryGroups();

    virtual void DoSpendableButtonClicked(const std::string&) {}
    virtual void DoTutorialButtonClicked();

protected:
    // The translation of the guest's splash sub-title.
    virtual std::string _previewSplashSubTitle() const;

    void EnterProcess() override;

    virtual void CleanupLoadingSpinner();
    virtual void SetupLoadingSpinner();
    virtual void CleanupBlackOut();
    virtual void SetupBlackOut();
    virtual void CleanupInventoryPanel();
    virtual void CleanupNavBar();
    virtual void SetupInventoryPanel();
    virtual void SetupNavBar();
    virtual void CleanupInsufficientSpendablesPanel();
    virtual void SetupInsufficientSpendablesPanel();
    virtual void CleanupItemCollectedSequence();
    virtual void SetupItemCollectedSequence();
    virtual void CleanupGiftBox();
    virtual void SetupGiftBox();
    virtual void CleanupGoToHomepage();
    virtual void SetupGoToHomepage();
    virtual void CleanupMyStats();
    virtual void SetupMyStats();
    virtual void CleanupPreviewMode();
    virtual void SetupPreviewMode();
    virtual void CleanupSplashScreen();
    virtual void SetupSplashScreen();
    virtual void CleanupTutorial();
    virtual void SetupTutorial();
    virtual void CleanupUseSpendablesPanel();
    virtual void SetupUseSpendablesPanel();
    virtual void CleanupSwipeTossTutorial();
    virtual void SetupSwipeTossTutorial();
    virtual void CleanupPlaneDetectionUI();
    virtual void SetupPlaneDetectionUI();
    virtual void SetupHomepage();
    virtual void CleanupHomepage();
    virtual void CleanupCollectibleCollectionFlow();
    virtual void SetupCollectibleCollectionFlow();
    virtual void EnterBlackOutShow();
    virtual void EnterBlackShowDone();
    virtual void EnterSplashScreen();
    virtual void EnterSplashScreenDone();
    virtual void EnterBlackOutHide();
    virtual void EnterBlackOutHideDone();
    virtual void RefreshInventorySpendablesCount();
    virtual void RefreshCoinCount();
    virtual void RefreshChallenge();
    virtual void RefreshItemsCollection() {}
    virtual void InitHomepage();
    virtual std::optional<meta::HomepageTileUI::Parameters> CreateCollectibleUIParams(
        const std::shared_ptr<DataCollectible>& collectible);
    virtual void RefreshHomepage();
    virtual void DoUpdateUserData(core::IDataManager& manager);
    // The game type a collectible belongs to when only that game shows it (the chapter game's and
    // the runner's kinds); none for a collectible every game shows. None here: those kinds come
    // with their games.
    virtual std::optional<std::string> ExclusiveGameTypeOf(const DataCollectible& collectible) const;

    void SetupCameraJoystick();
    void CleanupCameraJoystick();

    engine::Ref<location::CameraJoystickUI> _cameraJoystick;
    engine::Ref<core::TweenFadeUI> _blackOut;
    engine::Ref<core::LoadingSpinnerUI> _loadingSpinner;
    engine::Ref<meta::InventoryPanelUI> _inventoryPanel;
    engine::Ref<meta::InsufficientSpendablesPanelUI> _insufficientSpendablesPanel;
    engine::Ref<ItemCollectedSequenceUI> _itemCollectedSequence;
    engine::Ref<meta::GiftBoxUI> _giftBox;
    engine::Ref<location::GoToHomepageUI> _goToHomepage;
    engine::Ref<location::GoBackUI> _goBack;
    engine::Ref<meta::MyStatsUI_RF> _myStats;
    engine::Ref<PreviewModeUI> _previewMode;
    engine::Ref<core::SplashScreenUI> _splashScreen;
    engine::Ref<meta::TutorialUI> _tutorial;
    engine::Ref<location::UseSpendablesPanelUI> _useSpendablesPanel;
    engine::Ref<SwipeTossTutorialUI> _swipeTossTutorial;
    engine::Ref<location::SpendableCollectedUI> _spendableCollectedPanelTemplate;
    engine::Ref<location::PlaneDetectAnimationUI> _planeDetectAnimationUI;
    engine::Ref<meta::HomepageUI> _homepageUI;
    engine::Ref<meta::CollectibleCollectionFlowUI> _collectibleCollectionFlowUI;
    engine::Ref<HomepageNavBarUI> _navBarUI;
    bool _isPreview = false;

private:
    // Per instance: a cloned UI root starts with an empty list.
    struct PanelList {
        std::vector<engine::Ref<core::ITweenUI>> list;
        PanelList() = default;
        PanelList(const PanelList&) {}
        PanelList& operator=(const PanelList&) { return *this; }
    };
    PanelList _uiPanels;
    engine::Ref<core::IDataManager> _subscribedUserData;
};

}  // namespace session
