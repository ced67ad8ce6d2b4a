#include "selector/offline/GameSelectorOfflineTutorial.h"

#include "engine/ui/Button.h"

namespace selector {

GameSelectorOfflineTutorial::GameSelectorOfflineTutorial(const GameSelectorOfflineTutorial& other) = default;
GameSelectorOfflineTutorial::~GameSelectorOfflineTutorial() = default;

void GameSelectorOfflineTutorial::Setup() {
    TweenFadeUI::Setup();
    if (engine::Button* button = closeButton.Get()) {
        engine::Ref<GameSelectorOfflineTutorial> self(this);
        button->onClick += [self] {
            if (GameSelectorOfflineTutorial* t = self.Get()) t->OnCloseButtonClicked();
        };
    }
    Hide();
}

void GameSelectorOfflineTutorial::Cleanup() {
    TweenFadeUI::Cleanup();
    if (engine::Button* button = closeButton.Get()) button->onClick.Clear();
}

}  // namespace selector
