/*
 * Fills one swatch's stack of raw images from a material preset or plain colours, shows its
 * outline and passes its clicks on. SetPreset binds the tile to one entry of a preset list and
 * keeps the index and id, which EquipPart and DoClick use later. The outline's fade is registered
 * under the outline image itself, so showing, hiding and clean-up can each stop it by that key.
 */
#include "avatar/creator/AvatarColorTileUI.h"

#include <algorithm>

#include "avatar/parts/AvatarMaterialPreset.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace avatar {

void AvatarColorTileUI::Setup() {
    if (engine::SceneObject* object = GetSceneObject()) _button = object->GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &AvatarColorTileUI::DoClick));
    HideOutline();
}

void AvatarColorTileUI::Cleanup() {
    CleanupButtons();
    CleanupTweens();
}

void AvatarColorTileUI::CleanupButtons() {
    // An empty delegate drops every listener on the button, those added elsewhere included.
    if (engine::Button* button = _button.Get()) button->onClick = {};
}

void AvatarColorTileUI::CleanupTweens() {
    if (engine::Image* outline = _imageOutline.Get()) engine::TweenManager::Kill(outline);
}

void AvatarColorTileUI::SetPreset(AvatarMaterialPresets* presets, int presetIndex) {
    _presetsList = presets;
    _presetIndex = presetIndex;
    // A null list or an index outside 0..Count()-1 gives a null preset and an empty id; SetColors
    // then receives no colours and switches all the layers off.
    _preset = presets && presetIndex >= 0 && presetIndex < presets->Count() ? (*presets)[presetIndex] : nullptr;
    _id = _preset ? _preset->Id() : std::string();
    const AvatarMaterialSettings* settings = _preset ? _preset->MaterialSettings.get() : nullptr;
    if (!settings || !settings->_tileImage) {
        SetColors(settings ? settings->_materialColors : std::vector<MaterialColor>{});
        return;
    }
    for (size_t i = 0; i < _images.size(); ++i) {
        engine::RawImage* layer = _images[i].Get();
        if (!layer) continue;
        if (i == 0) {
            layer->SetEnabled(true);
            layer->SetTexture(settings->_tileImage);
            layer->SetColor(settings->_tileImageColor);
        } else {
            layer->SetEnabled(false);
        }
    }
    if (engine::RectTransform* axis = _tileAxis.Get()) {
        engine::Vector3 euler = axis->LocalEulerAngles();
        euler.z = 0;
        axis->SetLocalEulerAngles(euler);
    }
}

void AvatarColorTileUI::SetColors(const std::vector<MaterialColor>& materialColors) {
    // With 2 colours and 4 layers n is 2: layers 0 and 1 are tinted and shown, 2 and 3 are
    // disabled. Colours beyond the number of layers are dropped.
    const size_t n = std::min(materialColors.size(), _images.size());
    for (size_t i = 0; i < _images.size(); ++i) {
        engine::RawImage* layer = _images[i].Get();
        if (!layer) continue;
        layer->SetEnabled(i < n);
        if (i < n) layer->SetColor(materialColors[i].Value);
    }
}

void AvatarColorTileUI::SetColor(const std::string& id, const engine::Color& color) {
    for (size_t i = 0; i < _images.size(); ++i)
        if (engine::RawImage* layer = _images[i].Get()) {
            if (i == 0) layer->SetColor(color);
            else layer->SetEnabled(false);
        }
    _id = id;
}

void AvatarColorTileUI::EquipPart(engine::Transform* offscreenAvatar) {
    if (!_presetsList) return;
    // Equip takes no index, so the list has to hold this tile's choice before either call.
    _presetsList->SetCurrentPresetIndex(_presetIndex);
    _presetsList->Equip();
    _presetsList->Equip(offscreenAvatar);
}

void AvatarColorTileUI::ShowRedeemIcon() {
    if (engine::Image* icon = _imageUnlockIcon.Get()) icon->SetEnabled(true);
    if (engine::Image* icon = _imageUnlockIconBackground.Get()) icon->SetEnabled(true);
}

void AvatarColorTileUI::ShowOutline() {
    engine::Image* outline = _imageOutline.Get();
    if (!outline) return;
    engine::TweenManager::Kill(outline);
    engine::UiTweens::Fade(*outline, 1, 0.25f);
}

void AvatarColorTileUI::HideOutline() {
    engine::Image* outline = _imageOutline.Get();
    if (!outline) return;
    // The kill comes first, because a fade still running would write its own alpha over the zero
    // set below.
    engine::TweenManager::Kill(outline);
    engine::Color color = outline->GetColor();
    color.a = 0;
    outline->SetColor(color);
}

void AvatarColorTileUI::DoClick() {
    if (OnClick) OnClick(_id, this, true);
}

}  // namespace avatar
