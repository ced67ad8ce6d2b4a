/*
 * Turns calls made by panel type into calls on the panel components the scene has set. Show and
 * Hide pick a method per panel, which reads its reference, does without the panel if it is unset,
 * and passes on just the options that panel takes. IsPanelActive asks the panels themselves, so no
 * record of open panels is kept here. Some methods do more than forward: the insufficient tokens
 * panel also reports to analytics, the market takes the exit button away while it is open, and the
 * help is created when first shown.
 */
#include "legacymap/GameUI.h"

#include "backend/legacy/UserData.h"
#include "core/ui/controls/CanvasFader.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "host/analytics/EnteredMarketPlacePayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/localization/ScriptLocalization.h"
#include "host/platform/IPlatformService.h"
#include "legacymap/BadgesSequence.h"
#include "legacymap/GameManager.h"
#include "legacymap/GiftboxPanel.h"
#include "legacymap/InsufficientTokensPanel.h"
#include "legacymap/ItemInfoPanel.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/PreviewModeParts.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/SpriteCount.h"
#include "legacymap/SwipeTossTutorial.h"
#include "legacymap/TokenThrowPanel.h"
#include "legacymap/market/MarketPanel.h"
#include "legacymap/market/PurchaseTokenAnimation.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "meta/ui/TutorialUI.h"

namespace legacymap {

namespace {
void SetObjectActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

engine::Text* FirstLabel(engine::SceneObject* object) {
    return object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
}
}  // namespace

GameUI::GameUI() = default;
GameUI::GameUI(const GameUI& other) = default;
GameUI::~GameUI() = default;

// The bar is hidden instantly whatever its state in the scene, so a bar shown before this runs
// disappears again. The texts are set once here; a later change of language needs another call to
// SetLocalizationTexts.
void GameUI::WhenStarted() {
    SetLocalizationTexts();
    if (legacymap::RightBarPanel* bar = RightBarPanel.Get()) bar->Hide(true);
}

// Offline mode is read on enabling and not watched afterwards, so a change in between shows up the
// next time the display is enabled.
void GameUI::WhenEnabled() { SetObjectActive(offlineIndicator.Get(), LegacyServices::IsOfflineMode()); }

void GameUI::WhenDisabled() {}

void GameUI::SetLocalizationTexts() {
    if (engine::Text* label = text_previewMode.Get())
        label->SetText(engine::compat::ToLowerInvariant(host::ScriptLocalization::CORE_PREVIEW_MODE()));
    if (engine::Text* label = FirstLabel(LoginMapsButton.Get()))
        label->SetText(host::ScriptLocalization::CORE_LOGIN_TO_ACCESS_MAPS());
    if (engine::Text* label = FirstLabel(ExitButton.Get())) label->SetText(host::ScriptLocalization::CORE_EXIT());
}

// Each panel takes its own subset of the options and the rest are dropped without notice. With
// startCollapsed and isInstant both true, ItemsCollectionPanel collapses at once, while
// ItemInfoPanel is shown as usual, because its case passes on setInteractable alone.
void GameUI::Show(PanelTypes panelType, bool startCollapsed, bool isInstant, bool setInteractable,
                  bool enableTapOutsideToClose, bool isTappedFromRightBarPanel) {
    switch (panelType) {
        case PanelTypes::RightBarPanel: ShowRightBarPanel(startCollapsed, isInstant, setInteractable); break;
        case PanelTypes::ItemInfoPanel: ShowItemInfoPanel(setInteractable); break;
        case PanelTypes::ItemsCollectionPanel: ShowItemsCollectionPanel(startCollapsed, isInstant, setInteractable); break;
        case PanelTypes::InsufficientTokensPanel:
            ShowInsufficientTokensPanel(setInteractable, enableTapOutsideToClose);
            break;
        case PanelTypes::TokenThrowPanel: ShowTokenThrowPanel(setInteractable); break;
        case PanelTypes::GiftboxPanel: ShowGiftboxPanel(); break;
        case PanelTypes::MarketPanel: ShowMarketPanel(); break;
        case PanelTypes::GameTutorialPanel: ShowGameTutorialPanel(isTappedFromRightBarPanel); break;
        case PanelTypes::SwipeTossTutorial: ShowSwipeTossTutorial(); break;
        default: break;
    }
}

void GameUI::Hide(PanelTypes panelType, bool isInstant) {
    switch (panelType) {
        case PanelTypes::RightBarPanel: HideRightBarPanel(isInstant); break;
        case PanelTypes::ItemInfoPanel: HideItemInfoPanel(isInstant); break;
        case PanelTypes::ItemsCollectionPanel: HideItemsCollectionPanel(isInstant); break;
        case PanelTypes::InsufficientTokensPanel: HideInsufficientTokensPanel(isInstant); break;
        case PanelTypes::TokenThrowPanel: HideTokenThrowPanel(isInstant); break;
        case PanelTypes::GiftboxPanel: HideGiftboxPanel(); break;
        case PanelTypes::MarketPanel: HideMarketPanel(); break;
        case PanelTypes::GameTutorialPanel: HideGameTutorialPanel(); break;
        case PanelTypes::SwipeTossTutorial: HideSwipeTossTutorial(isInstant); break;
        default: break;
    }
}

bool GameUI::IsPanelActive(PanelTypes panelType) const {
    switch (panelType) {
        case PanelTypes::RightBarPanel: {
            // Inside GameUI the bare name RightBarPanel means the member reference, which hides
            // the class of the same name, so the type has to be written with its namespace. The
            // other panels follow the same pattern.
            legacymap::RightBarPanel* bar = RightBarPanel.Get();
            return bar && bar->IsActive();
        }
        case PanelTypes::ItemInfoPanel: {
            legacymap::ItemInfoPanel* card = ItemInfoPanel.Get();
            return card && card->IsActive();
        }
        case PanelTypes::ItemsCollectionPanel: {
            legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get();
            return strip && strip->IsActive();
        }
        case PanelTypes::InsufficientTokensPanel: {
            legacymap::InsufficientTokensPanel* panel = InsufficientTokensPanel.Get();
            return panel && panel->IsActive();
        }
        case PanelTypes::TokenThrowPanel: {
            legacymap::TokenThrowPanel* panel = TokenThrowPanel.Get();
            return panel && panel->IsActive();
        }
        case PanelTypes::GiftboxPanel: {
            legacymap::GiftboxPanel* box = GiftboxPanel.Get();
            return box && box->IsActive();
        }
        case PanelTypes::MarketPanel: {
            legacymap::MarketPanel* market = MarketPanel.Get();
            return market && market->IsActive();
        }
        case PanelTypes::GameTutorialPanel: {
            meta::TutorialUI* help = _tutorialUIRef.Get();
            return help && help->IsVisible();
        }
        // SwipeTossTutorial ends up here too, although Show and Hide handle it: the hint does not
        // count as an active panel, even if Popups lists it.
        default: return false;
    }
}

bool GameUI::IsAnyPanelActive() const {
    // Popups decides which panels count. One that is open but not listed leaves the result false,
    // and so does an empty list.
    for (PanelTypes type : Popups)
        if (IsPanelActive(type)) return true;
    return false;
}

void GameUI::ShowRightBarPanel(bool isCollapsed, bool isInstant, bool setInteractable) {
    legacymap::RightBarPanel* bar = RightBarPanel.Get();
    if (!bar) return;
    // The form is set before Show, so that the bar does not appear in the form it last had and
    // then change.
    if (isCollapsed)
        bar->Collapse(isInstant);
    else
        bar->Expand(isInstant);
    bar->Show(setInteractable);
}

void GameUI::HideRightBarPanel(bool isInstant) {
    if (legacymap::RightBarPanel* bar = RightBarPanel.Get()) bar->Hide(isInstant);
}

void GameUI::ShowItemsCollectionPanel(bool startCollapsed, bool isInstant, bool setInteractable) {
    legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get();
    if (!strip) return;
    // The true given to Collapse fills the argument that CollapseItemsCollectionPanel takes as
    // isSendAnalytics, so showing the strip collapsed always asks for analytics, while that method
    // leaves the choice to its caller.
    if (startCollapsed)
        strip->Collapse(isInstant, true);
    else
        strip->Expand(isInstant);
    strip->Show(setInteractable);
}

void GameUI::HideItemsCollectionPanel(bool isInstant) {
    if (legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get()) strip->Hide(isInstant);
}

void GameUI::CollapseItemsCollectionPanel(bool instant, bool isSendAnalytics) {
    if (legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get()) strip->Collapse(instant, isSendAnalytics);
}

void GameUI::ShowItemInfoPanel(bool setInteractable) {
    if (legacymap::ItemInfoPanel* card = ItemInfoPanel.Get()) card->Show(setInteractable);
}

void GameUI::HideItemInfoPanel(bool isInstant) {
    if (legacymap::ItemInfoPanel* card = ItemInfoPanel.Get()) card->Hide(isInstant);
}

void GameUI::ShowTokenThrowPanel(bool setInteractable) {
    if (legacymap::TokenThrowPanel* panel = TokenThrowPanel.Get()) panel->Show(setInteractable);
}

void GameUI::HideTokenThrowPanel(bool isInstant) {
    if (legacymap::TokenThrowPanel* panel = TokenThrowPanel.Get()) panel->Hide(isInstant);
}

// Showing this panel also counts as entering the market: each call records the screen the player
// is on and sends an event, even if the panel was already open. Without a panel the method returns
// first, and nothing is recorded or sent.
void GameUI::ShowInsufficientTokensPanel(bool setInteractable, bool enableTapOutsideToClose) {
    legacymap::InsufficientTokensPanel* panel = InsufficientTokensPanel.Get();
    if (!panel) return;
    panel->Show(false, setInteractable, enableTapOutsideToClose);
    GameManager* game = GameManager::CurrentInstance();
    if (!game) engine::Debug::LogWarning("GameUI: no spawned legacy game; the market is entered from the interaction");
    // Only the Map state counts as the pindrop screen. Camera_Game, Reaction, None and a null game
    // all give the interaction, so a new GameState for a map screen would have to be added here.
    bool onMap = game && game->ActiveGameState == GameManager::GameState::Map;
    const char* screen = onMap ? host::EnteredMarketPlacePayload::Values::Screen::CollectiblePindrop
                               : host::EnteredMarketPlacePayload::Values::Screen::CollectibleInteraction;
    // Set before the platform check, so the screen type is stored even when there is no platform
    // to send the event to.
    host::AppData::SetLastMarketScreenType(onMap ? host::AppData::MarketScreenType::collectiblePindrop
                                                 : host::AppData::MarketScreenType::collectibleInteraction);
    host::IPlatformService* platform = LegacyServices::Platform();
    if (!platform) return;
    host::EnteredMarketPlacePayload event;
    event.gameId = backend::UserData::GameId();
    event.gameSessionId = host::AppData::GameSessionId();
    event.screen = screen;
    platform->SendPayloadAnalytic(event);
}

void GameUI::HideInsufficientTokensPanel(bool isInstant) {
    if (legacymap::InsufficientTokensPanel* panel = InsufficientTokensPanel.Get()) panel->Hide(isInstant);
}

void GameUI::ShowGiftboxPanel() {
    if (legacymap::GiftboxPanel* box = GiftboxPanel.Get()) box->Show();
}

void GameUI::HideGiftboxPanel() {
    legacymap::GiftboxPanel* box = GiftboxPanel.Get();
    if (!box) return;
    // Routines are stopped before Hide. One still running could otherwise carry on after the box
    // is hidden, and in the reverse order a routine started by Hide would be stopped as well.
    box->StopAllRoutines();
    box->Hide();
}

void GameUI::ShowMarketPanel() {
    SetObjectActive(ExitButton.Get(), false);
    if (legacymap::MarketPanel* market = MarketPanel.Get()) market->Show();
}

void GameUI::HideMarketPanel() {
    // Turns the exit button on whether or not the market was open, so a caller that keeps the
    // button hidden for another reason has to hide it again afterwards.
    SetObjectActive(ExitButton.Get(), true);
    if (legacymap::MarketPanel* market = MarketPanel.Get()) market->Hide(false);
}

void GameUI::ShowGameTutorialPanel(bool isTappedFromRightBarPanel) {
    if (!_tutorialUIRef) {
        engine::SceneObject* made =
            _tutorialUITemplate.empty() ? nullptr : engine::InstantiateTemplate(_tutorialUITemplate, GetTransform());
        meta::TutorialUI* panel = made ? made->GetComponentInChildren<meta::TutorialUI>(true) : nullptr;
        // An empty key, a failed instantiation and a template without a TutorialUI all end here.
        // Whatever was made is destroyed, so repeated attempts leave nothing behind under the
        // display, and the reference stays unset, so the next call tries again.
        if (!panel) {
            engine::Debug::LogError("GameUI: no help panel template \"" + _tutorialUITemplate + "\"; the help is not shown");
            if (made) engine::Destroy(made);
            return;
        }
        _tutorialUIRef = panel;
        panel->Setup();
    }
    meta::TutorialUI* help = _tutorialUIRef.Get();
    // Setup runs once, when the panel is made, but Init runs on each show, because one panel
    // serves both the right bar entry and the other one. It comes before ShowTween so that the
    // panel opens with the settings of this entry.
    if (isTappedFromRightBarPanel)
        help->Init("HelpCenter", false);
    else
        help->Init("LetsGo", true);
    help->ShowTween();
}

void GameUI::HideGameTutorialPanel() {
    if (meta::TutorialUI* help = _tutorialUIRef.Get()) help->HideTween();
}

void GameUI::ShowSwipeTossTutorial() {
    legacymap::SwipeTossTutorial* hint = SwipeTossTutorial.Get();
    if (!hint) return;
    // The hint starts from the middle token button. The count is halved as an integer, so 5
    // buttons give index 2, and 4 buttons also give 2, the later of the middle pair when counting
    // from 0.
    if (legacymap::TokenThrowPanel* tokens = TokenThrowPanel.Get())
        hint->SetAnimationOrigin(tokens->GetTokenTransform(tokens->TotalTokenButtons() / 2));
    else
        engine::Debug::LogWarning("GameUI: no token throw panel; the swipe hint keeps its origin");
    hint->Show();
}

void GameUI::HideSwipeTossTutorial(bool isInstant) {
    if (legacymap::SwipeTossTutorial* hint = SwipeTossTutorial.Get()) hint->Hide(isInstant);
}

void GameUI::SetRightBarPanelInteractable(bool state) {
    if (legacymap::RightBarPanel* bar = RightBarPanel.Get()) bar->SetInteractable(state);
}

void GameUI::AddToItemsCollectionPanel(ClickCallback cbButtonClick, backend::CollectibleDataAsset* collectible,
                                       int count, const std::string& shortDescription, const std::string& description,
                                       SpritePtr itemType, SpritePtr token1, SpritePtr token2, SpritePtr token3) {
    if (legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get())
        strip->AddToItemsCollectionPanel(std::move(cbButtonClick), collectible, count, shortDescription, description,
                                         std::move(itemType), std::move(token1), std::move(token2), std::move(token3));
}

void GameUI::SortItemsCollectionPanel() {
    if (legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get()) strip->SortItems();
}

void GameUI::InitItemsDownloadProgress(backend::CollectibleDataAsset* collectible) {
    if (legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get()) strip->InitItemsDownloadProgress(collectible);
}

void GameUI::IncrementItemCollected(const std::string& id, int amount) {
    if (legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get()) strip->IncrementItemCollected(id, amount);
}

// The sort comes after the new amount is set, so it can take that amount into account. When
// setting many items, pass false for sort and call SortItemsCollectionPanel once at the end.
void GameUI::SetItemCollected(const std::string& id, int amount, bool sort) {
    legacymap::ItemsCollectionPanel* strip = ItemsCollectionPanel.Get();
    if (!strip) return;
    strip->SetItemCollected(id, amount);
    if (sort) strip->SortItems();
}

int GameUI::GetRightBarPanelButtonItemCount(int index) const {
    legacymap::RightBarPanel* bar = RightBarPanel.Get();
    // -1 means there is no bar, which keeps that case apart from a count of 0. Test for it before
    // adding to the result, or -1 plus 3 passes for a count of 2.
    return bar ? bar->GetSpendableCount(index) : -1;
}

void GameUI::SetRightBarPanelButtonItemCount(int index, int count) {
    if (legacymap::RightBarPanel* bar = RightBarPanel.Get()) bar->SetSpendableCount(index, count);
}

void GameUI::SetInsufficientTokensPanel(const std::string& itemName, const SpriteCountBundle& spriteCountBundle,
                                        const std::optional<std::vector<backend::PayloadMarketItem>>& packItems,
                                        const std::string& animalType) {
    if (legacymap::InsufficientTokensPanel* panel = InsufficientTokensPanel.Get())
        panel->Set(itemName, spriteCountBundle, packItems, animalType);
}

void GameUI::PlayPurchaseAnimation(int tokenIndex, float fDelay, bool instanced) {
    if (legacymap::PurchaseTokenAnimation* animation = PurchaseTokenAnimation.Get())
        animation->PlayPurchaseAnimation(tokenIndex, fDelay, instanced);
}

void GameUI::ShowPreviewVideo() {
    if (legacymap::PreviewModeParts* parts = PreviewModeParts.Get()) parts->ShowVideo();
}

bool GameUI::RewardSequenceIsPlaying() const {
    legacymap::BadgesSequence* badges = BadgesSequence.Get();
    return badges && badges->IsActive();
}

void GameUI::ShowPreviewMode() {
    if (engine::Text* label = text_previewMode.Get()) label->GetSceneObject()->SetActive(true);
    SetObjectActive(LoginMapsButton.Get(), true);
}

void GameUI::HidePreviewMode() { HidePreviewMode(false); }

// With bAndDestroy and a PreviewModeParts set, the object holding the parts is destroyed and the
// method returns, so the label and the log-in button are not switched off separately. In the other
// cases, bAndDestroy without parts among them, nothing is destroyed: the label and button are
// deactivated, and ShowPreviewMode can bring them back.
void GameUI::HidePreviewMode(bool bAndDestroy) {
    legacymap::PreviewModeParts* parts = PreviewModeParts.Get();
    if (parts && bAndDestroy) {
        engine::Destroy(parts->GetSceneObject());
        return;
    }
    engine::Text* label = text_previewMode.Get();
    // With neither parts nor label the log-in button keeps its state; HideLoginMapsButton hides it
    // regardless.
    if (!parts && !label) return;
    if (label) label->GetSceneObject()->SetActive(false);
    SetObjectActive(LoginMapsButton.Get(), false);
}

void GameUI::ShowLoginMapsButton() { SetObjectActive(LoginMapsButton.Get(), true); }

void GameUI::HideLoginMapsButton() { SetObjectActive(LoginMapsButton.Get(), false); }

// Only passes the request to the host. The preview label and the log-in button stay as they are
// until HidePreviewMode or HideLoginMapsButton is called.
void GameUI::OnLoginToAccessMapsClicked() { LegacyServices::SendHostUI("1"); }

}  // namespace legacymap
