#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/scenes/ITransitionController.h"

namespace core {

class IDataManager;

// The scene-change curtain: shown at once when a state is left, faded out (after 0.5 s, over
// 0.3 s, linear) once the next state's scene is set up.
class TransitionController : public TweenFadeUI, public virtual ITransitionController {
public:
    // Panel set-up (its canvas group), then hidden at once.
    void Setup() override;
    // Panel clean-up: the canvas group is dropped and a running tween killed.
    void Cleanup() override;
    virtual void UpdateData(IDataManager&) {}

protected:
    float _hideDelay() const override { return 0.5f; }
};

}  // namespace core
