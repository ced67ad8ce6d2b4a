/*
 * Carries a slider's value into an avatar part range and equips the result on two avatar roots.
 * SetPart supplies the range and the roots, and InitNormalizedValue places the slider before
 * connecting its events. While the value changes, both roots are updated; the end of the drag
 * equips the range once more and then tells OnEndDrag. The slider, the images and the range may
 * each be absent, and the steps that need them are then skipped.
 */
#include "avatar/creator/AvatarPartSliderUI.h"

#include "avatar/parts/AvatarPartPresets.h"
#include "core/ui/controls/SliderEndDrag.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"

namespace avatar {

namespace {
// Shows the texture and activates the frame two levels above the image.
void ShowEndImage(engine::RawImage* image, std::shared_ptr<engine::Texture2D> texture) {
    if (!image) return;
    image->SetTexture(std::move(texture));
    engine::Transform* parent = image->GetTransform()->Parent();
    engine::Transform* frame = parent ? parent->Parent() : nullptr;
    if (frame) frame->GetSceneObject()->SetActive(true);
}

// Clearing the reference after the destruction lets Cleanup run twice, by call and again from
// WhenDestroyed: the second run finds no texture and returns.
void DestroyEndImage(engine::RawImage* image) {
    if (!image || !image->GetTexture()) return;
    engine::Destroy(image->GetTexture().get());
    image->SetTexture(nullptr);
}
}  // namespace

void AvatarPartSliderUI::Setup() {
    // InitNormalizedValue calls Setup as well, so the handlers may be added more than once to the
    // same slider; AddOnce is used for that reason.
    if (core::SliderEndDrag* slider = _slider.Get()) {
        engine::AddOnce(slider->onValueChanged, engine::Bind(this, &AvatarPartSliderUI::SliderValueChanged));
        engine::AddOnce(slider->onEndDrag, engine::Bind(this, &AvatarPartSliderUI::EndDrag));
    }
}

void AvatarPartSliderUI::Cleanup() {
    if (core::SliderEndDrag* slider = _slider.Get()) {
        slider->onValueChanged.RemoveAll(this);
        slider->onEndDrag.RemoveAll(this);
    }
    DestroyEndImage(_imageMin.Get());
    DestroyEndImage(_imageMax.Get());
}

void AvatarPartSliderUI::InitNormalizedValue(float normalizedValue) {
    if (core::SliderEndDrag* slider = _slider.Get()) slider->SetNormalizedValue(normalizedValue);
    Setup();
}

// A null range is accepted: the id becomes empty, value changes are ignored, and the end of a drag
// still reaches OnEndDrag.
void AvatarPartSliderUI::SetPart(IAvatarPartRange* range, engine::Transform* onScreenRoot,
                                 engine::Transform* offScreenRoot) {
    _partRange = range;
    _transOnScreenAvatar = onScreenRoot;
    _transOffScreenAvatar = offScreenRoot;
    _id = range ? range->Id() : std::string();
}

void AvatarPartSliderUI::SetBG(std::shared_ptr<engine::Texture2D> texture) {
    engine::RawImage* bg = _bg.Get();
    if (!bg) return;
    // Noted before the move, which leaves the pointer empty. Only a given texture resets the tint
    // to white, so that it shows in its own colours; null keeps the present tint.
    const bool given = texture != nullptr;
    bg->SetTexture(std::move(texture));
    if (given) bg->SetColor(engine::Color(1, 1, 1, 1));
}

void AvatarPartSliderUI::SliderValueChanged(float value) {
    if (!_partRange) return;
    _partRange->SetNormalizedValue(value);
    _partRange->Equip(_transOnScreenAvatar.Get());
    _partRange->Equip(_transOffScreenAvatar.Get());
}

void AvatarPartSliderUI::EndDrag(float) {
    if (_partRange) {
        core::SliderEndDrag* slider = _slider.Get();
        // The value is read from the slider, not from the event's argument; without a slider the
        // range is set to the value it already has.
        _partRange->SetNormalizedValue(slider ? slider->Value() : _partRange->NormalizedValue());
        _partRange->Equip();
        _partRange->Equip(_transOffScreenAvatar.Get());
    }
    if (OnEndDrag) OnEndDrag();
}

void AvatarPartSliderUI::SetMinMaxTextures(std::shared_ptr<engine::Texture2D> minTexture,
                                           std::shared_ptr<engine::Texture2D> maxTexture) {
    ShowEndImage(_imageMax.Get(), std::move(maxTexture));
    ShowEndImage(_imageMin.Get(), std::move(minTexture));
}

}  // namespace avatar
