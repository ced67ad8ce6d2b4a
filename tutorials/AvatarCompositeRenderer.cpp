/*
 * Puts two child renderers behind one renderer and routes each element to one of them. The builder
 * creates both children under the root and stores their components, so Render only has to choose
 * by render type and pass the handler on. Whether something is showing is read from the children,
 * and Dismiss goes to both because the last choice isn't recorded.
 */
#include "tutorials/AvatarCompositeRenderer.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/AvatarPointedRenderer.h"
#include "tutorials/AvatarTopicRenderer.h"

namespace tutorials {

namespace {

void BuildAvatarCompositeRenderer(engine::SceneObject& root) {
    if (!core::PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    auto& templates = engine::Engine::Current().GetTemplates();
    // Both child templates are registered before the Instantiate calls below ask for them by name,
    // so registering the composite is enough for a caller.
    AvatarPointedRenderer::RegisterTemplate();
    AvatarTopicRenderer::RegisterTemplate();
    engine::SceneObject* pointed = templates.Instantiate(AvatarPointedRenderer::TemplateName, root.GetTransform());
    engine::SceneObject* topic = templates.Instantiate(AvatarTopicRenderer::TemplateName, root.GetTransform());
    auto* renderer = root.AddComponent<AvatarCompositeRenderer>();
    if (pointed) renderer->_pointedRenderer = pointed->GetComponent<AvatarPointedRenderer>();
    if (topic) renderer->_topicRenderer = topic->GetComponent<AvatarTopicRenderer>();
}

}  // namespace

void AvatarCompositeRenderer::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildAvatarCompositeRenderer);
}

AvatarCompositeRenderer::AvatarCompositeRenderer(const AvatarCompositeRenderer& other) = default;

bool AvatarCompositeRenderer::Active() const {
    if (auto* p = _pointedRenderer.Get(); p && p->Active()) return true;
    auto* t = _topicRenderer.Get();
    return t && t->Active();
}

void AvatarCompositeRenderer::Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) {
    // Comes before the item check, so a null or destroyed item still takes down whatever is
    // showing.
    if (Active()) Dismiss();
    if (!engine::Exists(item)) return;
    switch (item->GetRenderType()) {
        case RenderType::Topic:
            if (auto* t = _topicRenderer.Get()) t->Render(item, std::move(onCompleted), skippable);
            break;
        case RenderType::Pointed:
            if (auto* p = _pointedRenderer.Get()) p->Render(item, std::move(onCompleted), skippable);
            break;
        // Another render type shows nothing, and onCompleted is dropped without being called.
        default:
            break;
    }
}

void AvatarCompositeRenderer::Dismiss() {
    StopSequence();
    if (auto* p = _pointedRenderer.Get()) p->Dismiss();
    if (auto* t = _topicRenderer.Get()) t->Dismiss();
}

}  // namespace tutorials
