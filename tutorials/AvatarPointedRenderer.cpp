/*
 * Adds the avatar image to the pointed dialog. The builder lays out the overlay and hands its
 * parts to the component, start-up fetches the avatar data manager, and each render lets the base
 * class work first, then sets the sprite and decides whether the avatar may show.
 */
#include "tutorials/AvatarPointedRenderer.h"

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

void BuildAvatarPointedRenderer(engine::SceneObject& root) {
    TutorialOverlayLayout::Parts parts = TutorialOverlayLayout::Build(root, true, true);
    auto* renderer = root.AddComponent<AvatarPointedRenderer>();
    renderer->AssignParts(parts);
    renderer->_imageAvatar = parts.avatar;
}

}  // namespace

void AvatarPointedRenderer::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildAvatarPointedRenderer);
}

AvatarPointedRenderer::AvatarPointedRenderer(const AvatarPointedRenderer& other) = default;

void AvatarPointedRenderer::WhenStarted() {
    _avatarDataManager = FindAvatarDataManager();
}

void AvatarPointedRenderer::RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) {
    // Must run first: the overlap test below measures the dialog where the base class has left it.
    PointedRenderer::RenderElement(element, std::move(handler), skippable);
    engine::Image* image = _imageAvatar.Get();
    if (!image || !element) return;
    // Without a custom sprite the image keeps the one it has.
    if (auto sprite = GetCustomAvatarSprite(_avatarDataManager.Get())) image->SetSprite(std::move(sprite));

    engine::Rect avatarRect = GetWorldSpaceRect(dynamic_cast<engine::RectTransform*>(image->GetTransform()));
    engine::Rect elementRect = GetWorldSpaceRect(dynamic_cast<engine::RectTransform*>(element->GetTransform()));
    engine::Rect dialogRect = GetWorldSpaceRect(_rectDialog.Get());
    // World space makes rects under different parents comparable. At equal heights, an avatar
    // spanning x 0 to 100 and a dialog spanning 80 to 300 overlap, so clear is false. The test
    // runs for each element, so a hidden avatar can come back.
    bool clear = !avatarRect.Overlaps(elementRect) && !avatarRect.Overlaps(dialogRect);
    image->GetSceneObject()->SetActive(clear);
}

}  // namespace tutorials
