#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/JournalCollectibleUI.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace meta {

// A panel that opens over the journal's grid with one collectible's details.
class JournalCollectibleInfoUI : public core::TweenFadeUI {
public:
    // Raised by either close control, with this panel.
    engine::Delegate<void(JournalCollectibleInfoUI*)> OnClosed;

    void Setup() override;
    void Cleanup() override;
    virtual void Init(const JournalCollectibleUI::Parameters& /*parameters*/) {}

    engine::Button* CloseButton() const { return _closeButton.Get(); }
    engine::Button* BackgroundCloseButton() const { return _backgroundCloseButton.Get(); }

protected:
    // Makes the panel's backdrop (already on its object) a close control and adds its close
    // button; called by the layouts of the concrete panels.
    void LayoutCloseControls();

    engine::Ref<engine::Button> _backgroundCloseButton;
    engine::Ref<engine::Button> _closeButton;

private:
    void DoClose();
};

}  // namespace meta
