#pragma once
#include "engine/core/Ref.h"
#include "tutorials/TopicRenderer.h"

namespace engine {
class Image;
}
namespace avatar {
class AvatarDataManager;
}

namespace tutorials {

// The topic renderer with the player's avatar beside the dialog (always shown).
class AvatarTopicRenderer : public TopicRenderer {
public:
    static constexpr const char* TemplateName = "AvatarTopicRenderer";
    static void RegisterTemplate();

    AvatarTopicRenderer() = default;
    AvatarTopicRenderer(const AvatarTopicRenderer& other);

    // Laid out with the overlay.
    engine::Ref<engine::Image> _imageAvatar;

    void WhenStarted() override;

protected:
    void RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) override;

private:
    engine::Ref<avatar::AvatarDataManager> _avatarDataManager;
};

}  // namespace tutorials
