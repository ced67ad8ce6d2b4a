#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "legacymap/LegacyFadePanel.h"

namespace engine {
class AudioSource;
}

namespace legacymap {

// A card of the legacy display (item info, quick recap): fades in and out with its sound, and
// while it takes input a press that begins outside it closes it.
class LegacyCardPanel : public LegacyFadePanel,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    void WhenCreated() override;
    void EachFrame() override;

    // Nothing while the card shows.
    void Show(bool setInteractable);
    // Nothing while the card does not show.
    void Hide(bool isInstant);
    // Hides the card with its fade when it takes input and the pointer is not over it.
    void CheckIfTappedOutsidePanel();

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    bool IsInteractable() const { return isInteractable; }
    bool IsPointerOnPanel() const { return isPointerOnPanel; }

protected:
    // Runs after the fade-in and the sound of a `Show` have started.
    virtual void WhenShown() {}

private:
    void PlaySound();

    engine::Ref<engine::AudioSource> _audio;
    bool isInteractable = false;
    bool isPointerOnPanel = false;
};

}  // namespace legacymap
