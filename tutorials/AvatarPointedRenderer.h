#pragma once
#include "engine/core/Ref.h"
#include "tutorials/PointedRenderer.h"

namespace engine {
class Image;
}
namespace avatar {
class AvatarDataManager;
}

namespace tutorials {

// The pointed renderer with the player's avatar beside the dialog; the avatar is hidden
// whenever it would cover the highlighted element or the dialog.
class AvatarPointedRenderer : public PointedRenderer {
public:
    static constexpr const char* TemplateName = "AvatarPointedRenderer";
    static void RegisterTemplate();

    AvatarPointedRenderer() = default;
    AvatarPointedRenderer(const AvatarPointedRenderer& other);

    // Laid out with the overlay.
    engine::Ref<engine::Image> _imageAvatar;

    void WhenStarted() override;

protected:
    void RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) override;

private:
    engine::Ref<avatar::AvatarDataManager> _avatarDataManager;
};

}  // namespace tutorials
