#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace selector {

// The one-time explanation of the offline panel; its texts and pictures come from the layout.
class GameSelectorOfflineTutorial : public core::TweenFadeUI {
public:
    GameSelectorOfflineTutorial() = default;
    GameSelectorOfflineTutorial(const GameSelectorOfflineTutorial& other);
    ~GameSelectorOfflineTutorial() override;

    engine::Ref<engine::Button> closeButton;
    engine::Delegate<void()> OnCloseButtonClicked;

    // Hidden at once; the close button raises OnCloseButtonClicked.
    void Setup() override;
    // Every listener of the close button removed.
    void Cleanup() override;

private:
    void DoCloseButtonClicked();
};

}  // namespace selector
