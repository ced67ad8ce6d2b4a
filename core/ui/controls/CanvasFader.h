#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace core {

// Fades the canvas group of its own object, linearly in game time, from the alpha it has when a
// fade starts to an end alpha. The component is switched on only while a fade runs. Without a
// canvas group (logged once) every operation does nothing and the alpha reads 0.
class CanvasFader : public engine::Component {
public:
    CanvasFader() = default;
    // Defined where the referenced types are complete (clones copy the references).
    CanvasFader(const CanvasFader& other);

    // Interactable and raycast blocking = `setInteractable` at once. A duration <= 0 sets the
    // end alpha at once.
    void FadeIn(float seconds, float endAlpha = 1, bool setInteractable = true);
    // Stops being interactable and blocking at once.
    void FadeOut(float seconds, float endAlpha = 0);
    // Stops any fade; interactable and blocking exactly while `alpha` > 0.
    void SetAlpha(float alpha);
    // Interactable and raycast blocking together.
    void SetInteractable(bool state);

    bool IsFading() const { return Enabled(); }
    void SetIsFading(bool fading) { SetEnabled(fading); }
    // 0 without a fade, -1 while fading to alpha 0, 1 while fading to any other alpha.
    int FadingState() const;
    float Alpha() const;

    void WhenCreated() override;
    void EachFrame() override;

private:
    engine::CanvasGroup* Group();
    void StartFade(float seconds, float toAlpha, bool interactable);

    engine::Ref<engine::CanvasGroup> fader;
    float elapsed = 0;
    float duration = 0;
    float endAlpha = 1;
    float currAlpha = 0;
    bool _reportedMissingGroup = false;
};

}  // namespace core
