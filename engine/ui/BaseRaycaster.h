#pragma once
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class PointerEventData;
struct RaycastResult;

// Something the event system asks what lies under a pointer. Results of different raycasters
// are ordered by their camera depth, then their sort and render priorities.
class BaseRaycaster : public UIBehaviour {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* EventCamera() const = 0;
    virtual int SortOrderPriority() const;
    virtual int RenderOrderPriority() const;
    // The raycaster results are compared with by draw depth (the one of the root canvas).
    virtual const BaseRaycaster* RootRaycaster() const { return this; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace engine
