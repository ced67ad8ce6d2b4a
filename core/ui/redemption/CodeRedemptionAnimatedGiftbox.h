#pragma once
#include <memory>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
}  // namespace engine

namespace core {

class ConfettiFleckFX;

// The gift box that reveals a redeemed reward: one `Phase` from 0 to 1 drives the box's scale,
// colours and transparency, the lid's path, the gift's transparency, the ribbon's mask and the
// confetti, each by its own curve. `Play` advances the phase by game time over `Duration` seconds
// and stops at either end; the pose follows `Phase` every frame, playing or not, so a phase set
// by hand shows at once.
class CodeRedemptionAnimatedGiftbox : public ComponentSetup {
public:
    static constexpr const char* MaskFieldNameId = "_MaskRemap";

    float Duration = 3;
    float Phase = 0;

    // Laid out with the box.
    engine::Ref<engine::RectTransform> _boxTransform;
    engine::Ref<engine::CanvasGroup> _boxCanvasGroup;
    engine::AnimationCurve _boxScaleX;
    engine::AnimationCurve _boxScaleY;
    std::vector<engine::Ref<engine::Graphic>> _boxBodies;
    engine::Color _boxBodyColor_Start = engine::Color::White();
    engine::Color _boxBodyColor_End = engine::Color::White();
    std::vector<engine::Ref<engine::Graphic>> _boxRibbons;
    engine::Color _boxRibbonColor_Start = engine::Color::White();
    engine::Color _boxRibbonColor_End = engine::Color::White();
    engine::AnimationCurve _boxColorCurve;
    engine::AnimationCurve _boxAlphaCurve;
    engine::Ref<engine::Image> _giftImage;
    engine::AnimationCurve _giftAlphaCurve;
    engine::Ref<engine::RectTransform> _lidTransform;
    engine::Ref<engine::RectTransform> _lidTransform_Start;
    engine::Ref<engine::RectTransform> _lidTransform_End;
    engine::AnimationCurve _lidTranslateX;
    engine::AnimationCurve _lidTranslateY;
    engine::AnimationCurve _lidRotate;
    engine::Ref<engine::Image> _ribbonImage;
    engine::AnimationCurve _ribbonMaskCurve;
    std::vector<engine::Ref<ConfettiFleckFX>> _confettiPieces;
    engine::AnimationCurve _confettiCurve;

    CodeRedemptionAnimatedGiftbox() = default;
    // Defined where the referenced types are complete (clones copy the references).
    CodeRedemptionAnimatedGiftbox(const CodeRedemptionAnimatedGiftbox& other);

    // Base set-up; takes the ribbon image's material and reads its mask vector.
    void Setup() override;
    void Cleanup() override;

    // Phase 0, new confetti, the pose applied, not playing.
    void Rewind();
    void Play(bool rewind);
    void Stop();
    bool IsPlaying() const { return _isPlaying; }
    // Every confetti piece but the first (the template) gets new random values.
    void RandomizeFlecks();
    // `total` pieces: the template first, then new randomized copies of it under its parent. The
    // former copies leave the animation but are not destroyed. Fewer than one keeps the template.
    void InitFlecksCount(int total);
    void ApplyPhase();

    void EachFrame() override;

private:
    std::shared_ptr<engine::Material> _ribbonMaterial;
    engine::Vector4 _ribbonMask;
    bool _isPlaying = false;
};

}  // namespace core
