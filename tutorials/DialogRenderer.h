#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "tutorials/TutorialRenderer.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace tutorials {

// What the pointed and the topic renderer share: an overlay canvas with a canvas group, a dialog
// with title, message, next and skip buttons, and one presentation at a time. A render copies the
// element onto the overlay, waits a frame for the copy's layout, then lets the kind place its
// dialog; the first tap on next (true) or skip (false) answers and ends the presentation.
class DialogRenderer : public TutorialRenderer {
public:
    // Laid out with the overlay.
    engine::Ref<engine::RectTransform> _rectDialog;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textMessage;
    // Where the dialog attaches (the pointed arrow's tail, or the topic dialog's fixed place).
    engine::Ref<engine::RectTransform> _rectAnchor;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Button> _buttonSkip;

    using TutorialRenderer::Render;
    bool Active() const override { return _active; }
    void Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) override;
    void Dismiss() override;

    // The copy now shown, or null.
    TutorialElement* CurrentElement() const { return _currentElement.Get(); }

protected:
    // Before the overlay shows for a new element.
    virtual void PrepareRender() {}
    // Places the dialog for the copy `element` (already current) and binds the buttons.
    virtual void RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) = 0;
    // The element's title and text into the dialog.
    void SetTexts(const TutorialElement& element);
    // Next answers true, skip false; only the first tap counts.
    void BindButtons(CompletedHandler handler);
    void Show();
    void Hide();

private:
    engine::Routine RenderRoutine(engine::Ref<TutorialElement> item, CompletedHandler handler, bool skippable);
    void Answer(bool result, CompletedHandler handler);
    void ClearButtons();
    void EndPresentation();

    bool _active = false;
    engine::Ref<TutorialElement> _currentElement;
    engine::RoutineHandle _pendingRender;
};

}  // namespace tutorials
