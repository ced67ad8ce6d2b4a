#pragma once
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Clips its children to the shape of its graphic (its rect, headless). While enabled, pointers
// outside the rect reach nothing under it.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }
    Graphic* GetGraphic() const;
    // Enabled with a graphic to mask by.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    const ICanvasRaycastFilter* AsRaycastFilter() const override { return this; }

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine
