#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace location {
class SpendablesTutorialPanel;
}
namespace meta {
class TutorialUI;
}

namespace legacymap {

class RightBarPanel;
class ItemInfoPanel;
class ItemsCollectionPanel;
class InsufficientTokensPanel;
class TokenThrowPanel;
class SwipeTossTutorial;
class GiftboxPanel;
class MarketPanel;
class PurchaseTokenAnimation;
class PreviewModeParts;
class BadgesSequence;

// The legacy game's heads-up display: holds the display's panels and lets the manager, the
// panels and the bridge show, hide and query them by panel type without knowing them. It sits on
// the legacy game's root object beside its GameManager. Missing optional panels make the steps
// that need them do nothing. Main thread only.
class GameUI : public engine::Component {
public:
    enum class PanelTypes {
        None = 0,
        RightBarPanel = 1,
        ItemInfoPanel = 2,
        ItemsCollectionPanel = 3,
        TopBanners = 4,
        BottomPanel = 5,
        InsufficientTokensPanel = 6,
        ImpulsePurchasePanel = 7,
        ImpulsePurchaseRewardPanel = 8,
        TokenThrowPanel = 9,
        ReportUnsafeLocationPanel = 10,
        GiftboxPanel = 11,
        MarketPanel = 12,
        GameTutorialPanel = 13,
        SwipeTossTutorial = 14,
        Leaderboard = 15,
        Challenges = 16,
    };

    GameUI();
    GameUI(const GameUI& other);
    ~GameUI() override;

    // Set on the scene object.
    engine::Ref<legacymap::RightBarPanel> RightBarPanel;
    engine::Ref<legacymap::ItemInfoPanel> ItemInfoPanel;
    engine::Ref<legacymap::ItemsCollectionPanel> ItemsCollectionPanel;
    engine::Ref<legacymap::InsufficientTokensPanel> InsufficientTokensPanel;
    engine::Ref<legacymap::TokenThrowPanel> TokenThrowPanel;
    engine::Ref<legacymap::SwipeTossTutorial> SwipeTossTutorial;
    engine::Ref<legacymap::GiftboxPanel> GiftboxPanel;
    engine::Ref<legacymap::MarketPanel> MarketPanel;
    engine::Ref<legacymap::PurchaseTokenAnimation> PurchaseTokenAnimation;
    engine::Ref<legacymap::PreviewModeParts> PreviewModeParts;
    engine::Ref<legacymap::BadgesSequence> BadgesSequence;
    engine::Ref<location::SpendablesTutorialPanel> SpendablesTutorialPanel;
    // Template key of the paged help panel, made on first use.
    std::string _tutorialUITemplate;
    std::vector<PanelTypes> Popups;
    engine::Ref<engine::SceneObject> ExitButton;
    engine::Ref<engine::SceneObject> LoginMapsButton;
    engine::Ref<engine::Text> text_previewMode;
    engine::Ref<engine::SceneObject> offlineIndicator;

    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    virtual void SetLocalizationTexts();

    void Show(PanelTypes panelType, bool startCollapsed = false, bool isInstant = false,
              bool setInteractable = true, bool enableTapOutsideToClose = true,
              bool isTappedFromRightBarPanel = false);
    void Hide(PanelTypes panelType, bool isInstant = false);
    bool IsPanelActive(PanelTypes panelType) const;
    bool IsAnyPanelActive() const;

    void ShowRightBarPanel(bool isCollapsed, bool isInstant, bool setInteractable);
    void HideRightBarPanel(bool isInstant);
    void ShowItemsCollectionPanel(bool startCollapsed, bool isInstant, bool setInteractable);
    void HideItemsCollectionPanel(bool isInstant);
    void ShowGameTutorialPanel(bool isTappedFromRightBarPanel);
    void HideGameTutorialPanel();
    void HideSwipeTossTutorial(bool isInstant);
    void ShowPreviewVideo();

    // A badges sequence is set and playing.
    bool RewardSequenceIsPlaying() const;

    void ShowPreviewMode();
    void HidePreviewMode() { HidePreviewMode(false); }
    void HidePreviewMode(bool bAndDestroy);
    void ShowLoginMapsButton();
    void HideLoginMapsButton();
    void OnLoginToAccessMapsClicked();

    meta::TutorialUI* _tutorialUI() const { return _tutorialUIRef.Get(); }

private:
    engine::Ref<meta::TutorialUI> _tutorialUIRef;
};

}  // namespace legacymap
