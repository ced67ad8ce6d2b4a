/*
 * Shows a copy of one tutorial element on a dimmed overlay, with its text in a box near the
 * bottom, until the caller dismisses it. The registered builder lays out the overlay, hands its
 * dialog and label to the renderer and leaves the object inactive. Rendering activates it, swaps
 * the old copy for a new one and starts a routine that fills and reveals the dialog a frame later.
 * Dismissing undoes all of that.
 */
#include "tutorials/TutorialExternalDismissRenderer.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/TutorialOverlayLayout.h"

namespace tutorials {

namespace {

using core::PanelLayout;

void BuildTutorialExternalDismissRenderer(engine::SceneObject& root) {
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::MakeCanvas(root, TutorialOverlayLayout::SortingOrder);
    // Copies go in at child index 1, right above this backdrop and below the hint.
    engine::SceneObject* backdrop = PanelLayout::FullScreen(root.GetTransform(), "Backdrop");
    PanelLayout::AddImage(backdrop, engine::Color(0, 0, 0, 0.6f), false);
    engine::SceneObject* dialog = PanelLayout::Box(root.GetTransform(), "Dialog", {0, -420}, {600, 160});
    PanelLayout::AddImage(dialog, engine::Color::White(), false);
    engine::Text* text = PanelLayout::Label(dialog->GetTransform(), "Text", "", "", 34, {0, 0}, {560, 140});
    text->SetColor(engine::Color::Black());
    auto* renderer = root.AddComponent<TutorialExternalDismissRenderer>();
    renderer->_dialog = PanelLayout::RectOf(dialog);
    renderer->_text = text;
    root.SetActive(false);
}

}  // namespace

void TutorialExternalDismissRenderer::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildTutorialExternalDismissRenderer);
}

TutorialExternalDismissRenderer::TutorialExternalDismissRenderer(const TutorialExternalDismissRenderer& other) =
    default;

void TutorialExternalDismissRenderer::Render(TutorialElement* item, CompletedHandler /*onCompleted*/,
                                             bool /*skippable*/) {
    // A missing item changes nothing: a hint shown before stays up.
    if (!engine::Exists(item)) return;
    GetSceneObject()->SetActive(true);
    // With two renders in one frame, only the second one's routine may fill the dialog.
    if (_pendingRender.IsRunning()) StopRoutine(_pendingRender);
    // The hint shown before gives way to the new one.
    DestroyElement(_element.Get());
    // Hidden until the routine has set the new text, so the old words never stand beside the new
    // copy.
    if (auto* d = _dialog.Get()) d->GetSceneObject()->SetActive(false);
    _active = true;
    _element = CloneElement(item, GetComponent<engine::Canvas>());
    _pendingRender = StartRoutine(RenderRoutine());
}

engine::Routine TutorialExternalDismissRenderer::RenderRoutine() {
    co_await engine::NextFrame{};
    RenderElement(_element.Get());
}

void TutorialExternalDismissRenderer::RenderElement(TutorialElement* element) {
    _element = element;
    if (auto* d = _dialog.Get()) d->GetSceneObject()->SetActive(true);
    // The copy can be null or gone by the time the routine runs; the text is then empty.
    if (auto* t = _text.Get()) t->SetText(element ? element->Text() : std::string());
    if (auto* d = _dialog.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(d);
}

void TutorialExternalDismissRenderer::Dismiss() {
    // A list render has to be stopped too: its completion handler is ignored here, so it would
    // wait for an answer to its first element forever.
    StopSequence();
    if (_pendingRender.IsRunning()) StopRoutine(_pendingRender);
    _pendingRender = engine::RoutineHandle();
    DestroyElement(_element.Get());
    _element = nullptr;
    GetSceneObject()->SetActive(false);
    _active = false;
}

}  // namespace tutorials
