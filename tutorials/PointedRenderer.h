#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tutorials/DialogRenderer.h"
#include "tutorials/TutorialOverlayLayout.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace tutorials {

// Shows the copy of an element with an arrow pointing at a chosen point of it and a dialog
// attached to the arrow, with next and skip buttons. Lives on an overlay canvas with a canvas
// group; the dialog, arrow, buttons and places are children of it, laid out with the overlay.
class PointedRenderer : public DialogRenderer {
public:
    static constexpr const char* TemplateName = "PointedRenderer";
    // Registers the default overlay layout under `TemplateName` in the current engine.
    static void RegisterTemplate();

    PointedRenderer() = default;
    PointedRenderer(const PointedRenderer& other);

    // Laid out with the overlay (the dialog's parts are the base's; its anchor is read after the
    // arrow has been placed and turned).
    engine::Ref<engine::RectTransform> _rectArrow;
    // The skip button's usual place, and the one used when the usual place would cover the element.
    engine::Ref<engine::RectTransform> _skipPosition;
    engine::Ref<engine::RectTransform> _skipBackupPosition;

    // The layout's parts, as the template builders of this kind and its subclasses assign them.
    void AssignParts(const TutorialOverlayLayout::Parts& parts);

    // The world point of the element's rectangle named by its anchor.
    static engine::Vector2 AnchorPoint(const TutorialElement* element);
    // The arrow's world Euler angles for an orientation.
    static engine::Vector3 ArrowAngle(ArrowOrientation orientation);
    // Where the dialog attaches to the arrow, in the dialog's normalized coordinates.
    static engine::Vector2 DialogAnchor(ArrowOrientation orientation);

protected:
    void PrepareRender() override;
    void RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) override;
    // The world rectangle from the first corner (bottom-left) to the third (top-right).
    static engine::Rect GetWorldSpaceRect(const engine::RectTransform* rect);

private:
    void SetAlignment(DialogAlignment alignment);
};

}  // namespace tutorials
