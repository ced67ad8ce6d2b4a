/*
 * Draws a tutorial hint as a dialog at a fixed place, with no arrow. The template builder creates
 * the layout and assigns its parts to the component; rendering then fills the texts, places the
 * dialog and binds the buttons.
 */
#include "tutorials/TopicRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/TutorialOverlayLayout.h"

namespace tutorials {

namespace {

void BuildTopicRenderer(engine::SceneObject& root) {
    TutorialOverlayLayout::Parts parts = TutorialOverlayLayout::Build(root, false);
    root.AddComponent<TopicRenderer>()->AssignParts(parts);
}

}  // namespace

void TopicRenderer::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildTopicRenderer);
}

TopicRenderer::TopicRenderer(const TopicRenderer& other) = default;

void TopicRenderer::AssignParts(const TutorialOverlayLayout::Parts& parts) {
    _rectDialog = parts.dialog;
    _textTitle = parts.title;
    _textMessage = parts.message;
    _rectAnchor = parts.anchor;
    _buttonNext = parts.next;
    _buttonSkip = parts.skip;
}

void TopicRenderer::RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) {
    // Without an element nothing changes and the handler is not bound.
    if (!element) return;
    SetTexts(*element);
    if (auto* dialog = _rectDialog.Get()) {
        // Rebuilt after the texts are set and before the dialog is placed, so placement works with
        // its current size.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(dialog);
        if (auto* anchor = _rectAnchor.Get()) dialog->SetPosition(anchor->Position());
    }
    if (auto* skip = _buttonSkip.Get()) skip->GetSceneObject()->SetActive(skippable);

    // Comes last because the handler is moved away here.
    BindButtons(std::move(handler));
}

}  // namespace tutorials
