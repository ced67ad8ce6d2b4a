/*
 * Adds the avatar image to the topic dialog. The builder wires the laid-out parts into the
 * component, start-up stores the avatar data manager, and each render runs the base class before
 * it refreshes the sprite. No overlap is tested here, so this code leaves the image's visibility
 * alone.
 */
#include "tutorials/AvatarTopicRenderer.h"

#include "avatar/model/AvatarDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tutorials/AvatarDataManagerLookup.h"
#include "tutorials/CustomAvatarSprite.h"
#include "tutorials/TutorialOverlayLayout.h"

namespace tutorials {

namespace {

void BuildAvatarTopicRenderer(engine::SceneObject& root) {
    TutorialOverlayLayout::Parts parts = TutorialOverlayLayout::Build(root, false, true);
    auto* renderer = root.AddComponent<AvatarTopicRenderer>();
    renderer->AssignParts(parts);
    renderer->_imageAvatar = parts.avatar;
}

}  // namespace

void AvatarTopicRenderer::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildAvatarTopicRenderer);
}

AvatarTopicRenderer::AvatarTopicRenderer(const AvatarTopicRenderer& other) = default;

// Looked up once; if the app isn't ready at this point, the stored manager stays null and later
// renders keep the image's existing sprite.
void AvatarTopicRenderer::WhenStarted() {
    _avatarDataManager = FindAvatarDataManager();
}

void AvatarTopicRenderer::RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) {
    TopicRenderer::RenderElement(element, std::move(handler), skippable);
    engine::Image* image = _imageAvatar.Get();
    if (!image || !element) return;
    // Asked for on each render, so a sprite that becomes available later is picked up by the next
    // element.
    if (auto sprite = GetCustomAvatarSprite(_avatarDataManager.Get())) image->SetSprite(std::move(sprite));
}

}  // namespace tutorials
