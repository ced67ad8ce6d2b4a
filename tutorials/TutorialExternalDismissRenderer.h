#pragma once
#include "engine/core/Ref.h"
#include "tutorials/TutorialRenderer.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace tutorials {

// Shows the copy of an element with a line of its text until the code that rendered it calls
// `Dismiss`: there are no buttons and the completion handler is never called, so callers use
// the one-element form, ignore its result and dismiss the hint themselves.
class TutorialExternalDismissRenderer : public TutorialRenderer {
public:
    static constexpr const char* TemplateName = "TutorialExternalDismissRenderer";
    static void RegisterTemplate();

    TutorialExternalDismissRenderer() = default;
    TutorialExternalDismissRenderer(const TutorialExternalDismissRenderer& other);

    // Laid out with the overlay.
    engine::Ref<engine::RectTransform> _dialog;
    engine::Ref<engine::Text> _text;

    using TutorialRenderer::Render;
    bool Active() const override { return _active; }
    // Ignores the handler and `skippable`. A new render replaces the copy shown before.
    void Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) override;
    void Dismiss() override;

    // The copy now shown, or null.
    TutorialElement* CurrentElement() const { return _element.Get(); }

private:
    engine::Routine RenderRoutine();
    void RenderElement(TutorialElement* element);

    bool _active = false;
    engine::Ref<TutorialElement> _element;
    engine::RoutineHandle _pendingRender;
};

}  // namespace tutorials
