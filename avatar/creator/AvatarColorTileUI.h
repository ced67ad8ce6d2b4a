#pragma once
#include <string>
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

namespace avatar {

class AvatarMaterialPreset;
class AvatarMaterialPresets;
struct MaterialColor;

// A colour swatch for one material preset of a part's colour list: the preset's tile picture, or
// one stripe per material colour.
class AvatarColorTileUI : public core::BaseUI {
public:
    using ColorClick = engine::Delegate<void(const std::string&, AvatarColorTileUI*, bool)>;

    engine::Ref<engine::Image> _imageOutline;
    engine::Ref<engine::Image> _imageUnlockIcon;
    engine::Ref<engine::Image> _imageUnlockIconBackground;
    engine::Ref<engine::RectTransform> _tileAxis;
    std::vector<engine::Ref<engine::RawImage>> _images;

    ColorClick OnClick;

    // No panel set-up step: the own button's listener, the outline hidden.
    void Setup() override;
    void Cleanup() override;
    void CleanupButtons();
    void CleanupTweens();

    void SetPreset(AvatarMaterialPresets* presets, int presetIndex);
    void SetColors(const std::vector<MaterialColor>& materialColors);
    void SetColor(const std::string& id, const engine::Color& color);
    // The list's current preset becomes this tile's, equipped on the list's root and then on
    // the offscreen avatar.
    void EquipPart(engine::Transform* offscreenAvatar);
    void ShowRedeemIcon();
    void Select() { ShowOutline(); }
    void UnSelect() { HideOutline(); }
    // Fades the outline's alpha to 1 over 0.25 s.
    void ShowOutline();
    void HideOutline();
    void DoClick();

    const std::string& Id() const { return _id; }
    AvatarMaterialPreset* Preset() const { return _preset; }
    AvatarMaterialPresets* PresetsList() const { return _presetsList; }
    int PresetIndex() const { return _presetIndex; }

private:
    engine::Ref<engine::Button> _button;
    std::string _id;
    AvatarMaterialPreset* _preset = nullptr;
    AvatarMaterialPresets* _presetsList = nullptr;
    int _presetIndex = 0;
};

}  // namespace avatar
