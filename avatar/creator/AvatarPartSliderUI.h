#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace core {
class SliderEndDrag;
}
namespace engine {
class RawImage;
class Texture2D;
class Transform;
}  // namespace engine

namespace avatar {

class IAvatarPartRange;

// The slider of a part's range (a blend shape or a material between a minimum and a maximum),
// with thumbnails of both ends. The end thumbnails belong to the slider.
class AvatarPartSliderUI : public core::BaseUI {
public:
    engine::Ref<engine::RawImage> _imageMin;
    engine::Ref<engine::RawImage> _imageMax;
    engine::Ref<core::SliderEndDrag> _slider;
    engine::Ref<engine::RawImage> _bg;

    engine::Delegate<void()> OnEndDrag;

    // Listens to the slider's value changes and its end of drag.
    void Setup() override;
    // Stops listening and destroys the end thumbnails.
    void Cleanup() override;
    void WhenDestroyed() override { Cleanup(); }

    // Sets the value before listening, so the initial value equips nothing.
    void InitNormalizedValue(float normalizedValue);
    void SetPart(IAvatarPartRange* range, engine::Transform* onScreenRoot, engine::Transform* offScreenRoot);
    void SetBG(std::shared_ptr<engine::Texture2D> texture);
    void SliderValueChanged(float value);
    void EndDrag(float value);
    void SetMinMaxTextures(std::shared_ptr<engine::Texture2D> minTexture, std::shared_ptr<engine::Texture2D> maxTexture);

    const std::string& Id() const { return _id; }
    IAvatarPartRange* PartRange() const { return _partRange; }

private:
    std::string _id;
    IAvatarPartRange* _partRange = nullptr;
    engine::Ref<engine::Transform> _transOnScreenAvatar;
    engine::Ref<engine::Transform> _transOffScreenAvatar;
};

}  // namespace avatar
