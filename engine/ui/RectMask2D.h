#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips its children to its rect less the padding (left, bottom, right, top); pointers outside
// reach nothing under it while it is enabled.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Vector4 Padding() const { return _padding; }
    void SetPadding(const Vector4& padding) { _padding = padding; }
    Vector2Int Softness() const { return _softness; }
    void SetSoftness(Vector2Int softness) { _softness = softness; }
    // The clipping rect in local space.
    engine::Rect ClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    const ICanvasRaycastFilter* AsRaycastFilter() const override { return this; }

private:
    Vector4 _padding;
    Vector2Int _softness;
};

}  // namespace engine
