#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace core {
class CanvasFader;
}

namespace legacymap {

// A panel of the legacy display that fades its canvas group through the CanvasFader on its own
// object and counts as showing while its alpha is not 0. Without a fader (logged once) it never
// shows and its fades do nothing.
class LegacyFadePanel : public engine::Component {
public:
    bool startHidden = true;
    float fadeTime = 0.25f;

    // Finds the fader and takes alpha 0 with `startHidden`, else 1.
    void WhenCreated() override;

    bool IsActive() const;

protected:
    // Fades in to 1 in `fadeTime`, taking input with `setInteractable`.
    void FadeShow(bool setInteractable);
    // Fades out in 0 s (instant) or `fadeTime`.
    void FadeHide(bool isInstant);
    core::CanvasFader* Fader() const;

private:
    core::CanvasFader* FaderOrReport();

    engine::Ref<core::CanvasFader> _fader;
    bool _reportedMissingFader = false;
};

}  // namespace legacymap
