#pragma once
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Keeps its rect at an aspect ratio (width / height): one side drives the other, or the rect
// fits inside or envelopes its parent.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return _mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio);

    // Applies the ratio now (also done on every change, every canvas update and layout pass).
    void UpdateRect();
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenRectTransformDimensionsChanged() override { UpdateRect(); }
    void WhenTransformParentChanged() override { UpdateRect(); }

private:
    AspectMode _mode = AspectMode::None;
    float _aspectRatio = 1;
    bool _updating = false;
};

}  // namespace engine
