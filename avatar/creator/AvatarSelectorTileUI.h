#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture2D;
}  // namespace engine
namespace host {
class LocString;
}

namespace avatar {

class AvatarTileGlowUI;
class IAvatarPart;

// A category, part or animation tile: picture, title, selection outline, new-part badge, redeem
// icon and glow. It is clickable only once it has a picture. A rendered thumbnail (a dynamic
// texture) belongs to the tile, with the sprite made from it; content pictures never do.
class AvatarSelectorTileUI : public core::BaseUI {
public:
    using TileClick = engine::Delegate<void(const std::string&, AvatarSelectorTileUI*)>;

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Image> _imageMain;
    engine::Ref<engine::Image> _imageOutline;
    engine::Ref<AvatarTileGlowUI> _glow;
    engine::Ref<engine::Image> _imageUnlockIcon;
    engine::Ref<engine::Image> _imageUnlockIconBackground;
    engine::Ref<engine::Image> _imageNewState;
    engine::Ref<engine::Text> _textNewState;

    TileClick _onClick;

    // No panel set-up step: the badge text, the own button (non-interactable until a picture
    // arrives), the glow, and the outline hidden.
    void Setup() override;
    void Cleanup() override;
    void SetInteractable(bool value) override;

    void SetTile(IAvatarPart* part, std::shared_ptr<engine::Texture2D> texture, bool isDynamicTexture,
                 const std::string& title);
    void SetTile(const std::string& id, std::shared_ptr<engine::Texture2D> texture, bool isDynamicTexture,
                 const std::string& title);
    // A dynamic texture replaces (and destroys) the one the tile owned, with its sprite.
    void SetTileTexture(std::shared_ptr<engine::Texture2D> texture, bool isDynamicTexture);

    void ShowRedeemIcon();
    void ShowGlow();
    void HideGlow();
    void Select(engine::Delegate<void()> onComplete = {});
    void UnSelect() { HideOutline(); }
    void ShowOutline(engine::Delegate<void()> onComplete = {});
    void HideOutline();
    void DoClick();
    void DoShowOutlineComplete(engine::Delegate<void()> onComplete);
    void SetupGlow();
    void CleanupGlow();
    void CleanupTweens();

    const std::string& Id() const { return _id; }
    IAvatarPart* Part() const { return _part; }
    const std::shared_ptr<engine::Texture2D>& DynamicTexture() const { return _textureDynamic; }
    engine::Button* TileButton() const { return _button.Get(); }

private:
    void DestroyOwnedPicture();

    engine::Ref<engine::Button> _button;
    std::string _id;
    std::shared_ptr<engine::Texture2D> _textureDynamic;
    std::shared_ptr<host::LocString> _locNEW;
    IAvatarPart* _part = nullptr;
};

}  // namespace avatar
