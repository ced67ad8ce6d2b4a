#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class ICanvasRaycastFilter;

// Base of the UI components: the notifications the canvas sends them and the rect transform
// they live on (added in place of a plain transform when they are created).
class UIBehaviour : public Component {
public:
    // The object's rect transform, or null when the object has a plain transform.
    RectTransform* GetRectTransform() const;
    // Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }

    // The size of this object's rect changed.
    virtual void WhenRectTransformDimensionsChanged() {}
    // A child was added, removed, re-ordered, activated or deactivated.
    virtual void WhenTransformChildrenChanged() {}
    // The object (or an ancestor) moved to another parent.
    virtual void WhenTransformParentChanged() {}
    // A canvas group on this object or above changed its interactable or blocking state.
    virtual void WhenCanvasGroupChanged() {}

    // What the pointer's walk over a canvas needs to know of this component, without a cast
    // per question (the walk visits every object of every canvas for each pointer).
    enum Trait : unsigned { IsCanvas = 1, IsGraphic = 2, IsCanvasGroup = 4 };
    virtual unsigned UiTraits() const { return 0; }
    virtual const ICanvasRaycastFilter* AsRaycastFilter() const { return nullptr; }

protected:
    void WhenCreated() override;
};

// Makes sure `object` has a rect transform and returns it.
RectTransform* RequireRectTransform(class SceneObject& object);

}  // namespace engine
