#pragma once
#include "core/ui/panels/TweenFadeUI.h"

namespace avatar {

// The rotating glow that points the player at a tile. It is enabled (and turns) from the start of
// a show until the end of a hide. The end of a hide leaves the visible flag set, so only the
// first show fades in; later shows set full alpha at once.
class AvatarTileGlowUI : public core::TweenFadeUI {
public:
    // Degrees per second about the z axis.
    float _rotationSpeed = 120;

    // The panel set-up, then the component disables itself (no per-frame turn).
    void Setup() override;
    // Enables the component and the raw image on its object, then the fade in.
    void ShowTween(Callback callback = {}) override;
    void EachFrame() override;

    void ShowGlow() { ShowTween(); }
    // The hide tween, only while the component is enabled.
    void HideGlow();

protected:
    // Disables the component and its raw image; no final hide, no callback.
    void HideTweenDone(Callback callback) override;

private:
    void SetRawImageEnabled(bool enabled);
};

}  // namespace avatar
