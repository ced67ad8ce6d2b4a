#include "legacymap/GameUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "legacymap/PreviewModeParts.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "meta/ui/TutorialUI.h"

namespace legacymap {

GameUI::GameUI() = default;
GameUI::GameUI(const GameUI& other) = default;
GameUI::~GameUI() = default;

void GameUI::WhenStarted() {
    SetLocalizationTexts();
}

void GameUI::WhenEnabled() {}
void GameUI::WhenDisabled() {}
void GameUI::SetLocalizationTexts() {}

void GameUI::Show(PanelTypes, bool, bool, bool, bool, bool) {}
void GameUI::Hide(PanelTypes, bool) {}
bool GameUI::IsPanelActive(PanelTypes) const { return false; }

bool GameUI::IsAnyPanelActive() const {
    for (PanelTypes type : Popups)
        if (IsPanelActive(type)) return true;
    return false;
}

void GameUI::ShowRightBarPanel(bool, bool, bool) {}
void GameUI::HideRightBarPanel(bool) {}
void GameUI::ShowItemsCollectionPanel(bool, bool, bool) {}
void GameUI::HideItemsCollectionPanel(bool) {}
void GameUI::ShowGameTutorialPanel(bool) {}
void GameUI::HideGameTutorialPanel() {}
void GameUI::HideSwipeTossTutorial(bool) {}
void GameUI::ShowPreviewVideo() {
    if (legacymap::PreviewModeParts* parts = PreviewModeParts.Get()) parts->ShowVideo();
}
bool GameUI::RewardSequenceIsPlaying() const { return false; }

void GameUI::ShowPreviewMode() {
    if (engine::Text* label = text_previewMode.Get()) label->GetSceneObject()->SetActive(true);
    ShowLoginMapsButton();
}

void GameUI::HidePreviewMode(bool bAndDestroy) {
    if (legacymap::PreviewModeParts* parts = PreviewModeParts.Get(); parts && bAndDestroy) {
        engine::Destroy(parts->GetSceneObject());
        return;
    }
    if (!PreviewModeParts && !text_previewMode) return;
    if (engine::Text* label = text_previewMode.Get()) label->GetSceneObject()->SetActive(false);
    HideLoginMapsButton();
}

void GameUI::ShowLoginMapsButton() {
    if (engine::SceneObject* button = LoginMapsButton.Get()) button->SetActive(true);
}

void GameUI::HideLoginMapsButton() {
    if (engine::SceneObject* button = LoginMapsButton.Get()) button->SetActive(false);
}

void GameUI::OnLoginToAccessMapsClicked() {
    if (host::SwiftEventManager* bridge = host::SwiftEventManager::Instance())
        bridge->SendEngineSwiftMessage(host::SwiftMessage::UI, "1");
}

}  // namespace legacymap
