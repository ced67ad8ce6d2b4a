/*
 * Gives the rest of the legacy map game one interface to its on-screen panels, addressed by
 * PanelTypes or by a method per panel. The references, the Popups list and the help template key
 * are public, so they can be set from outside, and the methods read them at the time of the call.
 * The one private field holds the help panel that the class makes itself. WhenStarted sets the
 * texts and hides the right bar, and WhenEnabled updates the offline indicator.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/PayloadMarketItem.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace backend {
class CollectibleDataAsset;
}
namespace location {
class SpendablesTutorialPanel;
}
namespace meta {
class TutorialUI;
}

namespace legacymap {

// Forward declarations are enough here, since the class holds these types through Ref or takes
// them by reference. Code that calls into a panel has to include that panel's own header.
class BadgesSequence;
class GiftboxPanel;
class InsufficientTokensPanel;
class ItemInfoPanel;
class ItemsCollectionPanel;
class MarketPanel;
class PreviewModeParts;
class PurchaseTokenAnimation;
class RightBarPanel;
class SpriteCountBundle;
class SwipeTossTutorial;
class TokenThrowPanel;

// The heads-up display of the legacy map game: it holds the display's panels and lets the rest of
// the game show, hide and query them by panel type without knowing the panels themselves. It also
// carries the guest preview label and the log-in-for-maps button, hides the exit button while the
// market is open, shows the offline indicator and creates the paged help on first use.
class GameUI : public engine::Component {
public:
    // The values are scoped by the enum class, which lets them share names with the reference
    // members below. Some, such as TopBanners, BottomPanel, Leaderboard and Challenges, have no
    // case in Show, Hide or IsPanelActive. A new panel needs a case in all three; without one,
    // showing and hiding it do nothing and it reports as inactive.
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
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using ClickCallback = engine::Delegate<void(const std::string&)>;

    // Puts the display on `root` (a rectangle on the game's canvas) with every panel as the scene
    // has them; the help panel comes from the template key set afterwards.
    static GameUI* Create(engine::SceneObject& root);

    // These three are defaulted in the source file, which includes the definitions of the panel
    // types that this header only declares.
    GameUI();
    GameUI(const GameUI& other);
    ~GameUI() override;

    // The members carry the names of their types, so the types are written with legacymap:: here
    // and in the methods. A panel left unset is skipped by the calls that would use it, and
    // IsPanelActive reports it as inactive.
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
    // Template key of the paged help panel, made under the display on first use.
    std::string _tutorialUITemplate;
    // The panel types that IsAnyPanelActive looks at. A panel that should hold something back
    // while it is open has to be listed here and have a case in IsPanelActive.
    std::vector<PanelTypes> Popups;
    engine::Ref<engine::SceneObject> ExitButton;
    engine::Ref<engine::SceneObject> LoginMapsButton;
    engine::Ref<engine::Text> text_previewMode;
    engine::Ref<engine::SceneObject> offlineIndicator;

    // Panel control.
    void Show(PanelTypes panelType, bool startCollapsed = false, bool isInstant = false, bool setInteractable = true,
              bool enableTapOutsideToClose = true, bool isTappedFromRightBarPanel = false);
    void Hide(PanelTypes panelType, bool isInstant = false);
    bool IsPanelActive(PanelTypes panelType) const;
    bool IsAnyPanelActive() const;
    void ShowRightBarPanel(bool isCollapsed, bool isInstant, bool setInteractable);
    void HideRightBarPanel(bool isInstant);
    void ShowItemsCollectionPanel(bool startCollapsed, bool isInstant, bool setInteractable);
    void HideItemsCollectionPanel(bool isInstant);
    void CollapseItemsCollectionPanel(bool instant, bool isSendAnalytics);
    void ShowItemInfoPanel(bool setInteractable);
    void HideItemInfoPanel(bool isInstant);
    void ShowTokenThrowPanel(bool setInteractable);
    void HideTokenThrowPanel(bool isInstant);
    void ShowInsufficientTokensPanel(bool setInteractable, bool enableTapOutsideToClose);
    void HideInsufficientTokensPanel(bool isInstant);
    void ShowGiftboxPanel();
    void HideGiftboxPanel();
    void ShowMarketPanel();
    void HideMarketPanel();
    void ShowGameTutorialPanel(bool isTappedFromRightBarPanel);
    void HideGameTutorialPanel();
    void ShowSwipeTossTutorial();
    void HideSwipeTossTutorial(bool isInstant);
    void SetRightBarPanelInteractable(bool state);

    // Forwarding to the panels.
    void AddToItemsCollectionPanel(ClickCallback cbButtonClick, backend::CollectibleDataAsset* collectible, int count,
                                   const std::string& shortDescription, const std::string& description,
                                   SpritePtr itemType, SpritePtr token1, SpritePtr token2, SpritePtr token3);
    void SortItemsCollectionPanel();
    void InitItemsDownloadProgress(backend::CollectibleDataAsset* collectible);
    void IncrementItemCollected(const std::string& id, int amount);
    void SetItemCollected(const std::string& id, int amount, bool sort);
    int GetRightBarPanelButtonItemCount(int index) const;
    void SetRightBarPanelButtonItemCount(int index, int count);
    // Fills the panel without showing it. ShowInsufficientTokensPanel sets no contents of its own,
    // so call this first. packItems may be nullopt, which is passed on to the panel as it is.
    void SetInsufficientTokensPanel(const std::string& itemName, const SpriteCountBundle& spriteCountBundle,
                                    const std::optional<std::vector<backend::PayloadMarketItem>>& packItems,
                                    const std::string& animalType);
    void PlayPurchaseAnimation(int tokenIndex, float fDelay, bool instanced);
    void ShowPreviewVideo();

    bool RewardSequenceIsPlaying() const;
    void ShowPreviewMode();
    void HidePreviewMode();
    void HidePreviewMode(bool bAndDestroy);
    void ShowLoginMapsButton();
    void HideLoginMapsButton();
    void OnLoginToAccessMapsClicked();
    // Called by WhenStarted. An override that does not call this version leaves the preview label
    // and both buttons with the texts they have in the scene.
    virtual void SetLocalizationTexts();

    // Kept for the game's callers; they do nothing.
    void SetImpulsePurchasePanel() {}
    void SetImpulsePurchaseHealthPotionPanel() {}
    void SetHotspotItemPanel() {}
    void SetBottomPanelForCollectible() {}
    void SetHotspotTokenPanel() {}
    void ShowBottomPanel() {}
    void HideBottomPanel() {}
    void ShowImpulsePurchasePanel() {}
    void HideImpulsePurchasePanel() {}
    void ShowImpulsePurchaseRewardPanel() {}
    void HideImpulsePurchaseRewardPanel() {}
    void ShowReportUnsafeLocationPanel() {}
    void HideReportUnsafeLocationPanel() {}
    void SetMarketLockState(bool) {}
    void ShowCollectionSequence(const std::string&) {}
    void ShowCollectionSequence(backend::CollectibleDataAsset*, int) {}
    void SetIsInsufficientTokens(bool) {}
    std::string HotspotItemPanelSessionId() const { return {}; }
    // Stays false even after ShowBottomPanel, which does nothing, so code that waits for the panel
    // to close goes straight on.
    bool BottomPanelIsActive() const { return false; }

    // Null until ShowGameTutorialPanel has made the help, so check the result before using it.
    meta::TutorialUI* _tutorialUI() const { return _tutorialUIRef.Get(); }

    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    // Set by ShowGameTutorialPanel once the template has yielded a TutorialUI, and reused by later
    // calls. While it is null, hiding the help does nothing.
    engine::Ref<meta::TutorialUI> _tutorialUIRef;
};

}  // namespace legacymap
