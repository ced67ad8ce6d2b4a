/*
 * Keeps one tile's picture, badge, outline and glow in step with the item it shows, and passes
 * clicks on with that item's id. Setup has to find the button first, because both the click
 * listener and the interactable state go through it. Data enters through SetTile, which records
 * the id and hands a non-null texture to SetTileTexture, where the tile becomes clickable. The
 * field _textureDynamic decides ownership: while it is set, DestroyOwnedPicture destroys the
 * texture and the shown sprite, and while it is null the picture is left alone.
 */
#include "avatar/creator/AvatarSelectorTileUI.h"

#include "avatar/creator/AvatarTileGlowUI.h"
#include "avatar/parts/AvatarPart.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace avatar {

void AvatarSelectorTileUI::Setup() {
    _locNEW = std::make_shared<host::LocString>("CORE_NEW", "NEW");
    if (engine::SceneObject* object = GetSceneObject()) _button = object->GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) {
        engine::AddOnce(button->onClick, engine::Bind(this, &AvatarSelectorTileUI::DoClick));
        button->SetInteractable(false);
    }
    SetupGlow();
    HideOutline();
}

void AvatarSelectorTileUI::Cleanup() {
    if (engine::Button* button = _button.Get()) button->onClick = {};
    CleanupGlow();
    CleanupTweens();
    // Must run before the sprite is cleared below, since it finds the sprite to destroy through
    // the image.
    DestroyOwnedPicture();
    if (engine::Image* image = _imageMain.Get()) image->SetSprite(nullptr);
}

void AvatarSelectorTileUI::SetInteractable(bool value) {
    core::BaseUI::SetInteractable(value);
    if (engine::Button* button = _button.Get()) button->SetInteractable(value);
}

void AvatarSelectorTileUI::SetTile(IAvatarPart* part, std::shared_ptr<engine::Texture2D> texture,
                                   bool isDynamicTexture, const std::string& title) {
    // Held as a plain pointer, so the tile does not keep the part alive. The overload taking an id
    // leaves this pointer and the badge as they were.
    _part = part;
    const bool isNew = part && part->IsNew();
    if (engine::Text* badge = _textNewState.Get()) {
        badge->SetText(_locNEW ? _locNEW->ToString() : std::string("NEW"));
        badge->SetEnabled(isNew);
    }
    if (engine::Image* badge = _imageNewState.Get()) badge->SetEnabled(isNew);
    SetTile(part ? part->Id() : std::string(), std::move(texture), isDynamicTexture, title);
}

void AvatarSelectorTileUI::SetTile(const std::string& id, std::shared_ptr<engine::Texture2D> texture,
                                   bool isDynamicTexture, const std::string& title) {
    _id = id;
    // A null texture keeps the earlier picture and interactable state, while the id and title
    // still change.
    if (texture) SetTileTexture(std::move(texture), isDynamicTexture);
    if (engine::Text* label = _textTitle.Get()) label->SetText(title);
}

void AvatarSelectorTileUI::SetTileTexture(std::shared_ptr<engine::Texture2D> texture, bool isDynamicTexture) {
    // Passing the owned texture again skips the destruction, which would otherwise hit the texture
    // about to be shown.
    if (isDynamicTexture && _textureDynamic && _textureDynamic != texture) DestroyOwnedPicture();
    // For a content texture this becomes null, so a later DestroyOwnedPicture returns early and
    // leaves that texture alone.
    _textureDynamic = isDynamicTexture ? texture : nullptr;
    if (!texture) return;
    SetInteractable(true);
    if (engine::Image* image = _imageMain.Get()) {
        auto sprite = engine::Sprite::Create(
            texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
            {0.5f, 0.5f});
        if (sprite) sprite->SetName(texture->Name());
        image->SetSprite(std::move(sprite));
        image->SetColor(engine::Color::White());
    }
}

void AvatarSelectorTileUI::DestroyOwnedPicture() {
    if (!_textureDynamic) return;
    // The sprite shown was made from the owned texture; content sprites are left alone.
    if (engine::Image* image = _imageMain.Get())
        if (const auto& sprite = image->GetSprite()) {
            // Destroyed before SetSprite(nullptr), because the reference may be to the image's own
            // pointer, which that call empties.
            engine::Destroy(sprite.get());
            image->SetSprite(nullptr);
        }
    engine::Destroy(_textureDynamic.get());
    _textureDynamic.reset();
}

void AvatarSelectorTileUI::ShowRedeemIcon() {
    if (engine::Image* icon = _imageUnlockIcon.Get()) icon->SetEnabled(true);
    if (engine::Image* icon = _imageUnlockIconBackground.Get()) icon->SetEnabled(true);
}

void AvatarSelectorTileUI::ShowGlow() {
    if (AvatarTileGlowUI* glow = _glow.Get()) glow->ShowGlow();
}

void AvatarSelectorTileUI::HideGlow() {
    if (AvatarTileGlowUI* glow = _glow.Get()) glow->HideGlow();
}

void AvatarSelectorTileUI::Select(engine::Delegate<void()> onComplete) {
    // The callback runs inside this call, so it sees the outline shown but the glow not yet
    // hidden.
    ShowOutline(std::move(onComplete));
    HideGlow();
}

// The outline appears at once, and onComplete runs synchronously even when there is no outline
// image.
void AvatarSelectorTileUI::ShowOutline(engine::Delegate<void()> onComplete) {
    if (engine::Image* outline = _imageOutline.Get()) outline->SetColor(engine::Color(1, 1, 1, 1));
    DoShowOutlineComplete(std::move(onComplete));
}

void AvatarSelectorTileUI::HideOutline() {
    if (engine::Image* outline = _imageOutline.Get()) outline->SetColor(engine::Color(1, 1, 1, 0));
}

void AvatarSelectorTileUI::DoClick() {
    if (_onClick) _onClick(_id, this);
}

void AvatarSelectorTileUI::DoShowOutlineComplete(engine::Delegate<void()> onComplete) {
    if (onComplete) onComplete();
}

void AvatarSelectorTileUI::SetupGlow() {
    if (AvatarTileGlowUI* glow = _glow.Get()) glow->Setup();
}

void AvatarSelectorTileUI::CleanupGlow() {
    // The qualified name bypasses virtual dispatch, so core::TweenUI's clean-up runs even if the
    // glow's class overrides it.
    if (AvatarTileGlowUI* glow = _glow.Get()) glow->core::TweenUI::Cleanup();
}

void AvatarSelectorTileUI::CleanupTweens() {
    if (engine::Image* outline = _imageOutline.Get()) engine::TweenManager::Kill(outline);
}

}  // namespace avatar
