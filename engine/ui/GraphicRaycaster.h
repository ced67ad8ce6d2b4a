#pragma once
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

// Finds the graphics of its canvas under a pointer: active, enabled raycast targets whose rect
// contains the point, not hidden from the pointer by a canvas group (blocks-raycasts off) or
// clipped by a mask, facing the viewer. Graphics of nested canvases belong to those canvases
// (and their own raycasters). Disabling the raycaster hides the whole canvas from the pointer.
class GraphicRaycaster : public BaseRaycaster {
public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    bool IgnoreReversedGraphics() const { return _ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool v) { _ignoreReversedGraphics = v; }
    BlockingObjects GetBlockingObjects() const { return _blockingObjects; }
    // Kept for completeness; physics objects do not block UI hits here.
    void SetBlockingObjects(BlockingObjects v) { _blockingObjects = v; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* EventCamera() const override;
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
    const BaseRaycaster* RootRaycaster() const override;

private:
    bool _ignoreReversedGraphics = true;
    BlockingObjects _blockingObjects = BlockingObjects::None;
};

}  // namespace engine
