/*
 * Passes a click on the tutorial's close button on as OnCloseButtonClicked and starts the panel
 * hidden. The click itself hides nothing here: GameSelectorOfflineUI listens to the delegate and
 * calls HideTween.
 */
#include "selector/offline/GameSelectorOfflineTutorial.h"

#include "engine/core/DelegateAddOnce.h"
#include "engine/ui/Button.h"

namespace selector {

GameSelectorOfflineTutorial::GameSelectorOfflineTutorial(const GameSelectorOfflineTutorial& other) = default;
GameSelectorOfflineTutorial::~GameSelectorOfflineTutorial() = default;

void GameSelectorOfflineTutorial::Setup() {
    TweenFadeUI::Setup();
    if (engine::Button* button = closeButton.Get())
        engine::AddOnce(button->onClick,
                        engine::Bind(this, &GameSelectorOfflineTutorial::DoCloseButtonClicked));
    Hide();
}

void GameSelectorOfflineTutorial::DoCloseButtonClicked() {
    // A click with no listener attached is dropped.
    if (OnCloseButtonClicked) OnCloseButtonClicked();
}

void GameSelectorOfflineTutorial::Cleanup() {
    TweenFadeUI::Cleanup();
    if (engine::Button* button = closeButton.Get()) button->onClick.Clear();
}

}  // namespace selector
