#pragma once
#include "engine/core/Ref.h"
#include "tutorials/TutorialRenderer.h"

namespace tutorials {

class AvatarPointedRenderer;
class TopicRenderer;

// Hands each element to the pointed or the topic renderer by the element's render type.
class AvatarCompositeRenderer : public TutorialRenderer {
public:
    static constexpr const char* TemplateName = "AvatarCompositeRenderer";
    // Registers the two overlays (avatar pointed, avatar topic) under one root.
    static void RegisterTemplate();

    AvatarCompositeRenderer() = default;
    AvatarCompositeRenderer(const AvatarCompositeRenderer& other);

    // Set in the scene.
    engine::Ref<AvatarPointedRenderer> _pointedRenderer;
    engine::Ref<TopicRenderer> _topicRenderer;

    using TutorialRenderer::Render;
    bool Active() const override;
    void Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) override;
    void Dismiss() override;
};

}  // namespace tutorials
