#pragma once
#include "engine/core/Ref.h"
#include "tutorials/DialogRenderer.h"
#include "tutorials/TutorialOverlayLayout.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace tutorials {

// Shows the copy of an element with a dialog at a fixed place of the overlay, with next and
// skip buttons. Lives on an overlay canvas with a canvas group, laid out with the overlay.
class TopicRenderer : public DialogRenderer {
public:
    static constexpr const char* TemplateName = "TopicRenderer";
    // Registers the default overlay layout under `TemplateName` in the current engine.
    static void RegisterTemplate();

    TopicRenderer() = default;
    TopicRenderer(const TopicRenderer& other);

    // The layout's parts (the base's dialog parts; the anchor is the dialog's fixed place), as the
    // template builders of this kind and its subclasses assign them.
    void AssignParts(const TutorialOverlayLayout::Parts& parts);

protected:
    void RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) override;
};

}  // namespace tutorials
