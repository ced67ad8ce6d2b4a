/*
 * Runs one dialog presentation from render to answer. Render shows the overlay and starts a
 * routine that clones the element, waits a frame and hands the clone to RenderElement. A tap goes
 * through Answer and an outside stop through Dismiss; both end in EndPresentation, which resets
 * the shared state, but only Answer calls the handler.
 */
#include "tutorials/DialogRenderer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

void DialogRenderer::Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) {
    if (Active()) Dismiss();
    if (!engine::Exists(item)) return;
    PrepareRender();
    Show();
    // Set before the frame's wait, so a second Render in that time finds this one active and
    // dismisses it.
    _active = true;
    _pendingRender = StartRoutine(RenderRoutine(item, std::move(onCompleted), skippable));
}

engine::Routine DialogRenderer::RenderRoutine(engine::Ref<TutorialElement> item, CompletedHandler handler,
                                              bool skippable) {
    TutorialElement* copy = CloneElement(item.Get(), GetComponent<engine::Canvas>());
    // Known at once, so that a dismiss during the wait below removes it too.
    _currentElement = copy;
    co_await engine::NextFrame{};
    // Read again after the wait, since the copy may be gone by then; in that case nothing is
    // placed.
    if (TutorialElement* shown = _currentElement.Get()) RenderElement(shown, std::move(handler), skippable);
}

void DialogRenderer::SetTexts(const TutorialElement& element) {
    if (auto* t = _textTitle.Get()) t->SetText(element.Title());
    if (auto* t = _textMessage.Get()) t->SetText(element.Text());
}

void DialogRenderer::BindButtons(CompletedHandler handler) {
    // Callbacks are added with +=, so without this a second binding would leave the earlier
    // handler attached as well.
    ClearButtons();
    // The callbacks hold a Ref rather than a bare this, so a tap after the renderer is gone does
    // nothing.
    engine::Ref<DialogRenderer> self(this);
    if (auto* next = _buttonNext.Get())
        next->onClick += [self, handler]() {
            if (auto* r = self.Get()) r->Answer(true, handler);
        };
    if (auto* skip = _buttonSkip.Get())
        skip->onClick += [self, handler]() {
            if (auto* r = self.Get()) r->Answer(false, handler);
        };
}

void DialogRenderer::Answer(bool result, CompletedHandler handler) {
    // Unbinding first keeps the answer to one per element, however often the player taps.
    EndPresentation();
    // Called last, so the handler can start the next Render without having it torn down here. It
    // is a by-value copy because the callbacks holding the others have just been cleared.
    if (handler) handler(result);
}

void DialogRenderer::Dismiss() {
    StopSequence();
    // Stopped before the copy is destroyed, so the routine can't resume and place a dialog for it.
    if (_pendingRender.IsRunning()) StopRoutine(_pendingRender);
    _pendingRender = engine::RoutineHandle();
    EndPresentation();
}

void DialogRenderer::EndPresentation() {
    ClearButtons();
    DestroyElement(_currentElement.Get());
    _currentElement = nullptr;
    Hide();
    _active = false;
}

void DialogRenderer::ClearButtons() {
    if (auto* b = _buttonNext.Get()) b->onClick = nullptr;
    if (auto* b = _buttonSkip.Get()) b->onClick = nullptr;
}

void DialogRenderer::Show() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void DialogRenderer::Hide() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

}  // namespace tutorials
